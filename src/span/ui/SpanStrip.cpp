/*
 * Builds the bottom controls of a span window in design coordinates and returns pointers to them.
 * Help and Cancel are placed within the status panel, Start on the form itself. No click handlers
 * are connected here, so the window does that through the returned struct.
 */
#include "span/ui/SpanStrip.h"

#include "widgets/Align.h"
#include "widgets/DesignColors.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/StatusStrip.h"
#include "widgets/TButton.h"
#include "widgets/TForm.h"
#include "widgets/TPanel.h"

#include <QColor>

namespace {
constexpr int kStartWidth = 600;
constexpr int kStartHeight = 120;
constexpr int kButtonWidth = 130;
constexpr int kButtonHeight = 30;
constexpr int kButtonInset = 50;
}

tSpanStrip MakeSpanStrip(TForm* form, const char* startCaption)
{
    tSpanStrip strip{};
    strip.Status = MakeStatusStrip(form);
    strip.Status->setObjectName("StatusPanel");
    strip.Status->setFont(DesignFont("Comic Sans MS", 19));
    strip.Status->SetFontColor(Qt::white);
    // Half of the height left over goes above the buttons, which centres them in the panel.
    const int buttonTop = (design::StatusHeight - kButtonHeight) / 2;
    strip.Help = new TButton(strip.Status, "&Hilfe", kButtonInset, buttonTop, kButtonWidth, kButtonHeight);
    strip.Help->setObjectName("HelpBtn");
    strip.Cancel = new TButton(strip.Status, "&Abbruch", design::Width - kButtonWidth - kButtonInset, buttonTop,
                               kButtonWidth, kButtonHeight);
    // The object name differs from the field name, so a lookup by name has to ask for OKBtn.
    strip.Cancel->setObjectName("OKBtn");
    for (TButton* b : {strip.Help, strip.Cancel}) {
        b->SetFaceColor(ColorFromNumber(design::ButtonFaceColor));
        b->setFont(DesignFont("Arial", 13, true));
    }
    form->SetCancelButton(strip.Cancel);

    // Counted up from the bottom edge: status panel, a gap of a sixtieth of the design height,
    // then the button. A height of 600 would give a gap of 10.
    const int startTop = design::Height - design::StatusHeight - kStartHeight - design::Height / 60;
    strip.Start =
        new TButton(form, startCaption, (design::Width - kStartWidth) / 2, startTop, kStartWidth, kStartHeight);
    strip.Start->setObjectName("StartPanel");
    strip.Start->setFont(DesignFont("Arial", 32, true));
    return strip;
}
