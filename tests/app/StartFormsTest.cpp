#include "app/AppServices.h"
#include "app/Application.h"
#include "app/TMainWin.h"
#include "app/TtitleDlg.h"
#include "app/ui/Scaling.h"
#include "span/TTelDlg.h"
#include "users/TTuerDlg.h"

#include <QTemporaryDir>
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

    CreateForms();
    ScaleForms(f, 1024, 768, Forms().MainWin);
    const std::vector<QRect> together = Geometries(Forms().TelDlg);
    DestroyForms();

    CreateStartForms();
    AppForms& forms = Forms();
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
