/*
 * Gives the feedback panels their common font and ground, and the factors by which a subclass's
 * drawing multiplies its fonts and frames.
 */
#include "results/daily/ui/FeedbackPanel.h"

#include "core/Round.h"
#include "widgets/Scaling.h"

#include <algorithm>

tFeedbackPanel::tFeedbackPanel(QWidget* parent, std::uint16_t lineHeight) : TDrawnPanel(parent), lineHeight_(lineHeight)
{
    QFont f("Arial");
    f.setPointSize(8);
    setFont(f);
    SetColor(QColor(Qt::black));
}

double tFeedbackPanel::PageShare(const TCanvas& c, int left, int right) const
{
    // A rectangle from 500 to 3500 on a page 4000 wide gives 0.75; the width test prevents
    // dividing by zero.
    if (Printing() && c.DeviceWidth() > 0)
        return double(right - left) / c.DeviceWidth();
    return DrawnTextGrowth(this);
}

int tFeedbackPanel::Grown(int v) const
{
    if (Printing())
        return v;
    const ScaleFactors s = ControlScale(this);
    return ScaleValue(v, s.fontScale, std::min(s.sx, s.sy));
}

void tFeedbackPanel::ClearCaption()
{
    if (!Caption().isEmpty())
        SetCaption(QString());
}
