/*
 * Shows a detective's results over time in two charts, one above the other, and prints both on one
 * page. FillData gets the records through the cache and points records_ at them, or at an empty
 * set that carries the error. showCharts turns records_ into lines for the chosen area and period,
 * and runs again when either changes, without reading files. The charts keep what they were last
 * given, and printing copies from them, not from the records, so a change of area or period has to
 * pass through showCharts before it reaches the paper.
 */
#include "results/progress/ui/TVerlaufDlg.h"

#include "widgets/DesignColors.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/HelpTopic.h"
#include "widgets/PrintHeader.h"
#include "widgets/QtStrings.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TRadioGroup.h"
#include "core/DateTime.h"
#include "core/Globals.h"
#include "results/progress/ui/ProgressChart.h"
#include "users/Session.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {
constexpr int kGroupPanelHeight = 40;
constexpr int kNoteHeight = 18;

// Modes count from 1, so mode 1 is entry 0 here and in kModeNames; both need an entry for each
// mode up to kModeCount. The first colour also serves the single line of the keep-track charts.
const QColor kModeColors[] = {QColor(255, 200, 60), QColor(110, 220, 120), QColor(240, 110, 110)};
const char* const kModeNames[] = {"Hören", "Sehen", "Hören und Sehen"};
// Indexed by the value of ProgressPeriod, so the order must match the enum and the strips made in
// the constructor.
const char* const kPeriodNames[] = {"4 Wochen", "3 Monate", "12 Monate", "alles"};

// What a point of the charts stands for, in one line under them.
const char* const kKatMeaning = "Jede beendete Serie zählt einmal; ein Tag zeigt die richtigen Antworten aller Stufen "
                                "in Prozent seiner Fragen.";
const char* const kSpanMeaning = "Jede beendete Serie zählt einmal; ein Tag zeigt das Mittel der sicheren Längen "
                                 "seiner Serien.";

// A scale of whole span lengths around the values, at least four wide,
// within the exercise's lengths.
void spanScale(const std::vector<tChartLine>& lines, int lo, int hi, double& low, double& high)
{
    double mn = 1e9, mx = -1e9;
    for (const tChartLine& l : lines)
        for (const tProgressPoint& p : l.Points) {
            mn = std::min(mn, p.Value);
            mx = std::max(mx, p.Value);
        }
    // The start values are still crossed only when no line has a point. The scale then begins at
    // lo and is at most six wide.
    if (mn > mx) {
        low = lo;
        high = std::min(hi, lo + 6);
        return;
    }
    // One length of room is left on either side, so the axis may begin one below lo. With lo 3 and
    // hi 12, values from 5.2 to 6.1 give 4 to 8.
    low = std::max<double>(lo - 1, std::floor(mn) - 1);
    high = std::min<double>(hi, std::ceil(mx) + 1);
    if (high - low < 4)
        high = std::min<double>(hi, low + 4);
    // Still too narrow means that hi stopped the widening, so the scale grows downwards. With lo 3
    // and hi 12, a lone value of 11.5 gives 10 to 12, and low drops to 8.
    if (high - low < 4)
        low = high - 4;
}
} // namespace

