// The building blocks under every window: self-sizing labels, controls
// aligned to an edge, panel frames, the date format and Qt's own texts.
#include "widgets/Align.h"
#include "widgets/DesignFonts.h"
#include "widgets/LocaleDates.h"
#include "widgets/QtTranslations.h"
#include "widgets/Scaling.h"
#include "widgets/TForm.h"
#include "widgets/TPanel.h"
#include "widgets/TPicture.h"
#include "widgets/TxMsgDlg.h"
#include "widgets/tViewMemo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QTranslator>
#include <gtest/gtest.h>

// A label the scaling sized to its empty text grows with every text it is
// given later, hidden or shown, and stays where the layout put it.
TEST(AutoSizeLabel, GrowsWithTextsSetAfterTheScaling)
{
    TForm form;
    auto* label = new QLabel(&form);
    label->setFont(DesignFont("Arial", 24, true));
    label->setGeometry(18, 172, 225, 30);
    auto* hidden = new QLabel(&form);
    hidden->setFont(DesignFont("Arial", 24, true));
    hidden->move(18, 252);
    hidden->hide();
    ScaleWindow(&form, ComputeScaleFactors(26.8 / 27, 800, 600), 800, 600);
    const QPoint at = label->pos();
    EXPECT_LT(label->width(), 20) << "sized to its empty text";

    label->setText("Leider falsch!");
    EXPECT_EQ(label->size(), label->sizeHint());
    EXPECT_EQ(label->pos(), at);
    label->setText("Korrekt");
    EXPECT_EQ(label->size(), label->sizeHint());

    hidden->setText("Gesucht wurde:");
    hidden->show();
    EXPECT_EQ(hidden->size(), hidden->sizeHint());
}

// A label that keeps its box (centred) gets the height of its scaled font.
TEST(AutoSizeLabel, ABoxLabelIsAsHighAsItsScaledFont)
{
    TForm form;
    auto* label = new QLabel("Fahndung", &form);
    label->setFont(DesignFont("Arial", 13));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setGeometry(49, 152, 169, 18);
    ScaleWindow(&form, ComputeScaleFactors(26.8 / 27, 1920, 1080), 1920, 1080);
    EXPECT_GE(label->height(), label->sizeHint().height());
    EXPECT_EQ(label->width(), ScaleValue(169, 26.8 / 27, 2.4));
}

TEST(Align, StripsSpanTheWindowAfterScalingAndResizing)
{
    TForm form;
    auto* top = new TPanel(&form, 0, 0, 800, 81, 0);
    auto* bottom = new TPanel(&form, 0, 560, 800, 40, 0);
    auto* client = new TPicture(&form, 0, 81, 800, 479);
    SetAlign(top, TAlign::Top);
    SetAlign(bottom, TAlign::Bottom);
    SetAlign(client, TAlign::Client);
    const ScaleFactors f = ComputeScaleFactors(26.8 / 27, 1024, 768);
    ScaleWindow(&form, f, 1024, 768);
    EXPECT_EQ(top->geometry(), QRect(0, 0, 1024, ScaleValue(81, f.fontScale, f.sy)));
    EXPECT_EQ(bottom->geometry(), QRect(0, 768 - ScaleValue(40, f.fontScale, f.sy), 1024, ScaleValue(40, f.fontScale, f.sy)));
    EXPECT_EQ(client->geometry(), QRect(0, top->height(), 1024, bottom->y() - top->height()));

    form.show();
    form.resize(900, 700);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(bottom->geometry().bottom(), 699);
    EXPECT_EQ(bottom->width(), 900);
    EXPECT_EQ(client->geometry().bottom() + 1, bottom->y());
}

// The classic frame is drawn around the panel's colour, and a child filling
// the client area sits inside it.
TEST(PanelFrame, FrameIsDrawnAndTheClientAreaLiesInside)
{
    TForm form;
    auto* panel = new TPanel(&form, 292, 24, 208, 208, 0xFFFFFF);
    panel->SetFrame(TPanel::Bevel::Raised, TPanel::Bevel::Lowered, 7, 10, true);
    auto* image = new TPicture(panel, 10, 10, 188, 188);
    SetAlign(image, TAlign::Client);
    const int m = 2 + 7 + 10 + 7;
    EXPECT_EQ(image->geometry(), QRect(m, m, 208 - 2 * m, 208 - 2 * m));

    const QImage shot = panel->grab().toImage();
    EXPECT_NE(shot.pixelColor(0, 0), QColor(Qt::white)) << "single border";
    EXPECT_NE(shot.pixelColor(2 + 7 + 10 + 1, 104), QColor(Qt::white)) << "inner bevel, left";
    EXPECT_NE(shot.pixelColor(2 + 1, 2 + 1), shot.pixelColor(204, 204)) << "light and dark sides differ";
    EXPECT_EQ(shot.pixelColor(2 + 7 + 3, 104), QColor(Qt::white)) << "the border has the panel's colour";
}

