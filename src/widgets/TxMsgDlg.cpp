/*
 * Builds a modal message window with a heading, a text box and a row of buttons, and fits it to
 * the screen. The constructor splits the text into lines, creates the whole button table and hides
 * what the button set leaves out. placeButtons then measures the filled box and the visible
 * buttons, so it has to run last. ShowXMsgWindow creates one window per message and returns its
 * modal result. InstallWindowMessageHandlers connects this to the core's message hooks.
 */
#include "widgets/TxMsgDlg.h"

#include "core/Messages.h"
#include "widgets/DesignColors.h"
#include "widgets/DesignFonts.h"
#include "widgets/Scaling.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/tViewMemo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {
constexpr int kDesignWidth = 660;
constexpr int kTopHeight = 41;
// Room between a wrapped message and the window's sides.
constexpr int kWrapMargin = 20;
constexpr int kBottomHeight = 55;
constexpr int kButtonTop = 8;
constexpr int kButtonHeight = 33;
constexpr int kMaxSplitSteps = 1000000;
constexpr int kFace = 0xF0FAD7;  // red 215, green 250, blue 240

struct ButtonSpec {
    const char* caption;
    int result;
    int bit;
};
// A row's position is also its index in buttons_, so the order must agree with the bn constants.
// The bit is separate: help uses bit 10, as bit 7 asks for all buttons.
constexpr ButtonSpec kButtons[TxMsgDlg::ButtonCount] = {
    {"&Ja", mrYes, 0},          {"&Nein", mrNo, 1},       {"OK", mrOk, 2},
    {"Abbrechen", mrCancel, 3}, {"&Hilfe", 0, 10},        {"Abbruch", mrAbort, 4},
    {"&Wiederholen", mrRetry, 5}, {"&Ignorieren", mrIgnore, 6}};
} // namespace

QString TxMsgDlg::HeadingFor(int kind)
{
    switch (kind) {
    case 0: return "  Achtung:";
    case 1: return "  Fehlermeldung: ";
    case 2: return "  Hinweis:";
    case 3: return "  Bitte bestätigen Sie: ";
    default: return QString();
    }
}

QStringList TxMsgDlg::SplitMessage(const QString& text)
{
    // Empty text stays one empty line, without the blank line put before other messages.
    if (text.isEmpty())
        return {text};
    // The list starts with an empty line, so "a", line feed, carriage return, "b" gives three
    // lines: blank, "a" and "b".
    QStringList lines{QString()};
    QString line;
    int steps = 0;
    for (int i = 0; i < text.size() && steps < kMaxSplitSteps; ++i, ++steps) {
        QChar c = text[i];
        // Only a line feed followed directly by a carriage return ends a line; a line feed on its
        // own is dropped.
        if (c == '\n') {
            if (i + 1 < text.size() && text[i + 1] == '\r') {
                lines << line;
                line.clear();
                ++i;
            }
            continue;
        }
        line += c;
    }
    lines << line;
    return lines;
}

TxMsgDlg::TxMsgDlg(const QString& text, int kind, int buttonSet, int screenWidth, int screenHeight)
{
    // Created per message, after the screen scaling: not one of the scaled forms.
    UnregisterForm(this);
    setWindowTitle(QString());
    SetColor(QColor(0, 128, 64));
    const QColor memoColor(82, 191, 160);

    top_ = new TPanel(this);
    top_->SetColor(ColorFromNumber(kFace));
    // On a large screen the message grows with the program's fonts.
    top_->setFont(DesignFont("Comic Sans MS", ScaleForDialogs(24), true));
    top_->SetCaption(HeadingFor(kind));
    top_->SetHeavyCaption(true);

    memo_ = new tViewMemo(this);
    memo_->SetColors(memoColor, Qt::white);
    memo_->setFont(DesignFont("Comic Sans MS", ScaleForDialogs(21), true));
    memo_->SetLineAlignment(Qt::AlignHCenter);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (const QString& line : SplitMessage(text))
        memo_->AddLine(line);

    bottom_ = new TPanel(this);
    bottom_->SetColor(memoColor);

    bool all = (buttonSet >> 7) & 1;
    int shown = 0;
    for (int b = 0; b < ButtonCount; ++b) {
        auto* button = new TButton(kButtons[b].caption, bottom_);
        button->SetFaceColor(ColorFromNumber(kFace));
        button->setFont(DesignFont("Arial", ScaleForDialogs(13), true));
        button->SetModalResult(kButtons[b].result);
        bool visible = all || ((buttonSet >> kButtons[b].bit) & 1);
        button->setVisible(visible);
        shown += visible ? 1 : 0;
        buttons_[b] = button;
    }
    // With no button bit set, OK is shown, so the window can be answered and placeButtons has a
    // button to divide by.
    if (shown == 0)
        buttons_[bnOK]->setVisible(true);
    // The window is not on screen yet, so isVisible() would be false for every button; isVisibleTo
    // asks whether it will show with the window.
    SetDefaultButton(buttons_[bnYes]->isVisibleTo(this) ? buttons_[bnYes] : buttons_[bnOK]);
    SetCancelButton(buttons_[bnNo]->isVisibleTo(this) ? buttons_[bnNo] : buttons_[bnCancel]);

    placeButtons(screenWidth, screenHeight);
}

