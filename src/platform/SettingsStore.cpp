/*
 * Stores string values by key and name, in the registry or in one INI file per key. For the INI
 * files, StoreDirectories gives the folders in order and keyFile picks one file from them;
 * ReadString and WriteString both go through keyFile, so a written value lands where the next read
 * looks. The folder list is built anew from the environment on each call.
 */
#include "platform/SettingsStore.h"

#include "platform/native/WindowsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
#ifndef Q_OS_WIN
QString iniPath(const std::string& folder, const std::string& key)
{
    return QString::fromStdString(folder) + "/Tessarin/" + QString::fromStdString(key) + ".conf";
}

// The key's file in the first folder that has it, else in the first folder.
QString keyFile(const std::string& key)
{
    // The first folder that has the file decides alone: if both the machine's and the user's
    // folder hold the key, the user's file is not consulted, not even for a value the first one
    // lacks.
    const std::vector<std::string> folders = settings::StoreDirectories();
    for (const std::string& folder : folders) {
        QString file = iniPath(folder, key);
        if (QFileInfo::exists(file))
            return file;
    }
    // This path does not exist yet; WriteString creates the file there.
    return folders.empty() ? QString() : iniPath(folders.front(), key);
}

// An absolute folder from the environment, or nothing: a relative value
// does not count (as the XDG rules say).
QString absoluteFromEnvironment(const char* name)
{
    QString value = qEnvironmentVariable(name);
    return QDir::isAbsolutePath(value) ? value : QString();
}
#endif
} // namespace

namespace settings {

std::vector<std::string> StoreDirectories()
{
    QByteArray env = qgetenv("QUORVEL_SETTINGS_DIR");
    if (!env.isEmpty())
        return {env.toStdString()};
#ifdef Q_OS_WIN
    return {};
#else
    std::vector<std::string> folders;
    // Takes the first entry only: "/a:/b" gives "/a". An unset variable or an empty first entry
    // gives an empty string, and /etc/xdg steps in.
    QString machine = qEnvironmentVariable("XDG_CONFIG_DIRS").split(':').value(0);
    folders.push_back(machine.isEmpty() ? std::string("/etc/xdg") : machine.toStdString());
    QString user = absoluteFromEnvironment("XDG_CONFIG_HOME");
    if (user.isEmpty()) {
        QString home = absoluteFromEnvironment("HOME");
        if (!home.isEmpty())
            user = home + "/.config";
    }
    // The user's folder is left out when it equals the machine's, so no folder is searched twice.
    if (!user.isEmpty() && user.toStdString() != folders.front())
        folders.push_back(user.toStdString());
    return folders;
#endif
}

bool KeyExists(const std::string& key)
{
#ifdef Q_OS_WIN
    return win::LocalMachineKeyExists("Software\\Tessarin\\" + key);
#else
    for (const std::string& folder : StoreDirectories())
        if (QFileInfo::exists(iniPath(folder, key)))
            return true;
    return false;
#endif
}

std::optional<std::string> ReadString(const std::string& key, const std::string& name)
{
#ifdef Q_OS_WIN
    return win::ReadLocalMachineString("Software\\Tessarin\\" + key, name);
#else
    // keyFile names a file even for a missing key, so existence is checked first.
    if (!KeyExists(key))
        return std::nullopt;
    QSettings s(keyFile(key), QSettings::IniFormat);
    QVariant v = s.value(QString::fromStdString(name));
    if (!v.isValid())
        return std::nullopt;
    return v.toString().toStdString();
#endif
}

bool WriteString(const std::string& key, const std::string& name, const std::string& value)
{
#ifdef Q_OS_WIN
    QSettings s("HKEY_LOCAL_MACHINE\\Software\\Tessarin\\" + QString::fromStdString(key), QSettings::NativeFormat);
#else
    const QString file = keyFile(key);
    QDir().mkpath(QFileInfo(file).path());
    QSettings s(file, QSettings::IniFormat);
#endif
    s.setValue(QString::fromStdString(name), QString::fromStdString(value));
    // setValue only changes the copy in memory; sync writes it out now, so that status can report
    // a failed write to the caller.
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace settings
