/*
 * Runs one drawing at a time through a canvas, for screen and page alike. paintEvent and Print
 * both go through Draw and show its exceptions as a message; a direct caller of Draw receives
 * them.
 */
#include "widgets/DrawnPanel.h"

#include "core/Messages.h"

#include <QPainter>

#include <exception>
#include <string>

namespace {
// Clears the painting flag however the drawing ends, so that one failed
// drawing cannot block every later one.
struct PaintingGuard {
    bool& flag;
    explicit PaintingGuard(bool& f) : flag(f) { flag = true; }
    ~PaintingGuard() { flag = false; }
};

void showDrawingError(const std::exception& e)
{
    ShowMessage(std::string("Fehler: ") + e.what());
}
} // namespace

TDrawnPanel::TDrawnPanel(QWidget* parent) : TPanel(parent) {}

bool TDrawnPanel::Draw(QPainter& painter, int left, int top, int right, int bottom)
{
    // Tested before the guard exists, since a second guard would clear the flag of the drawing
    // still under way.
    if (painting_)
        return false;
    PaintingGuard guard(painting_);
    TCanvas canvas(painter, font(), trace_);
    DrawPanel(canvas, left, top, right, bottom);
    return true;
}

bool TDrawnPanel::Print(QPainter& painter, int left, int top, int right, int bottom)
{
    printing_ = true;
    try {
        return Draw(painter, left, top, right, bottom);
    } catch (const std::exception& e) {
        showDrawingError(e);
    }
    return false;
}

void TDrawnPanel::paintEvent(QPaintEvent* event)
{
    TPanel::paintEvent(event);
    printing_ = false;
    QPainter painter(this);
    // Exceptions must not escape into Qt's event handling, so they end here.
    try {
        Draw(painter, 0, 0, width(), height());
    } catch (const std::exception& e) {
        showDrawingError(e);
    }
}
