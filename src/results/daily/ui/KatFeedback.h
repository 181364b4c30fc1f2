#pragma once
// The keep-track feedback panel: a table of the percentage of right answers
// per query depth, today (green) and earlier (silver), for words and for
// pictures, with the counts of exercises. Draws itself on the screen and,
// through PrintFeedback, on a printer page.
#include "results/daily/CategoryFeedbackData.h"
#include "results/daily/ui/FeedbackPanel.h"

class tKatFeedback : public tFeedbackPanel {
    Q_OBJECT
public:
    explicit tKatFeedback(QWidget* parent = nullptr);

    tCategoryFeedbackData& Data() { return data_; }
    const tCategoryFeedbackData& Data() const { return data_; }
    // From the records of this run, the loaded summary and the login totals.
    void ComputeCategoryFeedback();

    // The right edge of value column s (1..4) in the last drawing.
    int LastColumnRight(int s) const { return lastX0_ + (s + 1) * lastColW_; }

protected:
    void DrawPanel(TCanvas& c, int left, int top, int right, int bottom) override;

private:
    tCategoryFeedbackData data_;
    int lastX0_ = 0;
    int lastColW_ = 0;
};
