/*
 * Asks the picture question and judges the one answer. FormShow looks up the target's category,
 * loads its pictures and puts the item names into a hidden radio group that holds the choice. A
 * click on a picture goes through ImageClick and ItemGroupClick to evaluate, which sets the
 * verdict, paints it at once and then records the answer. FormPaint draws the rings from
 * answered_, chosen_, sought_ and right_, so evaluate must set these before it repaints. Rings and
 * labels alike take their places from ringMargin.
 */
#include "keeptrack/ui/TBmpAbfragDlg.h"

#include "widgets/Align.h"
#include "widgets/DesignColors.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/QtStrings.h"
#include "widgets/Scaling.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TPicture.h"
#include "widgets/TRadioGroup.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "keeptrack/tKatSeries.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace {
constexpr int kClientHeight = 572;
constexpr int kQuestionHeight = 47;
constexpr int kPictureSize = 170;
constexpr int kPictureLefts[] = {152, 432, 152, 432};
constexpr int kPictureTops[] = {102, 102, 330, 330};
constexpr int kRingPen = 5;
// Red is the lowest byte and blue the highest: 255 is red, 16711680 (0xFF0000) blue, 16776960
// (0xFFFF00) cyan.
constexpr int kGreen = 65280;
constexpr int kRed = 255;
constexpr int kCyan = 16776960;
constexpr int kDarkGreen = 32768;
constexpr int kPurple = 8388736;
constexpr int kBlue = 16711680;

QLabel* feedLabel(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setFont(DesignFont("Arial", 19, true));
    l->resize(220, 26);
    l->hide();
    return l;
}
} // namespace

TBmpAbfragDlg::TBmpAbfragDlg(QWidget* parent)
    : TKatQueryForm({"XBMpAbfragDlg", "Bitte beantworten Sie zunächst die Frage!"}, parent)
{
    setObjectName("BmpAbfragDlg");
    resize(design::Width, kClientHeight);
    QuestionPanel = new TPanel(this, 0, 0, design::Width, kQuestionHeight, design::StatusColor);
    SetAlign(QuestionPanel, TAlign::Top);
    QuestionPanel->setFont(DesignFont("Comic Sans MS", 27, true));
    QuestionPanel->SetFontColor(Qt::white);
    for (int k = 0; k < kPictures; ++k)
        Image[static_cast<std::size_t>(k)] =
            new TPicture(this, kPictureLefts[k], kPictureTops[k], kPictureSize, kPictureSize);
    connect(Image[0], &TPicture::clicked, this, &TBmpAbfragDlg::Image1Click);
    connect(Image[1], &TPicture::clicked, this, &TBmpAbfragDlg::Image2Click);
    connect(Image[2], &TPicture::clicked, this, &TBmpAbfragDlg::Image3Click);
    connect(Image[3], &TPicture::clicked, this, &TBmpAbfragDlg::Image4Click);
    ItemGroup = new TRadioGroup(this, QString(), 0, 0, 10, 10);
    ItemGroup->hide();
    connect(ItemGroup, &TRadioGroup::itemIndexChanged, this, &TBmpAbfragDlg::ItemGroupClick);
    FeedLbl = feedLabel(this);
    FeedKorrLbl = feedLabel(this);
    FeedKorrLbl->setText("Gesucht wurde:");
    FeedLbl2 = feedLabel(this);
    // Makes OKBtn and StatusPanel, so it must come before the connect below and before ringMargin,
    // which reads StatusPanel.
    MakeStrip();
    connect(OKBtn, &QPushButton::clicked, this, &TBmpAbfragDlg::OKBtnClick);
}

int TBmpAbfragDlg::ringPen() const
{
    return std::max(kRingPen, ScaleValue(kRingPen, CurrentScale().fontScale, CurrentScale().sx));
}