QList<TButton*> TxMsgDlg::ShownButtons() const
{
    QList<TButton*> out;
    for (TButton* b : buttons_)
        if (b->isVisibleTo(this))
            out << b;
    return out;
}

void TxMsgDlg::placeButtons(int screenWidth, int screenHeight)
{
    QFontMetrics fm(memo_->font());
    int maxWidth = 0;
    const QStringList lines = memo_->Lines();
    for (const QString& line : lines)
        maxWidth = std::max(maxWidth, fm.horizontalAdvance(line));
    const int lineHeight = fm.height() + 3;
    // The scaled 200 covers the heading, the button row and free space around the text.
    int height = lineHeight * std::max<int>(1, lines.size()) + ScaleForDialogs(200);

    const int n = static_cast<int>(ShownButtons().size());
    const int slot132 = ScaleForDialogs(132), slot130 = ScaleForDialogs(130);
    int width = ScaleForDialogs(kDesignWidth);
    if (maxWidth > 0) {
        auto a = static_cast<std::uint16_t>(maxWidth);
        auto b = static_cast<std::uint16_t>(n * slot132);
        width = std::max(a, b) + ScaleForDialogs(250);
        if (n * slot132 > width - 10)
            width = n * slot130;
    }

    // A message wider than the screen wraps its lines inside a window that
    // leaves a margin of the screen free, with room between text and edge.
    const int widest = screenWidth - 2 * std::max(10, screenWidth / 20);
    // Wraps only when the text itself is too wide, not when many buttons made the window wide. On
    // a screen 800 wide the limit is 800 - 2 * 40 = 720; unscaled, a text of 500 with one button
    // needs 750 and wraps.
    if (width > widest && maxWidth + ScaleForDialogs(250) > widest) {
        width = widest;
        memo_->document()->setDocumentMargin(ScaleForDialogs(kWrapMargin));
        // Measured on a copy: the box's own document is laid out to the
        // width its box has now, before the window is shown.
        std::unique_ptr<QTextDocument> probe(memo_->document()->clone());
        probe->setDefaultFont(memo_->font());
        // The frame takes room on both sides, so the text is measured at the width left inside it.
        probe->setTextWidth(width - 2 * memo_->frameWidth());
        // The measured height already contains the document margins, so one margin is taken back
        // from the allowance.
        height =
            static_cast<int>(std::ceil(probe->size().height())) + ScaleForDialogs(200) - ScaleForDialogs(kWrapMargin);
    }

    int left = 0, top = 0;
    if (width < screenWidth)
        left = (screenWidth - width) / 2;
    else
        width = screenWidth;
    // A window that would be too high is cut to the screen; the text box then scrolls.
    if (height < screenHeight)
        top = (screenHeight - height) / 2;
    else
        height = screenHeight;
    setGeometry(left, top, width, height);

    const int topHeight = ScaleForDialogs(kTopHeight), bottomHeight = ScaleForDialogs(kBottomHeight);
    top_->setGeometry(0, 0, width, topHeight);
    memo_->setGeometry(0, topHeight, width, height - topHeight - bottomHeight);
    bottom_->setGeometry(0, height - bottomHeight, width, bottomHeight);

    // Each button is centred in an equal slot, with 30 pixels free at both ends. Unscaled, a width
    // of 660 and two buttons give slots of 300, buttons 150 wide and gaps of 75, so they start at
    // 105 and 405.
    const int slot = (bottom_->width() - 60) / n;
    int w = static_cast<unsigned>(slot) / 2u;
    // The limits win over the slot, so with many buttons the gap can turn negative.
    w = std::clamp(w, slot130, ScaleForDialogs(200));
    const int g = (slot - w) / 2;
    int k = 0;
    for (TButton* b : buttons_) {
        if (!b->isVisibleTo(this))
            continue;
        b->setGeometry((2 * g + w) * k + g + 30, ScaleForDialogs(kButtonTop), w, ScaleForDialogs(kButtonHeight));
        ++k;
    }
}

bool TxMsgDlg::FormKeyDown(QKeyEvent* event)
{
    // Taken before the cancel button sees it, so Escape yields mrCancel even in a window that
    // offers only yes and no.
    if (event->key() == Qt::Key_Escape) {
        done(mrCancel);
        return true;
    }
    return false;
}

int ShowXMsgWindow(const std::string& text, int kind, int buttons)
{
    // This size stands when Qt reports no primary screen.
    QSize screen(800, 600);
    if (QScreen* s = QGuiApplication::primaryScreen())
        screen = s->size();
    TxMsgDlg dlg(QString::fromStdString(text), kind, buttons, screen.width(), screen.height());
    return dlg.ShowModal();
}

void InstallWindowMessageHandlers()
{
    // The handler's fourth argument is ignored.
    SetXMsgHandler([](const std::string& text, int kind, int buttons, int) {
        return ShowXMsgWindow(text, kind, buttons);
    });
    // Plain messages without a result use Qt's own message box, on top of the active window.
    SetShowMessageHandler([](const std::string& text) {
        QMessageBox::information(QApplication::activeWindow(), QStringLiteral("Quorvel"), QString::fromStdString(text));
    });
}
