#pragma once
// Qt's own texts (the buttons and labels of its input, file, print and
// question dialogs) in the language of the system.
#include <QLocale>

class QCoreApplication;

// Loads Qt's translation for the locale from Qt's translation folder, or
// the German one where there is none for the locale, and installs it; false
// when neither is installed (the dialogs then stay English).
bool InstallQtTranslations(QCoreApplication& app, const QLocale& locale = QLocale::system());
