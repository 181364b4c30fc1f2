/*
 * Asks for the last item of a category and shows at once whether the choice was right. FormShow
 * clears the marks and fills the list and the question from the set of the series; a click in the
 * list runs ItemGroupClick, which passes the index to evaluate. That compares the chosen text with
 * target_, shows marks and labels beside the rows, and counts the answer in the set. The list
 * keeps the row order of the grid, so a list index also picks the mark.
 */
#include "keeptrack/ui/TAbfragDlg.h"

#include "widgets/Align.h"
#include "widgets/DesignColors.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/QtStrings.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TPicture.h"
#include "widgets/TRadioGroup.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "keeptrack/tKatSeries.h"

#include <QLabel>
#include <QRadioButton>

namespace {
constexpr int kQuestionHeight = 81;
constexpr int kMarkLeft = 248;
constexpr int kMarkSize = 30;
// One top for each row of marks; the constructor indexes this with k below kRows, so raising kRows
// needs more entries here.
constexpr int kMarkTops[] = {172, 252, 332, 410};
constexpr int kFeedLeft = 18;
constexpr int kFeedWidth = 225;
// These integers carry red in the lowest byte: 255 is red, and 16776960 is 0xFFFF00, blue plus
// green.
constexpr int kGreen = 65280;
constexpr int kRed = 255;
constexpr int kCyan = 16776960;

// Starts at the first row and hidden; evaluate moves the label to the height of the mark it
// belongs to.
QLabel* feedLabel(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setFont(DesignFont("Arial", 24, true));
    l->setGeometry(kFeedLeft, kMarkTops[0], kFeedWidth, kMarkSize);
    l->hide();
    return l;
}
} // namespace

TAbfragDlg::TAbfragDlg(QWidget* parent)
    : TKatQueryForm({"AbfragDlg", "Bitte wählen Sie ein Wort aus der Liste aus!"}, parent)
{
    setObjectName("AbfragDlg");
    QuestionPanel = new TPanel(this, 0, 0, design::Width, kQuestionHeight, design::StatusColor);
    SetAlign(QuestionPanel, TAlign::Top);
    QuestionPanel->setFont(DesignFont("Comic Sans MS", 24, true));
    QuestionPanel->SetFontColor(Qt::white);
    ItemGroup = new TRadioGroup(this, QString(), 281, 120, 297, 353);
    ItemGroup->setFont(DesignFont("Arial", 27, true));
    ItemGroup->setStyleSheet("QGroupBox { border: none; } QRadioButton { color: white; }");
    connect(ItemGroup, &TRadioGroup::itemIndexChanged, this, &TAbfragDlg::ItemGroupClick);
    for (int k = 0; k < kRows; ++k) {
        // The three marks of a row lie on the same spot and start hidden; evaluate later shows the
        // one that fits.
        for (auto* marks : {&Richtig, &Falsch, &OK}) {
            auto* mark = new TPicture(this, kMarkLeft, kMarkTops[k], kMarkSize, kMarkSize);
            mark->SetKeepAspect(true);
            mark->hide();
            (*marks)[static_cast<std::size_t>(k)] = mark;
        }
    }
    FeedLbl = feedLabel(this);
    SetLabelColor(FeedLbl, 0xFFFFFF);
    FeedKorrLbl = feedLabel(this);
    FeedKorrLbl->setText("Gesucht wurde:");
    FeedLbl2 = feedLabel(this);
    MakeStrip();
    connect(OKBtn, &QPushButton::clicked, this, &TAbfragDlg::OKBtnClick);
}

void TAbfragDlg::loadMarks()
{
    // The marks come from the media folder, which is known only after start.
    for (int k = 0; k < kRows; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Tested picture by picture, so a mark without a picture is tried again at the next show
        // and loaded ones are not read twice.
        if (!Richtig[i]->HasPicture())
            Richtig[i]->LoadFromFile(BmpDir, "richtig.bmp");
        if (!Falsch[i]->HasPicture())
            Falsch[i]->LoadFromFile(BmpDir, "falsch.bmp");
        if (!OK[i]->HasPicture())
            OK[i]->LoadFromFile(BmpDir, "ok.bmp");
    }
}

