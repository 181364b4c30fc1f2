/*
 * Presents the items of a series as words in the caption of a large top panel over a background
 * picture. The base class runs the timers and calls the overrides here; ShowNextItem closes the
 * loop by starting Timer, whose timeout clears the caption again.
 */
#include "keeptrack/ui/TWortDlg.h"

#include "widgets/Align.h"
#include "widgets/DesignColors.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/QtStrings.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TPicture.h"
#include "core/Globals.h"
#include "keeptrack/ui/TAbfragDlg.h"

#include <QTimer>

#include <algorithm>

namespace {
constexpr int kWordPanelHeight = 132;
constexpr int kButtonWidth = 200;
} // namespace

TWortDlg::TWortDlg(TAbfragDlg* query, QWidget* parent)
    : TKatSeriesForm({tSetKind::Word, "Arial", kButtonWidth, "Abfrage (hier!) &starten", "Aufgabe", "WortDlg"}, parent),
      query_(query)
{
    setObjectName("WortDlg");
    setFont(DesignFont("MS Sans Serif", 11, true));
    BackImage = new TPicture(this, 0, kWordPanelHeight, design::Width,
                             design::Height - kWordPanelHeight - design::StatusHeight);
    Panel = new TPanel(this, 0, 0, design::Width, kWordPanelHeight, design::StatusColor);
    SetAlign(Panel, TAlign::Top);
    Panel->setFont(DesignFont("Arial", 64, true));
    Panel->SetFontColor(Qt::white);
    Panel->SetFrame(TPanel::Bevel::Raised, TPanel::Bevel::Lowered, 7, 10, true);
    // The base connects the help and start buttons itself; the cancel button is returned
    // unconnected and wired below.
    EndBtn = MakeStrip();
    SetAlign(BackImage, TAlign::Client);
    connect(EndBtn, &QPushButton::clicked, this, &TWortDlg::EndBtnClick);
}

int TWortDlg::DisplayMs() const
{
    // An interval of 0 would fire as soon as the event loop is idle, so a DisplayTime of 0 or less
    // becomes 1 ms.
    return std::max<int>(1, DisplayTime);
}

void TWortDlg::ShowScene()
{
    Panel->SetCaption(QString());
    BackImage->hide();
    BackImage->LoadFromFile(BmpDir, "beach.bmp");
    BackImage->show();
    BackImage->lower();
}

void TWortDlg::ClearScene()
{
    Panel->hide();
    Panel->SetCaption(QString());
    Panel->show();
}

void TWortDlg::ShowNextItem()
{
    tCell* cell = NextItem(series_);
    // Without a cell the caption stays empty, but Timer still starts, so the cycle does not stall.
    Panel->SetCaption(cell ? ToQ(cell->Text) : QString());
    ShowStatus();
    Timer->start();
}

void TWortDlg::AskQuery()
{
    AskWith(query_);
}
