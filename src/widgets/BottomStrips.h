#pragma once
// The two strips at the bottom of the results windows: the status strip with
// the window's buttons and, above it, a strip holding a choice of views or
// periods. Both keep their heights when the window grows; the choice stays
// centred.
#include <QStringList>

class QWidget;
class TButton;
class TPanel;
class TRadioGroup;

constexpr int kStripButtonWidth = 200;
// The gap between two buttons of the status strip at design size.
constexpr int kStripButtonGap = 50;

struct tBottomStrips {
    TPanel* Choice;
    TRadioGroup* Group;
    TPanel* Status;
};

// Creates the choice strip of the given height, its radio group (640 wide,
// centred, white bold items in columns, the index chosen) and the status
// strip below it, at the bottom of the design-sized window.
tBottomStrips MakeBottomStrips(QWidget* window, int choiceHeight, int columns, const QStringList& items, int index);
// A button of the status strip: 200 x 30, centred in the strip's height,
// bold Arial 13 on the window's button colour; placed later.
TButton* MakeStripButton(TPanel* status, const QString& caption);
// Keeps both strips at the bottom of the window in their (scaled) heights
// and the choice centred; gives the top of the choice strip, where the
// window's content ends.
int PlaceBottomStrips(QWidget* window, const tBottomStrips& strips);
