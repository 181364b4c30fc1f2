/*
 * Checks how a form laid out for 800 by 600 is enlarged to the screen. A font scale and the screen
 * size give the ScaleFactors, and ScaleWindow applies them to the form and its nested controls.
 * Expected sizes come from ScaleValue, whose rounding is tested separately.
 */
#include "widgets/DesignFonts.h"
#include "widgets/Scaling.h"
#include "widgets/TForm.h"
#include "widgets/TPanel.h"
#include "widgets/TPictureButton.h"

#include <QLabel>
#include <cmath>
#include <gtest/gtest.h>

TEST(Scaling, FontScaleFromWidthOfXXX)
{
    // The scale is 26.8 divided by the measured width: 26.8 / 27 = 0.9926 and 26.8 / 36 = 0.7444.
    EXPECT_NEAR(ComputeFontScale(27), 0.9926, 1e-4);
    EXPECT_NEAR(ComputeFontScale(36), 0.7444, 1e-4);
}

TEST(Scaling, FactorsPerScreen)
{
    ScaleFactors a = ComputeScaleFactors(1.0, 800, 600);
    EXPECT_EQ(a.sx, 1.0);
    EXPECT_EQ(a.sy, 1.0);
    ScaleFactors b = ComputeScaleFactors(1.0, 1024, 768);
    // 1024 / 800 and 768 / 600 both give 1.28.
    EXPECT_DOUBLE_EQ(b.sx, 1.28);
    EXPECT_DOUBLE_EQ(b.sy, 1.28);
}

TEST(Scaling, ValuesRoundHalfToEven)
{
    EXPECT_EQ(ScaleValue(169, 26.8 / 27, 1.28), static_cast<int>(std::nearbyint(169 * (26.8 / 27) * 1.28)));
    EXPECT_EQ(ScaleValue(5, 0.5, 1.0), 2);   // 2.5 -> 2
    EXPECT_EQ(ScaleValue(7, 0.5, 1.0), 4);   // 3.5 -> 4
}

TEST(Scaling, ControlsScaleButMultimediaButtonsKeepTheirSize)
{
    TForm form;
    auto* label = new QLabel("Wort-Fahndung", &form);
    label->setGeometry(49, 152, 169, 20);
    label->setFont(DesignFont("Arial", 13));
    // Marks the label as fixed in size, so its width is scaled: 169 * 0.9926 * 1.28 = 214.7,
    // rounded to 215.
    label->setProperty(kAutoSizeProperty, false);
    auto* heading = new QLabel("Arbeit", &form);
    heading->setFont(DesignFont("Arial", 37, true, true));
    heading->move(49, 36);
    heading->adjustSize();
    auto* panel = new TPanel(&form, 0, 560, 800, 40, 0);
    auto* inner = new QLabel("x", panel);
    inner->setGeometry(10, 5, 100, 30);
    inner->setAlignment(Qt::AlignCenter);
    auto* exit = new TPictureButton(&form, "Exit", 345, 508, 110, 38);

    ScaleFactors f = ComputeScaleFactors(26.8 / 27, 1024, 768);
    ScaleWindow(&form, f, 1024, 768);

    EXPECT_EQ(form.geometry(), QRect(0, 0, 1024, 768));
    EXPECT_EQ(label->width(), ScaleValue(169, f.fontScale, 1.28));
    EXPECT_EQ(label->x(), ScaleValue(49, f.fontScale, 1.28));
    EXPECT_EQ(label->font().pixelSize(), ScaleValue(13, f.fontScale, 1.28));
    EXPECT_EQ(inner->width(), ScaleValue(100, f.fontScale, 1.28));
    // Picture buttons keep position as well as size.
    EXPECT_EQ(exit->geometry(), QRect(345, 508, 110, 38));
    // A label sized to its text follows its scaled font.
    EXPECT_EQ(heading->font().pixelSize(), ScaleValue(37, f.fontScale, 1.28));
    // The width is measured from the scaled font, not multiplied.
    EXPECT_EQ(heading->width(), heading->sizeHint().width());
    EXPECT_EQ(heading->x(), ScaleValue(49, f.fontScale, 1.28));
}