void TAbfragDlg::FormShow()
{
    PlaceStrip();
    loadMarks();
    for (int k = 0; k < kRows; ++k) {
        Richtig[static_cast<std::size_t>(k)]->hide();
        Falsch[static_cast<std::size_t>(k)]->hide();
        OK[static_cast<std::size_t>(k)]->hide();
    }
    // A negative result means no category to ask about: the list is emptied and the caption of the
    // question is not changed.
    const int c = FindCategory();
    if (c < 0) {
        ItemGroup->SetItems({});
    } else {
        tConfig* set = series_->Set.get();
        ItemGroup->setVisible(true);
        ItemGroup->setEnabled(true);
        QStringList items;
        for (const std::string& item : ItemsOf(*set, c))
            items << ToQ(item);
        ItemGroup->SetItems(items);
        // Starts without a choice. Should this raise the change signal, ItemGroupClick ignores it
        // because the index is negative.
        ItemGroup->SetItemIndex(-1);
        std::string question = QuestionText(*set, c);
        // Cuts off the question mark and puts it back before the test details, so a question
        // ending in \"Farbe?\" goes on as \"Farbe? (Rot, Level : 2)\".
        if (TestRun)
            question = question.substr(0, question.size() - 1) + "? (" + target_ +
                       ", Level : " + std::to_string(depth()) + ")";
        QuestionPanel->SetCaption(ToQ(question));
    }
    FeedLbl->hide();
    FeedLbl2->hide();
    FeedKorrLbl->hide();
}

void TAbfragDlg::ItemGroupClick()
{
    const int index = ItemGroup->ItemIndex();
    // Only the first choice counts: evaluate sets answered_, so a later signal cannot record a
    // second answer.
    if (answered_ || index < 0)
        return;
    evaluate(index);
    ItemGroup->setEnabled(false);
}

void TAbfragDlg::evaluate(int index)
{
    answered_ = true;
    const std::string chosen = FromQ(ItemGroup->Items().value(index));
    tConfig& set = *series_->Set;
    // A list can be longer than the rows of marks; an index of kRows or more then uses the last
    // mark instead of reading past the array.
    const auto k = static_cast<std::size_t>(index < kRows ? index : kRows - 1);
    // Compares texts, not positions, so an equal text in another row also counts as correct.
    if (chosen == target_) {
        OK[k]->show();
        FeedLbl->setText("Korrekt");
        SetLabelColor(FeedLbl, kGreen);
        FeedLbl->move(kFeedLeft, OK[k]->y());
        FeedLbl->show();
        RecordAnswer(set, target_, depth(), true);
        return;
    }
    const QStringList items = ItemGroup->Items();
    // indexOf gives -1 when the target is not in the list. The test below then leaves out the
    // solution mark and its label, as it does for a row without a mark, but the wrong answer is
    // still counted.
    const int sought = static_cast<int>(items.indexOf(ToQ(target_)));
    Falsch[k]->show();
    FeedLbl->setText("Leider falsch!");
    SetLabelColor(FeedLbl, kRed);
    FeedLbl->move(kFeedLeft, Falsch[k]->y());
    FeedLbl->show();
    if (sought >= 0 && sought < kRows) {
        const auto s = static_cast<std::size_t>(sought);
        Richtig[s]->show();
        FeedKorrLbl->setText("Gesucht wurde:");
        SetLabelColor(FeedKorrLbl, kCyan);
        FeedKorrLbl->move(kFeedLeft, Richtig[s]->y());
        FeedKorrLbl->show();
    }
    // Uses the target, not the chosen item: the counters tell how often an item was asked for and
    // found, so a wrong choice raises only the asked counts of the target.
    RecordAnswer(set, target_, depth(), false);
}

void TAbfragDlg::OKBtnClick()
{
    // Counts nothing itself; a given answer was already recorded when the item was clicked.
    close();
}
