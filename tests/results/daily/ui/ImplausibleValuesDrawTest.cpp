// Summary files holding values no series can produce, laid out byte by
// byte, loaded as at login and shown in both daily results views: every
// damaged value is left out, everything else is drawn as usual.
#include "results/daily/ui/KatFeedback.h"
#include "results/daily/ui/SeqFeedback.h"
#include "users/UserStore.h"
#include "users/UsersFixture.h"

#include <QImage>
#include <gtest/gtest.h>

#include <limits>

using namespace users_test;

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::uint32_t kInt32Max = 2147483647u;
const QColor kBlue(0, 0, 255);
const QColor kSilver(192, 192, 192);
const QColor kGreen(0, 128, 0);

struct SpanSlot {
    std::uint32_t max;
    double mean, count;
};
struct KatSlot {
    double pct, count;
};

std::string spanSummary(const std::array<SpanSlot, 3>& modes)
{
    std::string b(68, '\0');
    PutF64(b, 0, EncodeDate(2005, 3, 1));
    for (int m = 0; m < 3; ++m) {
        Put32(b, 8 + 20 * m, modes[m].max);
        PutF64(b, 8 + 20 * m + 4, modes[m].mean);
        PutF64(b, 8 + 20 * m + 12, modes[m].count);
    }
    return b;
}

std::string katSummary(const std::array<KatSlot, 4>& depths)
{
    std::string b(72, '\0');
    PutF64(b, 0, EncodeDate(2005, 3, 1));
    for (int d = 0; d < 4; ++d) {
        PutF64(b, 8 + 16 * d, depths[d].pct);
        PutF64(b, 8 + 16 * d + 8, depths[d].count);
    }
    return b;
}

int countColour(const QImage& img, const QColor& c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == c)
                ++n;
    return n;
}

// With QUORVEL_SHOT_DIR set, a picture of the panel is kept there for a look
// by eye.
void keepShot(const QImage& shot, const char* name)
{
    const QString dir = qEnvironmentVariable("QUORVEL_SHOT_DIR");
    if (!dir.isEmpty())
        shot.save(dir + "/" + name + ".png");
}

QStringList textsOf(const std::vector<tCanvasOp>& drawn)
{
    QStringList out;
    for (const auto& op : drawn)
        if (op.kind == tCanvasOp::Text)
            out << op.text;
    return out;
}

class ImplausibleSummaryDraw : public UsersFixture {
protected:
    void SetUp() override
    {
        UsersFixture::SetUp();
        const SpanSlot none{static_cast<std::uint32_t>(kMissing), kMissingDouble, 0.0};
        user_.Name = "Anna";
        user_.TeleSummaryFile = Data("AnnaTS.dat");
        user_.MemoSummaryFile = Data("AnnaBS.dat");
        user_.WortSummaryFile = Data("AnnaWS.dat");
        user_.BildSummaryFile = Data("AnnaBK.dat");
        // Telephone: mode 2 is sound, modes 1 and 3 are damaged throughout.
        WriteFile(user_.TeleSummaryFile, spanSummary({SpanSlot{kInt32Max, kNaN, kInf}, SpanSlot{7, 5.5, 4},
                                                      SpanSlot{static_cast<std::uint32_t>(-5), -kInf, -5.0}}));
        WriteFile(user_.MemoSummaryFile, spanSummary({SpanSlot{99, 99.0, kNaN}, none, none}));
        WriteFile(user_.WortSummaryFile,
                  katSummary({KatSlot{kNaN, 3}, KatSlot{80.0, 5}, KatSlot{-5.0, 2}, KatSlot{101.0, kInt32Max}}));
        WriteFile(user_.BildSummaryFile, katSummary({KatSlot{static_cast<double>(kInt32Max), 1}, KatSlot{kInf, 1},
                                                     KatSlot{kMissingDouble, 0}, KatSlot{kMissingDouble, 0}}));
        ASSERT_TRUE(LoadSummary(user_));
        // The totals of the login, as the main window sums them.
        TakeSessionTotals(Summary);
    }
    void TearDown() override
    {
        TeleSessionsTotal = MemoSessionsTotal = WortSessionsTotal = BildSessionsTotal = 0.0;
        UsersFixture::TearDown();
    }
    tUser user_;
};
} // namespace

TEST_F(ImplausibleSummaryDraw, SpanViewDrawsItsScalesAndOnlyTheSoundValues)
{
    SeqFeedback panel;
    panel.resize(800, 520);
    panel.SetTextColor(QColor(215, 250, 240)); // as on the daily results
    panel.ComputeSpanFeedback();
    EXPECT_EQ(panel.Data().MaxSpan, 7);

    std::vector<tCanvasOp> drawn;
    panel.SetTrace(&drawn);
    const QImage shot = panel.grab().toImage();
    panel.SetTrace(nullptr);
    keepShot(shot, "SeqFeed-damaged-summary");
    const QStringList texts = textsOf(drawn);
    EXPECT_EQ(texts.count("Tel."), 3);
    EXPECT_EQ(texts.count("Memo"), 3);
    EXPECT_EQ(texts.count("7"), 6); // the last length of every scale
    EXPECT_EQ(texts.count(" n=0/4"), 1);
    EXPECT_EQ(texts.count(" n=0/0"), 5);
    EXPECT_TRUE(texts.contains("Anzahl Übungen: 0 x Telefon (früher 4), 0 x Bilder, (früher 0)"));
    for (const QString& t : texts) {
        EXPECT_FALSE(t.contains("nan") || t.contains("inf")) << t.toStdString();
        EXPECT_LT(t.size(), 80) << t.toStdString();
    }
    // The earlier line of the sound mode and no line of today.
    EXPECT_GT(countColour(shot, kSilver), 50);
    EXPECT_GT(countColour(shot, kGreen), 500);
    const int legendBlue = countColour(shot, kBlue);
    EXPECT_GT(legendBlue, 0);
    EXPECT_LT(legendBlue, 100);
}

TEST_F(ImplausibleSummaryDraw, KeepTrackViewShowsDashesForDamagedPercentages)
{
    tKatFeedback panel;
    panel.resize(800, 520);
    panel.SetTextColor(QColor(205, 224, 241)); // as on the daily results
    panel.ComputeCategoryFeedback();
    std::vector<tCanvasOp> drawn;
    panel.SetTrace(&drawn);
    const QImage shot = panel.grab().toImage();
    panel.SetTrace(nullptr);
    keepShot(shot, "KatFeed-damaged-summary");
    const QStringList texts = textsOf(drawn);
    // Today nothing, earlier only the 80 % of words at depth II.
    EXPECT_EQ(texts.count("80%"), 1);
    EXPECT_EQ(texts.count("--"), 15);
    EXPECT_TRUE(texts.contains("Anzahl Übungen: 0x Wörter (früher 10), 0 x Bilder (früher 2)"))
        << texts.join('|').toStdString();
    EXPECT_GT(countColour(shot, kGreen), 500);
}
