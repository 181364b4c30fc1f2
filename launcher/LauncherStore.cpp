/*
 * Finds out where the program is installed by reading one value from the settings store.
 * ReadInstallDir chooses between the registry and an INI file; on the INI path LauncherKeyPath
 * names the key, IniFileForKey maps it to a file in one of the StoreDirectories, and readValue
 * fetches the text. Nothing is cached: environment and store are read anew on each call, so a
 * changed installation shows up at the next read.
 */
#include "LauncherStore.h"

#include "LauncherDecisions.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace autostart {

namespace {
const QString kTessarinKey = QStringLiteral("Software\\Tessarin");
const QString kLauncherKeyName = QStringLiteral("Quorvel");
const QString kPathValue = QStringLiteral("Path");

// Shared by both formats. A store in error, a missing value and an empty value all end as an empty
// string, which IsInstalled takes as not installed.
QString readValue(QSettings& store)
{
    if (store.status() != QSettings::NoError)
        return {};
    QVariant v = store.value(kPathValue);
    if (!v.isValid())
        return {};
    // An unquoted INI value with commas comes back as a list.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

QString readFromIni()
{
    QString file = IniFileForKey(LauncherKeyPath());
    // IniFileForKey may name a file that does not exist, or nothing at all, so the test stands
    // here before QSettings is given the name.
    if (!QFileInfo(file).isFile())
        return {};
    QSettings store(file, QSettings::IniFormat);
    return readValue(store);
}
} // namespace

QString LauncherKeyPath()
{
    return InstallKeyPath(kTessarinKey, kLauncherKeyName);
}

QStringList StoreDirectories()
{
    QString redirected = qEnvironmentVariable("QUORVEL_SETTINGS_DIR");
    if (!redirected.isEmpty())
        return {redirected};
#ifdef Q_OS_WIN
    return {};
#else
    // Only the first entry counts: "/opt/xdg:/etc/xdg" gives "/opt/xdg". An unset variable, or one
    // starting with a colon, gives an empty entry and so the default below.
    QString machine = qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':').value(0);
    QStringList folders{machine.isEmpty() ? QStringLiteral("/etc/xdg") : machine};
    // Relative values do not count, as the XDG rules say.
    QString user = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(user)) {
        QString home = qEnvironmentVariable("HOME");
        user = QDir::isAbsolutePath(home) ? home + QStringLiteral("/.config") : QString();
    }
    // The machine's folder stays in front, and a user folder equal to it is not searched twice.
    if (!user.isEmpty() && user != folders.front())
        folders.append(user);
    return folders;
#endif
}

QString IniFileForKey(const QString& keyPath)
{
    QString relative = keyPath;
    const QString software = QStringLiteral("Software\\");
    // Registry key names ignore case, so the prefix is matched that way too. What remains,
    // "Tessarin\Quorvel", becomes "/Tessarin/Quorvel.conf" and can be appended to a folder
    // directly.
    if (relative.startsWith(software, Qt::CaseInsensitive))
        relative.remove(0, software.size());
    relative.replace(u'\\', u'/');
    relative = u'/' + relative + QStringLiteral(".conf");
    const QStringList folders = StoreDirectories();
    for (const QString& folder : folders) {
        if (QFileInfo::exists(folder + relative))
            return folder + relative;
    }
    return folders.isEmpty() ? QString() : folders.front() + relative;
}

QString ReadInstallDir()
{
    QString raw;
#ifdef Q_OS_WIN
    // Same emptiness test as in StoreDirectories, so readFromIni is reached on Windows only when
    // there is a folder to look in.
    if (qEnvironmentVariableIsEmpty("QUORVEL_SETTINGS_DIR")) {
        QSettings store(QStringLiteral("HKEY_LOCAL_MACHINE\\") + LauncherKeyPath(), QSettings::NativeFormat);
        raw = readValue(store);
    } else {
        raw = readFromIni();
    }
#else
    raw = readFromIni();
#endif
    return TrimBlanksAndControls(raw);
}

} // namespace autostart
