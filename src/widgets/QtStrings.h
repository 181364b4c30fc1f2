#pragma once
// Texts between the Qt-free logic (UTF-8 std::string) and the windows.
#include <QString>

#include <string>

QString ToQ(const std::string& utf8);
std::string FromQ(const QString& s);
