#pragma once
// The design's fonts and the installed fonts that stand in for them.
#include <QFont>
#include <QString>

// A font of the design, size in pixels.
QFont DesignFont(const QString& family, int pixelSize, bool bold = false, bool italic = false);
// Registers the installed substitutes of the design's fonts.
void InstallFontSubstitutes();
