/*
 * Fills the common dialog frame with an instruction text and keeps the keyboard focus on the
 * button that goes on. FormShow gives that button the focus at the start, and an event filter on
 * the memo sends it back when the memo receives it, for example after a click.
 */
#include "span/ui/TTeleInfoDlg.h"

#include "widgets/DesignColors.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/TButton.h"
#include "widgets/tViewMemo.h"

#include <QEvent>

TTeleInfoDlg::TTeleInfoDlg(QWidget* parent) : TSpanChoiceDlg(parent)
{
    setObjectName("TeleInfoDlg");
    setWindowTitle(" ");
    SetHelpTopic("TeleInfoDlg");
    Memo1 = new tViewMemo(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(60, 60, design::Width - 120, 460);
    Memo1->setFont(DesignFont("Comic Sans MS", 24, true));
    Memo1->SetColors(ColorFromNumber(design::WindowColor), Qt::white);
    Memo1->SetLineAlignment(Qt::AlignHCenter);
    for (const char* line :
         {"In dieser Aufgabe erhalten Sie ", "Rufnummern über eine Auskunft.", "", "Sie stellen die Verbindung zu den",
          "Mitarbeitern des Detektivs her.", "", "Rufnummern bitte merken + wählen!", "",
          "Die Länge der Rufnummern wächst,", "wenn Sie richtig wählen!", "", ""})
        Memo1->AddLine(QString::fromUtf8(line));
    // The text is only to be read: the focus goes on to "&Weiter".
    Memo1->installEventFilter(this);
}

void TTeleInfoDlg::FormShow()
{
    // The base version clears the strip's caption and places the buttons for the current width.
    TSpanChoiceDlg::FormShow();
    OKBtn->setFocus();
}

bool TTeleInfoDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Memo1 && event->type() == QEvent::FocusIn)
        OKBtn->setFocus();
    // The event is not consumed here: after moving the focus, the base class still decides on it.
    return TSpanChoiceDlg::eventFilter(watched, event);
}
