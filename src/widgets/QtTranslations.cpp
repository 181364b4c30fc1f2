#include "widgets/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {
bool install(QCoreApplication& app, const QLocale& locale)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // "qtbase" holds the dialogs; "qt" is the older bundle that also names it.
    for (const char* name : {"qtbase", "qt"}) {
        auto* translator = new QTranslator(&app);
        if (translator->load(locale, QString::fromLatin1(name), QStringLiteral("_"), folder) &&
            QCoreApplication::installTranslator(translator))
            return true;
        delete translator;
    }
    return false;
}
} // namespace

bool InstallQtTranslations(QCoreApplication& app, const QLocale& locale)
{
    // The program speaks German: where Qt has nothing for the system's
    // language (an English or "C" system), its dialogs speak German too.
    return install(app, locale) || install(app, QLocale(QLocale::German, QLocale::Germany));
}
