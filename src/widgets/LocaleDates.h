#pragma once
// The one date format of the program: the system's short date, with the
// year always written with four digits.
#include <QLocale>
#include <QString>

QString ShortDateFormat(const QLocale& locale);
// The short date followed by the system's short time.
QString ShortDateTimeFormat(const QLocale& locale);
