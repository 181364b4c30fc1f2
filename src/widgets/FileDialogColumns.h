#pragma once
// Qt's own file dialog sizes the columns of its file list and its side bar
// for the font it was made with. Once its font has grown with the screen,
// every column would show a few letters and "…": these steps give them
// room for their texts again.
class QFileDialog;

// Sizes the side bar and the columns of the file list (name, size, type,
// date) for the dialog's present font; the name column takes what is left.
// Returns the width the dialog needs to show them whole, 0 for a dialog
// of the system's own kind that has no such list.
int SizeFileDialogColumns(QFileDialog& dialog);
