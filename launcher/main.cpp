// QuorvelAutostart: started from the installation medium, it installs the
// training program or, when it is already installed, starts it.
#include "THaupt.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt's own buttons of the error box in the system's language, German
    // where Qt has none for it; without an installed translation they stay
    // English.
    QTranslator qtTexts;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (qtTexts.load(QLocale::system(), "qtbase", "_", folder) ||
        qtTexts.load(QLocale(QLocale::German, QLocale::Germany), "qtbase", "_", folder))
        QApplication::installTranslator(&qtTexts);
    // The window's MS Sans Serif is a bitmap font, which Qt leaves out where
    // it finds no TrueType face of that name (Wine): then the faces every
    // Windows has for it, not the first font the system knows.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma")});
    THaupt Haupt;
    Haupt.show();
    return app.exec();
}
