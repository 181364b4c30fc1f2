// QuorvelAutostart: started from the installation medium, it installs the
// training program or, when it is already installed, starts it.
#include "THaupt.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt's own buttons of the error box in the system's language; without an
    // installed translation they stay English.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale::system(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    THaupt Haupt;
    Haupt.show();
    return app.exec();
}
