#pragma once
// A panel that draws itself through a canvas: on the screen in its paint
// event, and on demand into an image or on a printer page. One drawing at a
// time: a drawing asked for while another is under way (a paint event
// during a print) is skipped. Printing is a mode the drawing reads (paper
// colours, sizes scaled to the page); a screen paint ends it.
#include "widgets/Canvas.h"
#include "widgets/TPanel.h"

#include <vector>

class QPainter;

class TDrawnPanel : public TPanel {
    Q_OBJECT
public:
    explicit TDrawnPanel(QWidget* parent = nullptr);

    bool Printing() const { return printing_; }
    void SetPrinting(bool printing) { printing_ = printing; }
    bool Painting() const { return painting_; }

    // Draws into the rectangle (painter coordinates, right and bottom
    // exclusive); false while another drawing is under way. An error inside
    // the drawing is passed on.
    bool Draw(QPainter& painter, int left, int top, int right, int bottom);
    // Draws in printing mode on an open page; an error is shown as
    // "Fehler: ..." and gives false.
    bool Print(QPainter& painter, int left, int top, int right, int bottom);

    // Records every drawing operation of the following drawings (null stops
    // it).
    void SetTrace(std::vector<tCanvasOp>* trace) { trace_ = trace; }

protected:
    // The drawing itself; the canvas starts in the panel's font.
    virtual void DrawPanel(TCanvas& canvas, int left, int top, int right, int bottom) = 0;

    // Paints the panel, then draws over all of it; an error is shown as
    // "Fehler: ...".
    void paintEvent(QPaintEvent* event) override;

    // For the properties whose change the panel shows at once.
    template <class T> void SetAndRepaint(T& field, const T& value)
    {
        field = value;
        update();
    }

private:
    bool printing_ = false;
    bool painting_ = false;
    std::vector<tCanvasOp>* trace_ = nullptr;
};
