/*
 * Gives the data tests their view of the generated installation: where its folders are, the raw
 * bytes of its files and the names that must be present. A test joins a name to a folder, reads
 * the file whole into a string and picks numbers out of it by byte offset. A file that cannot be
 * opened reads as an empty string and a field past the end as zero, so it is the caller's own
 * checks that notice. The name lists are built on first use and then shared by reference.
 */
#include "InstallationFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace datatest {

// The environment names the folders when the test runner sets it; the
// build's own folders are the fallback for a binary started by hand.
std::filesystem::path LayoutDir()
{
    const char* dir = std::getenv("QUORVEL_INSTALL_LAYOUT");
    // A variable that is set but empty counts as not set.
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(QUORVEL_BUILD_INSTALL_LAYOUT);
}

std::filesystem::path SourceDir()
{
    const char* dir = std::getenv("QUORVEL_SOURCE_DIR");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(QUORVEL_BUILD_SOURCE_DIR);
}

std::string ReadFile(const std::filesystem::path& p)
{
    // Binary mode keeps line ends as stored, so sizes and offsets in the string match the file.
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::uint16_t U16(const std::string& b, std::size_t at)
{
    // Zero is also a legal stored value, so callers that must tell the two apart compare the size
    // first.
    if (at + 2 > b.size())
        return 0;
    // Without the unsigned casts a byte from 0x80 up could turn negative and its sign bits would
    // spoil the other half. Bytes 34 12 give 0x1234.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

std::uint32_t U32(const std::string& b, std::size_t at)
{
    if (at + 4 > b.size())
        return 0;
    std::uint32_t v = 0;
    // Starts at the highest byte, which is stored last: DC 05 00 00 runs through 0, 0, 5 to 0x5DC,
    // which is 1500.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// Same bits read as signed: four FF bytes give -1.
std::int32_t I32(const std::string& b, std::size_t at) { return static_cast<std::int32_t>(U32(b, at)); }

std::filesystem::path FindNoCase(const std::filesystem::path& dir, const std::string& name)
{
    auto lower = [](std::string s) {
        for (auto& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    // With the error code a missing folder yields an empty range instead of an exception, and the
    // result is an empty path.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (lower(e.path().filename().string()) == lower(name))
            return e.path();
    return {};
}

const std::vector<std::string>& RequiredPictures()
{
    // Case matters: tests open these names as written, so on a case-sensitive file system
    // "FAX.bmp" would not stand in for "FAX.BMP".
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
        "TASCHE_3.BMP", "tasche_4.bmp", "Titel.bmp", "Trommel.bmp", "Trompete.bmp", "Tuch_1.bmp",
        "Tuch_2.bmp", "Tuch_3.bmp", "Tuch_4.bmp", "tueren2.bmp", "Vogel.bmp", "Wolken.bmp"};
    return names;
}

const std::vector<std::string>& RequiredSounds()
{
    // Built in one go on the first call: 10 + 7 + 17 + 2 + 20 + 9 = 65 names, the number the sound
    // test expects.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int d = 0; d <= 9; ++d)
            n.push_back(std::to_string(d) + ".WAV");
        for (const char* s : {"CELLULAR", "DRUMROL3", "GEIGE", "HAHN", "HARFE", "HONK", "HUND"})
            n.push_back(std::string(s) + ".WAV");
        for (int j = 1; j <= 17; ++j)
            n.push_back("J" + std::to_string(j) + ".WAV");
        n.push_back("JINGLE.WAV");
        n.push_back("KUH.WAV");
        for (int k = 1; k <= 20; ++k)
            n.push_back("N" + std::to_string(k) + ".WAV");
        for (const char* s : {"ORGEL", "S1", "S1WBL", "S2", "S2WBL", "TROMPETE", "VOGEL", "WAHLPULS", "WAHLTON"})
            n.push_back(std::string(s) + ".WAV");
        return n;
    }();
    return names;
}

const std::vector<std::string>& RequiredPages()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int i = 1; i <= 19; ++i)
            n.push_back("hlp" + std::to_string(i) + ".rtf");
        for (int i = 1; i <= 9; ++i)
            n.push_back("tip" + std::to_string(i) + ".rtf");
        n.push_back("stat.rtf"); // not in the start-up check, but the daily results open it
        n.push_back("verlauf.rtf"); // likewise, for the progress window
        return n;
    }();
    return names;
}

} // namespace datatest