int TBmpAbfragDlg::ringMargin() const
{
    // As far from the picture as the room allows, up to a quarter of its
    // width: the rings of two neighbouring pictures, and the verdict's
    // line above a ring, must not run into each other, the question, the
    // strip or the window's sides.
    const int pen = ringPen();
    // Unscaled, a label takes 26 + 2 = 28 pixels. The margin starts at 170 / 4 + 10 = 52; the
    // question above allows 102 - 47 - 28 - 5 = 22, and the 58 pixels between the two rows allow
    // (58 - 28) / 2 - 5 = 10, so no ring stands off further than 10. The - 1 and + 1 are there
    // because QRect's bottom() and right() name the last pixel inside.
    const int label = FeedLbl->height() + 2;
    int margin = Image[0]->width() / 4 + 10;
    const int top = QuestionPanel->geometry().bottom() + 1;
    const int bottom = StatusPanel->y();
    for (const TPicture* a : Image) {
        const QRect r = a->geometry();
        margin = std::min({margin, r.top() - top - label - pen, bottom - r.bottom() - 1 - pen, r.left() - pen,
                           width() - r.right() - 1 - pen});
        for (const TPicture* b : Image) {
            const QRect o = b->geometry();
            if (b == a)
                continue;
            // The gap is halved because both pictures put a ring into it; the side-by-side case
            // needs no room for a label.
            if (o.top() > r.bottom()) // below: its line sits between the two rings
                margin = std::min(margin, (o.top() - r.bottom() - 1 - label) / 2 - pen);
            else if (o.left() > r.right())
                margin = std::min(margin, (o.left() - r.right() - 1) / 2 - pen);
        }
    }
    // Cramped layouts can push the result below zero; the pen width is the least distance kept.
    return std::max(pen, margin);
}

QRect TBmpAbfragDlg::RingRect(int k) const
{
    const TPicture* x = Image[static_cast<std::size_t>(std::clamp(k, 0, kPictures - 1))];
    const int m = ringMargin();
    return x->geometry().adjusted(-m, -m, m, m);
}

void TBmpAbfragDlg::FormShow()
{
    PlaceStrip();
    // What the last question left behind goes first; FindCategory below clears answered_, without
    // which FormPaint draws no rings.
    chosen_ = -1;
    sought_ = -1;
    right_ = false;
    verdictPaintPending_ = false;
    lastRings_.clear();
    names_ = {};
    const int c = FindCategory();
    if (c >= 0) {
        tConfig* set = series_->Set.get();
        ItemGroup->setEnabled(true);
        QStringList items;
        for (int r = kFirstItemRow; r <= set->RowCount; ++r) {
            const std::string& name = set->Cells[r][c].Text;
            items << ToQ(name);
            // All items become choices, but only the first four have a picture, so an index from
            // ItemGroup can exceed 3 and is checked or clamped before it is used as a place.
            const int k = r - kFirstItemRow;
            if (k < kPictures) {
                // A missing picture leaves its place empty; the query goes on.
                Image[static_cast<std::size_t>(k)]->LoadFromFile(BmpDir, name + ".bmp");
                names_[static_cast<std::size_t>(k)] = name;
            }
        }
        ItemGroup->SetItems(items);
        std::string question = QuestionText(*set, c);
        if (TestRun) {
            for (int p = 0; p < kPictures; ++p)
                if (names_[static_cast<std::size_t>(p)] == target_ && !target_.empty()) {
                    question = set->Cells[1][c].Text + "? (P." + std::to_string(p + 1) + "," + target_ + ",Lev." +
                               std::to_string(depth()) + ")";
                    break;
                }
        }
        QuestionPanel->SetCaption(ToQ(question));
    }
    FeedLbl->hide();
    FeedLbl2->hide();
    FeedKorrLbl->hide();
    update();
}

void TBmpAbfragDlg::ImageClick(int k)
{
    if (answered_ || unanswerable_ || k >= ItemGroup->Items().size())
        return;
    // The direct call counts the answer even if the index did not change; if SetItemIndex has
    // already led to ItemGroupClick through the signal, answered_ stops the second call.
    ItemGroup->SetItemIndex(k);
    ItemGroupClick();
}

