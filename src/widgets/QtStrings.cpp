/*
 * Converts in both directions through QString's own std::string functions, which use UTF-8.
 */
#include "widgets/QtStrings.h"

QString ToQ(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

std::string FromQ(const QString& s)
{
    return s.toStdString();
}
