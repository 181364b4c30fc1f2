#pragma once
// Small helpers every window uses: colours given as the platform's 24-bit
// colour number, design fonts, and pictures from the media folders.
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

namespace design {
constexpr int Width = 800;
constexpr int Height = 600;
// The common window background and the status panels.
constexpr int WindowColor = 7620895;
constexpr int StatusColor = 10118442;
} // namespace design

// 24-bit colour number: red = n & 0xFF, green = (n >> 8) & 0xFF, blue = n >> 16.
QColor ColorFromNumber(int n);
// A font of the design, size in pixels.
QFont DesignFont(const QString& family, int pixelSize, bool bold = false, bool italic = false);
// Loads a picture from a media folder, ignoring the case of the file name; a
// null pixmap when it is missing or unreadable.
QPixmap LoadMediaPicture(const std::string& dir, const std::string& name);
QString ToQ(const std::string& utf8);
std::string FromQ(const QString& s);
// Registers the installed substitutes of the design's fonts.
void InstallFontSubstitutes();
