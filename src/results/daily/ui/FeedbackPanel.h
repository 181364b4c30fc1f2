#pragma once
// What the two feedback panels of the daily results share: a black panel in
// Arial 8 with frames left and right, a line height that follows the
// drawing's height, a text colour, and drawing on the screen or on a printer
// page, where the fonts follow the rectangle's share of the page width.
#include "widgets/DrawnPanel.h"

#include <QColor>

#include <cstdint>

class QPainter;

class tFeedbackPanel : public TDrawnPanel {
    Q_OBJECT
public:
    tFeedbackPanel(QWidget* parent, std::uint16_t lineHeight);

    // Properties; setting one repaints.
    std::uint16_t LineHeight() const { return lineHeight_; }
    void SetLineHeight(std::uint16_t v) { SetAndRepaint(lineHeight_, v); }
    std::uint16_t LeftFrame() const { return leftFrame_; }
    void SetLeftFrame(std::uint16_t v) { SetAndRepaint(leftFrame_, v); }
    std::uint16_t RightFrame() const { return rightFrame_; }
    void SetRightFrame(std::uint16_t v) { SetAndRepaint(rightFrame_, v); }
    QColor TextColor() const { return textColor_; }
    void SetTextColor(const QColor& c) { SetAndRepaint(textColor_, c); }

    // Draws the whole panel into the rectangle (canvas coordinates); false
    // when a drawing is already under way.
    bool DrawFeedback(QPainter& canvas, int left, int top, int right, int bottom)
    {
        return Draw(canvas, left, top, right, bottom);
    }
    // Draws on an open printer page; an error is shown as "Fehler: ...".
    bool PrintFeedback(QPainter& printerCanvas, int left, int top, int right, int bottom)
    {
        return Print(printerCanvas, left, top, right, bottom);
    }

protected:
    // When printing, the rectangle's share of the page width, which the
    // fonts and frames follow; on the screen the growth of the window the
    // panel was scaled in (1 at the design size).
    double PageShare(const TCanvas& c, int left, int right) const;
    // A length of the design (frame, circle) on the screen, grown with the
    // window like the texts; unchanged on paper.
    int Grown(int v) const;
    // The caption is never shown; the drawing covers the panel.
    void ClearCaption();

    std::uint16_t lineHeight_;
    std::uint16_t leftFrame_ = 30;
    std::uint16_t rightFrame_ = 30;
    QColor textColor_{Qt::black};
};
