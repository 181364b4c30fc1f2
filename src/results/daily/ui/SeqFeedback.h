#pragma once
// The span feedback panel: per presentation mode a scale of span lengths for
// the telephone and the sequence exercise, with today's mean safe result
// (blue), the earlier mean (silver), the earlier maximum (green circle) and
// the counts. Draws itself on the screen and, through PrintFeedback, on a
// printer page; the same drawing code serves both.
#include "results/daily/SpanFeedbackData.h"
#include "results/daily/ui/FeedbackCanvas.h"
#include "widgets/TPanel.h"

#include <QColor>

#include <cstdint>
#include <vector>

class QPainter;

class SeqFeedback : public TPanel {
    Q_OBJECT
public:
    explicit SeqFeedback(QWidget* parent = nullptr);

    // Properties; setting one repaints, except the text colour.
    std::uint16_t LineHeight() const { return lineHeight_; }
    void SetLineHeight(std::uint16_t v);
    std::uint16_t LeftFrame() const { return leftFrame_; }
    void SetLeftFrame(std::uint16_t v);
    std::uint16_t RightFrame() const { return rightFrame_; }
    void SetRightFrame(std::uint16_t v);
    QColor TextColor() const { return textColor_; }
    void SetTextColor(const QColor& c) { textColor_ = c; }
    std::uint16_t CircleRadius() const { return circleRadius_; }
    void SetCircleRadius(std::uint16_t v);
    std::uint16_t LineDistance() const { return lineDistance_; }
    void SetLineDistance(std::uint16_t v);

    // The data the panel shows; filled by ComputeSpanFeedback.
    tSpanFeedbackData& Data() { return data_; }
    const tSpanFeedbackData& Data() const { return data_; }
    // From the records of this run, the loaded summary and the login totals.
    void ComputeSpanFeedback();

    bool Printing() const { return printing_; }
    void SetPrinting(bool printing) { printing_ = printing; }
    bool Painting() const { return painting_; }

    // Draws the whole panel into the rectangle (canvas coordinates); false
    // when a drawing is already under way. When printing, the canvas is the
    // printer page and the fonts follow the rectangle's share of its width.
    bool DrawFeedback(QPainter& canvas, int left, int top, int right, int bottom);
    // Draws on an open printer page; an error is shown as "Fehler: ...".
    bool PrintFeedback(QPainter& printerCanvas, int left, int top, int right, int bottom);

    // The scale geometry of the last drawing: length k lies at X0 + k * ColW.
    int LastX0() const { return lastX0_; }
    int LastColW() const { return lastColW_; }
    // Collects every text of the following drawings (null stops it).
    void SetTextRecord(std::vector<tDrawnText>* record) { record_ = record; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawPanel(QPainter& canvas, int left, int top, int right, int bottom);
    void drawSpanLines(tFeedbackCanvas& c, int xs, int x0, int colW, int yToday, int yEarlier, double today,
                       double earlier);
    void drawMaxCircle(tFeedbackCanvas& c, int x, int y, int radius);

    std::uint16_t lineHeight_ = 12;
    std::uint16_t leftFrame_ = 30;
    std::uint16_t rightFrame_ = 30;
    QColor textColor_{Qt::black};
    std::uint16_t circleRadius_ = 15;
    std::uint16_t lineDistance_ = 5;

    tSpanFeedbackData data_;
    bool printing_ = false;
    bool painting_ = false;
    int lastX0_ = 0;
    int lastColW_ = 0;
    std::vector<tDrawnText>* record_ = nullptr;
};
