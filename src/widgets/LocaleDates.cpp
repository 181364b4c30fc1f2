/*
 * Both formats come from the locale's short patterns, keeping its field order.
 */
#include "widgets/LocaleDates.h"

QString ShortDateFormat(const QLocale& locale)
{
    QString f = locale.dateFormat(QLocale::ShortFormat);
    // Without this check "dd.MM.yyyy" would grow to eight y's; "dd.MM.yy" becomes "dd.MM.yyyy".
    if (!f.contains("yyyy"))
        f.replace("yy", "yyyy");
    return f;
}

QString ShortDateTimeFormat(const QLocale& locale)
{
    return ShortDateFormat(locale) + ' ' + locale.timeFormat(QLocale::ShortFormat);
}
