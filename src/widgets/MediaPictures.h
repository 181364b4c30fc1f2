#pragma once
// Pictures from the installation's media folders.
#include <QPixmap>

#include <string>

// Loads a picture from a media folder, ignoring the case of the file name; a
// null pixmap when it is missing or unreadable.
QPixmap LoadMediaPicture(const std::string& dir, const std::string& name);

// Starts reading and decoding a picture on a thread of its own; the next
// LoadMediaPicture of the same folder and name takes the result instead of
// reading the file itself. For the start, where the title picture is read
// while the first windows are made.
void PreloadMediaPicture(const std::string& dir, const std::string& name);
