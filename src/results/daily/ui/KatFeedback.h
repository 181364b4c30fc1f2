#pragma once
// The keep-track feedback panel: a table of the percentage of right answers
// per query depth, today (green) and earlier (silver), for words and for
// pictures, with the counts of exercises. Draws itself on the screen and,
// through PrintFeedback, on a printer page.
#include "results/daily/CategoryFeedbackData.h"
#include "results/daily/ui/FeedbackCanvas.h"
#include "widgets/TPanel.h"

#include <QColor>

#include <cstdint>
#include <vector>

class QPainter;

class tKatFeedback : public TPanel {
    Q_OBJECT
public:
    explicit tKatFeedback(QWidget* parent = nullptr);

    // Properties; setting one repaints.
    std::uint16_t LineHeight() const { return lineHeight_; }
    void SetLineHeight(std::uint16_t v);
    std::uint16_t LeftFrame() const { return leftFrame_; }
    void SetLeftFrame(std::uint16_t v);
    std::uint16_t RightFrame() const { return rightFrame_; }
    void SetRightFrame(std::uint16_t v);
    QColor TextColor() const { return textColor_; }
    void SetTextColor(const QColor& c);

    tCategoryFeedbackData& Data() { return data_; }
    const tCategoryFeedbackData& Data() const { return data_; }
    // From the records of this run, the loaded summary and the login totals.
    void ComputeCategoryFeedback();

    bool Printing() const { return printing_; }
    void SetPrinting(bool printing) { printing_ = printing; }
    bool Painting() const { return painting_; }

    // Draws the table into the rectangle; skipped while a drawing is under
    // way (then false).
    bool DrawFeedback(QPainter& canvas, int left, int top, int right, int bottom);
    // Draws on an open printer page; an error is shown as "Fehler: ...".
    void PrintFeedback(QPainter& printerCanvas, int left, int top, int right, int bottom);

    // The right edge of value column s (1..4) in the last drawing.
    int LastColumnRight(int s) const { return lastX0_ + (s + 1) * lastColW_; }
    void SetTextRecord(std::vector<tDrawnText>* record) { record_ = record; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawPanel(QPainter& canvas, int left, int top, int right, int bottom);

    std::uint16_t lineHeight_ = 20;
    std::uint16_t leftFrame_ = 30;
    std::uint16_t rightFrame_ = 30;
    QColor textColor_{Qt::black};

    tCategoryFeedbackData data_;
    bool printing_ = false;
    bool painting_ = false;
    int lastX0_ = 0;
    int lastColW_ = 0;
    std::vector<tDrawnText>* record_ = nullptr;
};
