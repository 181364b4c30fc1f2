// Prints one value of an INI file as the program's settings reader sees it,
// so the installer's files are checked by the reader that has to use them.
#include <QCoreApplication>
#include <QSettings>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <file.conf> <name>\n", argv[0]);
        return 2;
    }
    QSettings ini(QString::fromLocal8Bit(argv[1]), QSettings::IniFormat);
    QVariant value = ini.value(QString::fromLocal8Bit(argv[2]));
    if (ini.status() != QSettings::NoError || !value.isValid())
        return 1;
    std::fputs(value.toString().toUtf8().constData(), stdout);
    return 0;
}