TVerlaufDlg::TVerlaufDlg(QWidget* parent)
    : TStripForm(parent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName("VerlaufDlg");
    setWindowTitle("Verlauf");
    QFont formFont("MS Sans Serif");
    formFont.setPointSize(8);
    setFont(formFont);
    SetColor(design::WindowColor);

    const int chartsHeight = design::Height - design::StatusHeight - kGroupPanelHeight - kNoteHeight;
    upper_ = new ProgressChart(this);
    upper_->setGeometry(0, 0, design::Width, chartsHeight / 2);
    lower_ = new ProgressChart(this);
    lower_->setGeometry(0, chartsHeight / 2, design::Width, chartsHeight - chartsHeight / 2);
    notePanel_ = new TPanel(this, 0, chartsHeight, design::Width, kNoteHeight, design::WindowColor);
    notePanel_->setFont(DesignFont("Arial", 11));
    notePanel_->SetFontColor(QColor(255, 200, 60));

    // The position of a strip is cast to ProgressPeriod and back, so these labels must stay in the
    // order of the enum.
    MakeStrips(kGroupPanelHeight, 4, {"4 Wochen", "3 Monate", "12 Monate", "alles"},
               static_cast<int>(ProgressPeriod::Months3));
    // A negative index means that no strip is chosen; the charts then stay as they are.
    connect(Choice(), &TRadioGroup::itemIndexChanged, this, [this](int index) {
        if (index >= 0)
            showCharts();
    });

    printBtn_ = AddStripButton("&Drucken");
    helpBtn_ = AddStripButton("&Hilfe");
    okBtn_ = AddStripButton("&Zurück");
    okBtn_->SetModalResult(1);
    SetDefaultButton(okBtn_);
    connect(printBtn_, &QPushButton::clicked, this, [this] { PrintBtnClick(); });
    connect(helpBtn_, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
    ArrangeControls();
}

// Defined here because the header only declares QPrinter, and unique_ptr needs the complete type
// to delete it.
TVerlaufDlg::~TVerlaufDlg() = default;

// The charts share the room above the note and the strips.
void TVerlaufDlg::ArrangeContent(int height)
{
    const int w = width();
    // The note keeps its height and moves to the bottom first, since the charts are measured from
    // its new top edge. The lower chart takes the odd pixel: 401 is split into 200 and 201.
    notePanel_->setGeometry(0, height - notePanel_->height(), w, notePanel_->height());
    const int charts = notePanel_->y();
    upper_->setGeometry(0, 0, w, charts / 2);
    lower_->setGeometry(0, charts / 2, w, charts - charts / 2);

    // The buttons in a row, centred, with the daily results' gap between
    // them.
    const int bw = helpBtn_->width();
    const int x0 = w / 2 - bw / 2;
    // The gap grows with the real button width. Multiplying before dividing keeps the integer
    // division from losing more than a fraction of a pixel.
    const int gap = kStripButtonGap * bw / kStripButtonWidth;
    printBtn_->move(x0 - gap - bw, printBtn_->y());
    helpBtn_->move(x0, helpBtn_->y());
    okBtn_->move(x0 + bw + gap, okBtn_->y());
}

void TVerlaufDlg::SetArea(int area)
{
    // Values other than 1 become 0, so the rest of the window only has to test for 1.
    area_ = area == 1 ? 1 : 0;
    showCharts();
}

void TVerlaufDlg::SetPeriod(ProgressPeriod period)
{
    Choice()->SetItemIndex(static_cast<int>(period));
    // Called directly as well, so the refill does not depend on the strip group sending its
    // signal.
    showCharts();
}

ProgressPeriod TVerlaufDlg::Period() const
{
    const int i = Choice()->ItemIndex();
    // An index outside 0 to 3, such as -1 for no choice, falls back to three months, which also
    // keeps the lookup in kPeriodNames within range.
    return i >= 0 && i <= 3 ? static_cast<ProgressPeriod>(i) : ProgressPeriod::Months3;
}

void TVerlaufDlg::FormShow()
{
    ArrangeControls();
    FillData();
}

void TVerlaufDlg::FillData()
{
    try {
        static const tUser kNobody;
        // records_ points into the cache, not at a copy, so it is set anew after each Read.
        // Without a current user an empty one is passed.
        records_ = &cache_.Read(CurrentUser ? *CurrentUser : kNobody, DataDir, SessionResults.get(), Today());
    } catch (const std::exception& e) {
        // Starting from an empty set drops the error of an earlier attempt. The charts then have
        // no points, and the note shows the reason.
        failed_ = {};
        failed_.Problems.push_back(e.what());
        records_ = &failed_;
    }
    showCharts();
}

// A file that could not be read is told first; otherwise what is counted.
void TVerlaufDlg::showNote()
{
    QString note;
    if (!records_->Problems.empty()) {
        note = "Nicht alle gespeicherten Ergebnisse sind lesbar: " + ToQ(records_->Problems.front());
        // Only the first problem is spelled out; three problems give its text and "(und 2
        // weitere)".
        if (records_->Problems.size() > 1)
            note += QString(" (und %1 weitere)").arg(records_->Problems.size() - 1);
    } else {
        note = area_ == 1 ? kSpanMeaning : kKatMeaning;
    }
    notePanel_->SetCaption(note);
}

void TVerlaufDlg::showCharts()
{
    showNote();
    // Up to the last series, also one dated after today.
    const tProgressDays days = ProgressDays(*records_, area_, Period(), Today());
    const double from = days.From;
    const double to = days.To;

    auto fill = [&](ProgressChart* chart, const QString& title, auto lineOf, int lo, int hi, const char* unit) {
        std::vector<tChartLine> lines;
        std::vector<tNamedLine> named;
        for (int mode = 1; mode <= kModeCount; ++mode)
            lines.push_back({kModeNames[mode - 1], kModeColors[mode - 1], lineOf(mode)});
        // named holds pointers into lines, so it is filled only after the last push_back, which
        // could still have moved the elements.
        for (const tChartLine& l : lines)
            named.push_back({FromQ(l.Name), &l.Points});
        double low = 0, high = 0;
        spanScale(lines, lo, hi, low, high);
        chart->SetTitle(title);
        chart->SetSummary(ToQ(ProgressSummary(named, unit, 1, to)));
        chart->SetDays(from, to);
        chart->SetScale(low, high, unit);
        chart->SetLines(std::move(lines));
    };
    // The single line has no name, which keeps it out of the chart's legend. The scale is fixed at
    // 0 to 100, so both charts can be compared by eye.
    auto fillKat = [&](ProgressChart* chart, const QString& title, tProgressLine line) {
        std::vector<tChartLine> lines{{QString(), kModeColors[0], std::move(line)}};
        chart->SetTitle(title);
        // A change of a rate is a difference of points.
        chart->SetSummary(ToQ(ProgressSummary({{"", &lines[0].Points}}, kPercentPoints, 0, to)));
        chart->SetDays(from, to);
        chart->SetScale(0, 100, "%");
        chart->SetLines(std::move(lines));
    };

    if (area_ == 1) {
        fill(
            upper_, "Telefonvermittler – sichere Länge (Ziffern)",
            [&](int mode) { return TeleProgress(records_->Tele, mode, from, to); }, kTeleMinLen, kTeleMaxLen,
            "Ziffern");
        fill(
            lower_, "Memo-Protokoll – sichere Länge (Elemente)",
            [&](int mode) { return MemoProgress(records_->Memo, mode, from, to); }, kMemoMinLen, kMemoMaxLen,
            "Elemente");
    } else {
        fillKat(upper_, "Wort-Fahndung – richtige Antworten (alle Stufen)", KatProgressOf(records_->Wort, from, to));
        fillKat(lower_, "Bild-Fahndung – richtige Antworten (alle Stufen)", KatProgressOf(records_->Bild, from, to));
    }
}

QString TVerlaufDlg::printHeading() const
{
    const QString who = ToQ(CurrentUser ? CurrentUser->Name : CurrentUserName);
    const QString area = area_ == 1 ? "Telefonvermittler und Memo-Protokoll" : "Wort-Fahndung und Bild-Fahndung";
    QString text =
        "Verlauf: " + area + " – Detektiv: " + who + " – Zeitraum: " + kPeriodNames[static_cast<int>(Period())];
    // Both charts are given the same days, so the upper one speaks for both. Its last day is 0
    // until showCharts has run, and the dates are then left out.
    if (upper_->LastDay() > 0)
        text += " (" + ToQ(ProgressDate(upper_->FirstDay())) + " bis " + ToQ(ProgressDate(upper_->LastDay())) + ")";
    return text + " – gedruckt am " + ToQ(ProgressDate(std::floor(Today())));
}

void TVerlaufDlg::HelpBtnClick()
{
    ShowHelpTopic("verlauf");
}

void TVerlaufDlg::PrintBtnClick()
{
    QPrinter& printer = *printer_;
    QPainter p;
    if (!BeginPrint(p, printer))
        return;
    const int w = printer.width();
    const int h = printer.height();
    DrawPrintHeader(p, w, true, CurrentUser ? CurrentUser->Name : CurrentUserName);
    // The window, the detective, the exercises and the period under the
    // program's header line.
    QFont heading("Arial");
    heading.setPointSize(12);
    p.setFont(heading);
    p.setPen(Qt::black);
    const QFontMetrics hm = p.fontMetrics();
    p.drawText(QRect(0, h / 16, w, hm.height() * 2), Qt::AlignHCenter | Qt::AlignTop, printHeading());
    const int left = w / 16;
    const int right = 15 * w / 16;
    const int top = h / 8;
    const int bottom = h - h / 16;
    // For a height of 4800 the charts share 600 to 4500, so half is 1950. Each is drawn 1830 high,
    // and the second starts at 2550, which leaves 120 between them.
    const int half = (bottom - top) / 2;
    // Paper gets a white background and black text; lines keep their colours.
    for (ProgressChart* chart : {upper_, lower_}) {
        const QColor text = Qt::black;
        // A separate chart that is never shown takes the paper's colours, so the one on the screen
        // keeps its own. Its text sizes follow the height of the rectangle in printer pixels.
        ProgressChart paper;
        paper.SetTitle(chart->Title());
        paper.SetSummary(chart->Summary());
        paper.SetDays(chart->FirstDay(), chart->LastDay());
        paper.SetScale(chart->ScaleLow(), chart->ScaleHigh(), chart->Unit());
        std::vector<tChartLine> lines = chart->Lines();
        // Dividing the brightness by 1.7 lets the light screen colours stand out on white: the
        // yellow falls from 255 to about 150.
        for (tChartLine& l : lines)
            l.Color = l.Color.darker(170);
        paper.SetLines(std::move(lines));
        paper.SetColors(Qt::white, text);
        const int y = chart == upper_ ? top : top + half;
        paper.Draw(p, QRect(left, y, right - left, half - h / 40));
    }
    // Ending the painter completes the print job before waiting events are handled and before the
    // printer can be used again.
    p.end();
    QApplication::processEvents();
}