// A name too wide for its tag is drawn a little smaller, on two lines where
// it has words, and ends in "…" where even that is too long: never in a
// font too small to read.
TEST(PanelCaption, ANameTooWideForItsTagIsDrawnSmallerWrappedOrElided)
{
    TPanel tag(nullptr, 99, 330, 103, 23, 0);
    tag.setFont(DesignFont("Arial", 13));
    tag.SetShrinkToFit(true);
    tag.SetCaption("Neuer Detektiv...");
    EXPECT_GE(tag.CaptionFont().pixelSize(), 12);
    EXPECT_FALSE(tag.ShownWrapped());
    tag.SetCaption(QString::fromUtf8("Hannelore Müller-Lüdenscheidt"));
    QFont f = tag.CaptionFont();
    EXPECT_LT(f.pixelSize(), 13);
    EXPECT_GE(f.pixelSize(), 9);
    EXPECT_TRUE(tag.ShownWrapped());
    EXPECT_EQ(tag.ShownCaption(), tag.Caption());
    QRect need = QFontMetrics(f).boundingRect(tag.CaptionRect(), Qt::AlignCenter | Qt::TextWordWrap, tag.Caption());
    EXPECT_LE(need.width(), tag.CaptionRect().width());
    EXPECT_LE(need.height(), tag.CaptionRect().height());
    tag.SetCaption(QString::fromUtf8("Hannelore-Friederike-Adelheid Müller-Lüdenscheidt-Oberhausen"));
    f = tag.CaptionFont();
    EXPECT_GE(f.pixelSize(), 9);
    EXPECT_TRUE(tag.ShownCaption().endsWith(QChar(0x2026))) << tag.ShownCaption().toStdString();
    EXPECT_LE(QFontMetrics(f).horizontalAdvance(tag.ShownCaption()), tag.CaptionRect().width());
}

TEST(LocaleDates, ShortDateWithTheYearInFull)
{
    const QLocale de(QLocale::German, QLocale::Germany);
    EXPECT_EQ(de.toString(QDate(2024, 3, 5), ShortDateFormat(de)), "05.03.2024");
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(us.toString(QDate(2024, 3, 5), ShortDateFormat(us)), "3/5/2024");
    EXPECT_EQ(de.toString(QDateTime(QDate(2024, 3, 5), QTime(14, 7)), ShortDateTimeFormat(de)), "05.03.2024 14:07");
}

TEST(QtTranslations, StandardDialogTextsAreGerman)
{
    const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm";
    if (!QFileInfo::exists(file))
        GTEST_SKIP() << "Qt's German translation is not installed: " << file.toStdString();
    ASSERT_TRUE(InstallQtTranslations(*QCoreApplication::instance(), QLocale(QLocale::German, QLocale::Germany)));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), "Datei&name:");
    // A language without a translation of its own gets German.
    EXPECT_TRUE(InstallQtTranslations(*QCoreApplication::instance(), QLocale(QLocale::Zulu, QLocale::SouthAfrica)));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
}

// On a large screen the message window and Qt's dialogs grow with the
// program's fonts; on 800 x 600 they keep their design sizes.
TEST(LargeScreen, MessagesAndStandardDialogsFollowTheScaledFont)
{
    const QFont before = QApplication::font();
    ScaleForms(ComputeScaleFactors(26.8 / 27, 800, 600), 800, 600);
    {
        TxMsgDlg small("Text", 2, 4, 800, 600);
        EXPECT_EQ(small.Memo()->font().pixelSize(), 21);
        EXPECT_EQ(small.Heading()->height(), 41);
    }
    ScaleForms(ComputeScaleFactors(26.8 / 27, 1920, 1080), 1920, 1080);
    TxMsgDlg large("Text", 2, 4, 1920, 1080);
    // 1920 x 1080 grows 2.4 times in width, 1.8 times in height.
    EXPECT_EQ(large.Memo()->font().pixelSize(), ScaleValue(21, 26.8 / 27, 1.8));
    EXPECT_GT(large.Heading()->height(), 41);
    EXPECT_TRUE(QFontInfo(large.Heading()->CaptionFont()).bold());
    EXPECT_GT(QFontInfo(QApplication::font("QDialog")).pixelSize(), QFontInfo(before).pixelSize());
    ScaleForms(ComputeScaleFactors(26.8 / 27, 800, 600), 800, 600);
    EXPECT_EQ(QFontInfo(QApplication::font("QDialog")).pixelSize(), QFontInfo(before).pixelSize());
}

namespace {
int darkPixels(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qGray(img.pixel(x, y)) < 100 ? 1 : 0;
    return n;
}
} // namespace

// The heading of the message window is drawn bold: it carries visibly more
// ink than the same heading in the regular face.
TEST(MessageHeading, IsDrawnBold)
{
    InstallFontSubstitutes();
    TxMsgDlg dlg("Text", 3, 3, 800, 600);
    TPanel* heading = dlg.Heading();
    const int bold = darkPixels(heading->grab().toImage());
    QFont regular = heading->font();
    regular.setBold(false);
    heading->setFont(regular);
    heading->SetHeavyCaption(false);
    const int plain = darkPixels(heading->grab().toImage());
    EXPECT_GT(bold, plain * 3 / 2) << "bold " << bold << ", regular " << plain;
}
