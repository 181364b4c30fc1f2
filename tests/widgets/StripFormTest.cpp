// The results windows' bottom strips: where they stay when the window
// grows, the room they leave, and Escape.
#include "widgets/StripForm.h"

#include "widgets/DesignSize.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TRadioGroup.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {
// Smallest concrete strip form: it builds a choice strip of the given height and one status button
// in the constructor. ArrangeContent only records the height it is given, so room tells a test how
// much space was left, and -1 means it was never called.
class StripWindow : public TStripForm {
public:
    explicit StripWindow(int choiceHeight)
    {
        MakeStrips(choiceHeight, 2, {"eins", "zwei"}, 1);
        button = AddStripButton("&Zurück");
    }
    TButton* button = nullptr;
    int room = -1;

protected:
    void ArrangeContent(int height) override { room = height; }
};
} // namespace

TEST(TStripForm, StripsStayAtTheBottomInTheirHeightsAndLeaveTheRestAbove)
{
    for (int choiceHeight : {40, 55}) {
        StripWindow w(choiceHeight);
        EXPECT_EQ(w.Choice()->ItemIndex(), 1);
        EXPECT_EQ(w.Choice()->parentWidget(), w.ChoiceStrip());
        EXPECT_EQ(w.button->parentWidget(), w.StatusPanel());
        EXPECT_EQ(w.button->size(), QSize(kStripButtonWidth, 30));
        w.show();
        for (QSize s : {QSize(800, 600), QSize(1000, 700)}) {
            w.resize(s);
            // Lets pending resize and layout events arrive before the geometry is read.
            QApplication::processEvents();
            EXPECT_EQ(w.StatusPanel()->geometry(),
                      QRect(0, s.height() - design::StatusHeight, s.width(), design::StatusHeight));
            EXPECT_EQ(w.ChoiceStrip()->geometry(),
                      QRect(0, s.height() - design::StatusHeight - choiceHeight, s.width(), choiceHeight));
            // The content gets everything from the top edge down to the choice strip, so its
            // height equals the strip's y.
            EXPECT_EQ(w.room, w.ChoiceStrip()->y());
            const QRect choice = w.Choice()->geometry();
            // Equal margins left and right, whatever their width: x + width + x gives the window's
            // width.
            EXPECT_EQ(2 * choice.x() + choice.width(), s.width()) << choiceHeight;
            EXPECT_EQ(choice.height(), choiceHeight - 4);
        }
    }
}

TEST(TStripForm, EscapeClosesWithZero)
{
    StripWindow w(40);
    // A result other than 0 beforehand, so that the 0 below can only come from Escape.
    w.SetModalResult(7);
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(w.ModalResult(), 0);
}