void TBmpAbfragDlg::ItemGroupClick()
{
    if (answered_ || ItemGroup->ItemIndex() < 0)
        return;
    evaluate();
    ItemGroup->setEnabled(false);
}

void TBmpAbfragDlg::placeAbove(QLabel* label, int k)
{
    // Just above the ring, so that the ring never crosses the words.
    const QRect ring = RingRect(k);
    // Adding the margin back to ring.left() gives the picture's own left edge, so the text starts
    // 15 pixels in from it. Half the pen is subtracted because the line is drawn centred on the
    // ring's rectangle: with pen 5 and height 26 the label's top lies 2 + 26 + 1 = 29 pixels above
    // ring.top().
    label->move(ring.left() + ringMargin() + 15, ring.top() - ringPen() / 2 - label->height() - 1);
}

void TBmpAbfragDlg::evaluate()
{
    // Set before anything else, as ItemGroupClick and FormPaint both test it: one show counts one
    // answer.
    answered_ = true;
    chosen_ = ItemGroup->ItemIndex();
    const std::string chosen = FromQ(ItemGroup->Items().value(chosen_));
    placeAbove(FeedLbl, std::min(chosen_, kPictures - 1));
    tConfig& set = *series_->Set;
    // Compared by text, so where two items bear the same name either is right.
    const bool right = chosen == target_;
    right_ = right;
    if (right) {
        FeedLbl->setText("Korrekt");
        SetLabelColor(FeedLbl, kGreen);
    } else {
        FeedLbl->setText("Leider falsch!");
        SetLabelColor(FeedLbl, kRed);
        sought_ = static_cast<int>(ItemGroup->Items().indexOf(ToQ(target_)));
        // indexOf gives -1 when the target is not among the items; then, as beyond the fourth
        // place, there is no picture to label.
        if (sought_ >= 0 && sought_ < kPictures) {
            FeedKorrLbl->setText("Gesucht wurde:");
            SetLabelColor(FeedKorrLbl, kCyan);
            placeAbove(FeedKorrLbl, sought_);
            FeedKorrLbl->show();
        }
    }
    FeedLbl->show();
    verdictPaintPending_ = true;
    // On a visible window repaint() paints before it returns, so the verdict colours are shown and
    // the flag is spent before the answer is recorded.
    repaint();
    RecordAnswer(set, target_, depth(), right);
}

void TBmpAbfragDlg::paintEvent(QPaintEvent* event)
{
    TForm::paintEvent(event);
    FormPaint();
}

void TBmpAbfragDlg::FormPaint()
{
    lastRings_.clear();
    if (!answered_ || chosen_ < 0)
        return;
    const bool right = right_;
    const bool verdict = verdictPaintPending_;
    verdictPaintPending_ = false;
    QPainter p(this);
    p.setBrush(Qt::NoBrush);
    // A ring with round corners hugging the picture: a circle large enough
    // to hold a picture ran into its neighbour's ring and the words above.
    const int pen = ringPen();
    const int corner = ringMargin();
    p.setRenderHint(QPainter::Antialiasing);
    auto ring = [&](int index, int colorNumber) {
        const QColor color = ColorFromNumber(colorNumber);
        p.setPen(QPen(color, pen));
        p.drawRoundedRect(RingRect(std::min(index, kPictures - 1)), corner, corner);
        lastRings_.push_back(color);
    };
    if (right) {
        ring(chosen_, verdict ? kGreen : kDarkGreen);
    } else if (sought_ >= 0 && sought_ < kPictures) {
        ring(chosen_, verdict ? kRed : kPurple);
        ring(sought_, verdict ? kCyan : kBlue);
    }
}

void TBmpAbfragDlg::OKBtnClick()
{
    if (MayLeave())
        SetModalResult(mrOk);
}
