#include "platform/SettingsStore.h"

#include "platform/native/WindowsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
[[maybe_unused]] QString iniPath(const std::string& key)
{
    QString dir = QString::fromStdString(settings::StoreDirectory());
    return dir + "/Tessarin/" + QString::fromStdString(key) + ".conf";
}
} // namespace

namespace settings {

std::string StoreDirectory()
{
    QByteArray env = qgetenv("QUORVEL_SETTINGS_DIR");
    if (!env.isEmpty())
        return env.toStdString();
#ifdef Q_OS_WIN
    return {};
#else
    // Where QSettings keeps system-scope INI files.
    QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    QString xdg = qEnvironmentVariable("XDG_CONFIG_DIRS").split(':').value(0);
    if (xdg.isEmpty())
        xdg = "/etc/xdg";
    Q_UNUSED(dirs);
    return xdg.toStdString();
#endif
}

bool KeyExists(const std::string& key)
{
#ifdef Q_OS_WIN
    return win::LocalMachineKeyExists("Software\\Tessarin\\" + key);
#else
    return QFileInfo::exists(iniPath(key));
#endif
}

std::optional<std::string> ReadString(const std::string& key, const std::string& name)
{
#ifdef Q_OS_WIN
    return win::ReadLocalMachineString("Software\\Tessarin\\" + key, name);
#else
    if (!KeyExists(key))
        return std::nullopt;
    QSettings s(iniPath(key), QSettings::IniFormat);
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
    QDir().mkpath(QFileInfo(iniPath(key)).path());
    QSettings s(iniPath(key), QSettings::IniFormat);
#endif
    s.setValue(QString::fromStdString(name), QString::fromStdString(value));
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace settings
