#pragma once
// Pictures from the installation's media folders.
#include <QPixmap>

#include <string>

// Loads a picture from a media folder, ignoring the case of the file name; a
// null pixmap when it is missing or unreadable.
QPixmap LoadMediaPicture(const std::string& dir, const std::string& name);
