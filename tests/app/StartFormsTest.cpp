#include "app/AppServices.h"
#include "app/Application.h"
#include "app/TMainWin.h"
#include "app/TtitleDlg.h"
#include "widgets/Scaling.h"
#include "widgets/TPicture.h"
#include "results/help/ui/TCreditDlg.h"
#include "core/Messages.h"
#include "span/ui/TTelDlg.h"
#include "users/ui/TTuerDlg.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// The geometry of every window below a form, in creation order.
std::vector<QRect> Geometries(QWidget* form)
{
    std::vector<QRect> out{form->geometry()};
    for (QWidget* w : form->findChildren<QWidget*>())
        out.push_back(w->geometry());
    return out;
}
} // namespace

// The start makes four windows before its title screen and the others while
// the title screen is up; those come out exactly as if made at once and
// scaled together.
TEST(StartForms, TheRestFollowsOnceAndIsScaledLikeTheFirst)
{
    const ScaleFactors f = ComputeScaleFactors(1.0, 1024, 768);

    const AppForms& all = CreateForms();
    ScaleForms(f, 1024, 768, all.MainWin);
    const std::vector<QRect> together = Geometries(all.TelDlg);
    DestroyForms();

    AppForms& forms = CreateStartForms();
    EXPECT_NE(forms.MainWin, nullptr);
    EXPECT_NE(forms.TuerDlg, nullptr);
    EXPECT_NE(forms.titleDlg, nullptr);
    EXPECT_NE(forms.MediaPlayer, nullptr);
    EXPECT_EQ(forms.TelDlg, nullptr);
    EXPECT_EQ(forms.SingleTipDlg, nullptr);
    ASSERT_TRUE(Services().createRemainingWindows);

    ScaleForms(f, 1024, 768, forms.MainWin);
    TTuerDlg* door = forms.TuerDlg;
    Services().createRemainingWindows();
    ASSERT_NE(forms.TelDlg, nullptr);
    EXPECT_NE(forms.SingleTipDlg, nullptr);
    EXPECT_EQ(forms.TuerDlg, door) << "made once";
    EXPECT_EQ(Geometries(forms.TelDlg), together);

    TTelDlg* tel = forms.TelDlg;
    Services().createRemainingWindows();
    EXPECT_EQ(forms.TelDlg, tel) << "a second call makes nothing";
    DestroyForms();
}

namespace {
// Notes whether a widget has been painted.
class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};
} // namespace

// What the start does while the title is up (the jingle, making the other
// windows) takes long enough to keep the title off screen; it runs once, only
// after the title has been painted.
TEST(TitleScreen, WorkWhileShownWaitsForTheFirstPaint)
{
    TtitleDlg title;
    PaintWatch watch;
    title.Image()->installEventFilter(&watch);
    int calls = 0;
    bool paintedFirst = false;
    title.SetWhenShown([&] {
        ++calls;
        paintedFirst = watch.painted;
        // Repaints later on must not run it again.
        title.Image()->repaint();
        QTimer::singleShot(50, &title, [&title] { title.SetModalResult(mrOk); });
    });
    EXPECT_EQ(title.ShowModal(), mrOk);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(paintedFirst);
}

// A start that ends with the fatal error of missing installation paths has
// made only its first windows; the closing still shows the credits, made
// then and scaled like every window.
TEST(StartForms, CreditsAfterAFatalErrorAreMadeAndShown)
{
    AppForms& forms = CreateStartForms();
    const ScaleFactors f = ComputeScaleFactors(26.8 / 27, 1024, 768);
    ScaleForms(f, 1024, 768, forms.MainWin);
    ASSERT_EQ(forms.CreditDlg, nullptr);
    ASSERT_TRUE(Services().showCredits);
    bool shown = false;
    // Made, scaled and shown may take long on a busy machine: the credits
    // are awaited, not assumed up after a fixed time.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (forms.CreditDlg && forms.CreditDlg->isVisible()) {
            shown = true;
            poll.stop();
            forms.CreditDlg->done(2);
        }
    });
    poll.start();
    Services().showCredits();
    ASSERT_NE(forms.CreditDlg, nullptr);
    EXPECT_TRUE(shown);
    EXPECT_EQ(forms.CreditDlg->Label1->font().pixelSize(), ScaleValue(37, f.fontScale, f.sx));
    DestroyForms();
}
