// Walks every window of the program after the screen scaling, filled with
// the longest texts it can show, and reports every text that does not fit
// its control and every strip along a window edge that stops short of it.
#include "app/AppServices.h"
#include "app/Application.h"
#include "app/TMainWin.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/Scaling.h"
#include "widgets/TPanel.h"
#include "widgets/TPicture.h"
#include "widgets/TRadioGroup.h"
#include "widgets/TxMsgDlg.h"
#include "keeptrack/ui/TAbfragDlg.h"
#include "keeptrack/ui/TBmpAbfragDlg.h"
#include "keeptrack/ui/TBmpKatDlg.h"
#include "keeptrack/ui/TWortDlg.h"
#include "results/help/Credits.h"
#include "results/help/ui/TCreditDlg.h"
#include "results/help/ui/THelpWin.h"
#include "span/ui/TBMPPresentDlg.h"
#include "span/ui/TChooseModeDlg.h"
#include "span/ui/TTelDlg.h"
#include "tips/ui/TSingleTipDlg.h"
#include "tips/TipChoice.h"
#include "users/ui/TTuerDlg.h"
#include "support/TextFit.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPointer>
#include <QResizeEvent>
#include <QSplitter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
struct Screen {
    int width;
    int height;
};

// A control that spans its parent along an edge in the design and must do
// so after the scaling too.
struct Strip {
    QPointer<QWidget> widget;
    bool top = false, bottom = false, left = false, right = false;
};

bool isStripKind(const QWidget* w)
{
    return qobject_cast<const TPanel*>(w) || qobject_cast<const TPicture*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QSplitter*>(w);
}

void collectStrips(QWidget* form, std::vector<Strip>& out)
{
    for (QWidget* w : form->findChildren<QWidget*>()) {
        QWidget* p = w->parentWidget();
        if (w->isWindow() || !p || w->window() != form || !isStripKind(w))
            continue;
        const QRect r = w->geometry();
        const QRect P = p->contentsRect();
        const bool fullWidth = r.left() <= P.left() && r.right() >= P.right();
        const bool fullHeight = r.top() <= P.top() && r.bottom() >= P.bottom();
        Strip s{w};
        if (fullWidth) {
            s.top = r.top() <= P.top();
            s.bottom = r.bottom() >= P.bottom();
        }
        if (fullHeight) {
            s.left = r.left() <= P.left();
            s.right = r.right() >= P.right();
        }
        if (s.top || s.bottom || s.left || s.right)
            out.push_back(s);
    }
}

void checkStrips(const std::vector<Strip>& strips, QStringList& faults)
{
    for (const Strip& s : strips) {
        QWidget* w = s.widget;
        if (!w)
            continue;
        const QRect r = w->geometry();
        const QRect P = w->parentWidget()->contentsRect();
        QStringList missed;
        if ((s.top || s.bottom) && (r.left() > P.left() || r.right() < P.right()))
            missed << QString("width %1 of %2").arg(r.width()).arg(P.width());
        if ((s.left || s.right) && (r.top() > P.top() || r.bottom() < P.bottom()))
            missed << QString("height %1 of %2").arg(r.height()).arg(P.height());
        if (s.top && r.top() > P.top())
            missed << QString("top %1").arg(r.top());
        if (s.bottom && r.bottom() < P.bottom())
            missed << QString("bottom %1 of %2").arg(r.bottom() + 1).arg(P.bottom() + 1);
        if (s.left && r.left() > P.left())
            missed << QString("left %1").arg(r.left());
        if (s.right && r.right() < P.right())
            missed << QString("right %1 of %2").arg(r.right() + 1).arg(P.right() + 1);
        if (!missed.isEmpty())
            faults << "strip short of its edge (" + missed.join(", ") + "): " + textfit::Describe(w, QString());
    }
}

// A panel's caption is drawn on one line (or wrapped where the panel asks
// for it) inside its frame.
void checkPanels(const QWidget* form, QStringList& faults)
{
    for (const TPanel* p : form->findChildren<TPanel*>()) {
        if (!p->isVisibleTo(form) || p->Caption().trimmed().isEmpty())
            continue;
        const QFontMetrics fm(p->CaptionFont());
        const QRect box = p->CaptionRect();
        const QRect need = fm.boundingRect(box, int(Qt::AlignCenter) | (p->WordWrap() ? int(Qt::TextWordWrap) : 0),
                                           p->Caption());
        if (need.width() > box.width() || need.height() > box.height())
            faults << QString("caption needs %1x%2 in %3x%4: ")
                          .arg(need.width())
                          .arg(need.height())
                          .arg(box.width())
                          .arg(box.height()) +
                          textfit::Describe(p, p->Caption());
    }
}

