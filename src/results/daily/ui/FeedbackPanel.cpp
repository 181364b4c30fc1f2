#include "results/daily/ui/FeedbackPanel.h"

tFeedbackPanel::tFeedbackPanel(QWidget* parent, std::uint16_t lineHeight) : TDrawnPanel(parent), lineHeight_(lineHeight)
{
    QFont f("Arial");
    f.setPointSize(8);
    setFont(f);
    SetColor(QColor(Qt::black));
}

double tFeedbackPanel::PageShare(const TCanvas& c, int left, int right) const
{
    if (Printing() && c.DeviceWidth() > 0)
        return double(right - left) / c.DeviceWidth();
    return 1.0;
}

void tFeedbackPanel::ClearCaption()
{
    if (!Caption().isEmpty())
        SetCaption(QString());
}
