#pragma once

class QWidget;

// A window kept from painting for a while, e.g. one that another window
// covers on the way to the screen.
void HoldPainting(QWidget& window);
// Painting resumes, and the window is painted at once: a paint asked for
// while it was held leaves the whole window marked for painting, so the
// update that switching updates on asks for finds nothing new and would
// paint nothing. Where the window system keeps each window's picture
// itself (Windows, Wine), no expose follows when the covering windows go,
// and the window would stay unpainted.
void ResumePainting(QWidget& window);