QStringList checkWindow(QWidget* form)
{
    QStringList faults;
    textfit::CheckTexts(form, faults);
    checkPanels(form, faults);
    return faults;
}

std::vector<tCredit> installedCredits()
{
    const char* source = std::getenv("QUORVEL_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") + "/data/credits.txt", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseCredits(ss.str());
}

// The longest texts each window can be given while it is used.
void fillLongestTexts(AppForms& f)
{
    for (QLabel* feed : {f.AbfragDlg->FeedLbl, f.BmpAbfragDlg->FeedLbl}) {
        feed->setText("Leider falsch!");
        feed->show();
    }
    for (QLabel* korr : {f.AbfragDlg->FeedKorrLbl, f.BmpAbfragDlg->FeedKorrLbl})
        korr->show();
    const std::vector<tCredit> credits = installedCredits();
    EXPECT_FALSE(credits.empty()) << "data/credits.txt";
    f.CreditDlg->SetCredits(credits);
    // A name of three words fills a name tag.
    f.TuerDlg->Panel[0]->SetCaption(QString::fromUtf8("Hannelore Müller-Lüdenscheidt"));
    f.TuerDlg->Panel[1]->SetCaption(QString::fromUtf8("Neuer Detektiv..."));
    f.ChooseModeDlg->SetItems("Hören", "Sehen", "Hören und Sehen");
    f.ChooseModeDlg->Box->SetItems({"Hören", "Sehen", "Hören und Sehen"});
    f.TelDlg->StatusPanel->SetCaption("Aufgabe 30 von 30");
    f.BMPPresentDlg->StatusPanel->SetCaption("Aufgabe 30 von 30");
    f.WortDlg->StatusPanel->SetCaption("Aufgabe 30 von 30");
    f.BmpKatDlg->StatusPanel->SetCaption("Aufgabe 30 von 30");
    QString longestHeading;
    for (int area = 1; area <= 4; ++area) {
        const QString h = QString::fromStdString(tips::AreaHeading(area));
        if (h.size() > longestHeading.size())
            longestHeading = h;
    }
    f.SingleTipDlg->pn_Top->SetCaption(longestHeading);
}

ScaleFactors scaleFor(const Screen& s)
{
    const QFontMetrics fm(DesignFont("System", 13));
    return ComputeScaleFactors(ComputeFontScale(fm.horizontalAdvance("XXX")), s.width, s.height);
}

class WindowFit : public ::testing::TestWithParam<Screen> {};
} // namespace

TEST_P(WindowFit, EveryTextFitsAndEveryStripReachesItsEdge)
{
    const Screen screen = GetParam();
    CreateForms();
    AppForms& f = Forms();
    THelpWin help;
    std::vector<Strip> strips;
    for (TForm* form : RegisteredForms())
        collectStrips(form, strips);

    const ScaleFactors scale = scaleFor(screen);
    ScaleForms(scale, screen.width, screen.height, f.MainWin);
    // What showing a window delivers first: its new size.
    for (TForm* form : RegisteredForms()) {
        QResizeEvent resized(form->size(), QSize(design::Width, design::Height));
        QCoreApplication::sendEvent(form, &resized);
    }
    fillLongestTexts(f);
    QCoreApplication::sendPostedEvents();

    QStringList faults;
    checkStrips(strips, faults);
    int windows = 0;
    for (TForm* form : RegisteredForms()) {
        faults << checkWindow(form);
        ++windows;
    }
    // The help window is made per call, after the scaling, like this one.
    if (std::find(RegisteredForms().begin(), RegisteredForms().end(), &help) == RegisteredForms().end()) {
        faults << checkWindow(&help);
        ++windows;
    }
    EXPECT_GE(windows, 28) << "every window of the program";
    for (const QString& fault : faults)
        ADD_FAILURE() << screen.width << "x" << screen.height << ": " << fault.toStdString();
    DestroyForms();
}

// The message window: a long message with all its buttons.
TEST_P(WindowFit, MessageWindowFitsItsTextAndButtons)
{
    const Screen screen = GetParam();
    ScaleForms(scaleFor(screen), screen.width, screen.height);
    for (int kind : {0, 1, 2, 3}) {
        TxMsgDlg dlg(QString::fromUtf8("Möchten Sie das Programm wirklich beenden?\n\rZweite Zeile"), kind, 128 | 1024,
                     screen.width, screen.height);
        QStringList faults = checkWindow(&dlg);
        for (const QString& fault : faults)
            ADD_FAILURE() << screen.width << "x" << screen.height << ": " << fault.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowFit,
                         ::testing::Values(Screen{800, 600}, Screen{1024, 768}, Screen{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
