#pragma once
// The span feedback panel: per presentation mode a scale of span lengths for
// the telephone and the sequence exercise, with today's mean safe result
// (blue), the earlier mean (silver), the earlier maximum (green circle) and
// the counts. Draws itself on the screen and, through PrintFeedback, on a
// printer page; the same drawing code serves both.
#include "results/daily/SpanFeedbackData.h"
#include "results/daily/ui/FeedbackPanel.h"

class SeqFeedback : public tFeedbackPanel {
    Q_OBJECT
public:
    explicit SeqFeedback(QWidget* parent = nullptr);

    // Properties; setting one repaints.
    std::uint16_t CircleRadius() const { return circleRadius_; }
    void SetCircleRadius(std::uint16_t v) { SetAndRepaint(circleRadius_, v); }
    std::uint16_t LineDistance() const { return lineDistance_; }
    void SetLineDistance(std::uint16_t v) { SetAndRepaint(lineDistance_, v); }

    // The data the panel shows; filled by ComputeSpanFeedback.
    tSpanFeedbackData& Data() { return data_; }
    const tSpanFeedbackData& Data() const { return data_; }
    // From the records of this run, the loaded summary and the login totals.
    void ComputeSpanFeedback();

    // The scale geometry of the last drawing: length k lies at X0 + k * ColW.
    int LastX0() const { return lastX0_; }
    int LastColW() const { return lastColW_; }

protected:
    // When printing, the fonts follow the rectangle's share of the page
    // width.
    void DrawPanel(TCanvas& c, int left, int top, int right, int bottom) override;

private:
    void drawSpanLines(TCanvas& c, int xs, int x0, int colW, int yToday, int yEarlier, double today, double earlier);
    void drawMaxCircle(TCanvas& c, int x, int y, int radius);

    std::uint16_t circleRadius_ = 15;
    std::uint16_t lineDistance_ = 5;

    tSpanFeedbackData data_;
    int lastX0_ = 0;
    int lastColW_ = 0;
};
