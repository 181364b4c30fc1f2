/*
 * Resolves the folders the program depends on and tests that its media are complete. The folder
 * look-ups let an environment variable override the platform's answer, and the installation values
 * are read through a small store object handed to ReadInstallPathsFrom. The media test walks three
 * fixed name lists against BmpDir, WavDir and HlpDir, so those globals must hold their folders
 * before CheckRequiredFiles runs. It stops at the first gap, reports that name and returns false.
 */
#include "app/StartupPaths.h"

#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/native/WindowsStore.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {
std::string currentDirectory()
{
    // The error_code overload does not throw; on failure the path, and so the returned string, is
    // empty.
    std::error_code ec;
    return std::filesystem::current_path(ec).string();
}
} // namespace

std::string SharedDocumentsFolder()
{
    // An unset variable and one set to nothing look the same here: both fall through to the
    // platform's folder.
    QByteArray env = qgetenv("QUORVEL_DOCUMENTS_DIR");
    if (!env.isEmpty())
        return env.toStdString();
#ifdef Q_OS_WIN
    return win::CommonDocumentsFolder();
#else
    return QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).toStdString();
#endif
}

std::string SafeKeepingFolder()
{
    QByteArray env = qgetenv("QUORVEL_SAFEKEEPING_DIR");
    if (!env.isEmpty())
        return env.toStdString();
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Without this test an empty base would give a path starting at the root of the drive; the
    // caller gets an empty string instead.
    if (base.isEmpty())
        return {};
    return QDir::toNativeSeparators(base + "/Tessarin/Quorvel/Zwischenspeicher").toStdString();
}

bool ReadInstallPaths()
{
    // Both callbacks read InstallKeyName when they are called, so a changed key name takes effect
    // at the next read.
    InstallStore store{[] { return settings::KeyExists(InstallKeyName); },
                       [](const std::string& name) { return settings::ReadString(InstallKeyName, name); }};
    return ReadInstallPathsFrom(store, currentDirectory());
}

const std::vector<std::string>& RequiredPictures()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> names = {
        "Abdruck_1.bmp", "Abdruck_2.bmp", "Abdruck_3.bmp", "Abdruck_4.bmp", "Auto.bmp", "beach.bmp",
        "Credits.bmp", "falsch.bmp", "FAX.BMP", "FAX1.BMP", "FAX2.BMP", "geige.bmp", "Harfe.bmp",
        "Hemd_1.bmp", "Hemd_2.bmp", "Hemd_3.bmp", "Hemd_4.bmp", "Hintergrund.bmp", "Huhn.bmp", "Hund.bmp",
        "Hut_1.bmp", "Hut_2.bmp", "Hut_3.bmp", "Hut_4.bmp", "KOFFER_1.BMP", "KOFFER_2.BMP", "KOFFER_3.BMP",
        "KOFFER_4.BMP", "Kuh.bmp", "LKW_1.bmp", "LKW_2.bmp", "LKW_3.bmp", "LKW_4.bmp", "Logo.bmp",
        "logo_klein.bmp", "Mann_1.bmp", "Mann_2.bmp", "Mann_3.bmp", "Mann_4.bmp", "ok.bmp", "Orgel.bmp",
        "punkt.bmp", "richtig.bmp", "schluessel.bmp", "Schluessel_1.bmp", "Schluessel_2.bmp",
        "Schluessel_3.bmp", "Schluessel_4.bmp", "Schuh_1.bmp", "Schuh_2.bmp", "Schuh_3.bmp", "Schuh_4.bmp",
        "Sterne.bmp", "S_1.bmp", "S_2.bmp", "S_3.bmp", "S_4.bmp", "TASCHE_1.BMP", "TASCHE_2.BMP",
        "TASCHE_3.BMP", "tasche_4.bmp", "Titel.bmp", "Trommel.bmp", "Trompete.bmp", "Tuch_1.bmp", "Tuch_2.bmp",
        "Tuch_3.bmp", "Tuch_4.bmp", "tueren2.bmp", "Vogel.bmp", "Wolken.bmp"};
    return names;
}

const std::vector<std::string>& RequiredSounds()
{
    // Filled once by the lambda: ten digits, seven names, J1 to J17, two names, N1 to N20 and nine
    // names, 65 in all. The order decides which missing file is named first.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int d = 0; d <= 9; ++d)
            n.push_back(std::to_string(d) + ".WAV");
        for (const char* s : {"CELLULAR", "DRUMROL3", "GEIGE", "HAHN", "HARFE", "HONK", "HUND"})
            n.push_back(std::string(s) + ".WAV");
        // Sorted as text: J1, J10 ... J17, J2 ... J9.
        std::vector<std::string> j, neg;
        for (int i = 1; i <= 17; ++i)
            j.push_back("J" + std::to_string(i) + ".WAV");
        for (int i = 1; i <= 20; ++i)
            neg.push_back("N" + std::to_string(i) + ".WAV");
        // The extension is part of the sorted text: "J1.WAV" comes before "J10.WAV" because the
        // full stop sorts before the digit 0. The N names likewise run N1, N10 to N19, N2, N20,
        // N3.
        std::sort(j.begin(), j.end());
        std::sort(neg.begin(), neg.end());
        n.insert(n.end(), j.begin(), j.end());
        n.push_back("JINGLE.WAV");
        n.push_back("KUH.WAV");
        n.insert(n.end(), neg.begin(), neg.end());
        for (const char* s : {"ORGEL", "S1", "S1WBL", "S2", "S2WBL", "TROMPETE", "VOGEL", "WAHLPULS", "WAHLTON"})
            n.push_back(std::string(s) + ".WAV");
        return n;
    }();
    return names;
}

const std::vector<std::string>& RequiredHelpFiles()
{
    // These stay in counting order, unlike the sounds: hlp1 to hlp19, then tip1 to tip9, 28 names.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int i = 1; i <= 19; ++i)
            n.push_back("hlp" + std::to_string(i) + ".rtf");
        for (int i = 1; i <= 9; ++i)
            n.push_back("tip" + std::to_string(i) + ".rtf");
        return n;
    }();
    return names;
}

std::string FirstMissingRequiredFile()
{
    // The folders are held by pointer and read at each call, so a later change of BmpDir is seen.
    // Pictures are tested before sounds, and sounds before help files.
    const std::pair<const std::string*, const std::vector<std::string>*> groups[] = {
        {&BmpDir, &RequiredPictures()}, {&WavDir, &RequiredSounds()}, {&HlpDir, &RequiredHelpFiles()}};
    for (const auto& [dir, names] : groups)
        for (const std::string& name : *names)
            if (!FileExistsNoCase(*dir, name))
                return name;
    return {};
}

bool CheckRequiredFiles()
{
    std::string missing = FirstMissingRequiredFile();
    if (missing.empty())
        return true;
    XMsg("Die Datei \"" + missing +
             "\"\n\r konnte nicht gefunden werden.\n\rMöglicherweise fehlen noch weitere Dateien!\n\rDa die korrekte "
             "Funktion des Programms \n\rdaher nicht garantiert werden kann,\n\rwird das Programm beendet!",
         mtError, mbOK);
    return false;
}

bool IsTestRunArgument(int argc, const char* const* argv)
{
    // The count and null tests must come before the string is built. The comparison is exact, so
    // "TL" or "tl2" does not match.
    return argc > 1 && argv[1] != nullptr && std::string(argv[1]) == "tl";
}
