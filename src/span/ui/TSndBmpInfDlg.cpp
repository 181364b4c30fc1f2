/*
 * Shows the introduction to the exercise as centred text above the buttons inherited from the base
 * window. The constructor builds the empty memo, and FormShow writes title and text at each
 * showing.
 */
#include "span/ui/TSndBmpInfDlg.h"

#include "widgets/DesignColors.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/TButton.h"
#include "widgets/tViewMemo.h"

TSndBmpInfDlg::TSndBmpInfDlg(QWidget* parent) : TSpanChoiceDlg(parent)
{
    setObjectName("SndBmpInfDlg");
    SetHelpTopic("SndBmpInfDlg");
    xMemo = new tViewMemo(this);
    xMemo->setObjectName("xMemo");
    xMemo->setGeometry(60, 60, design::Width - 120, 460);
    xMemo->setFont(DesignFont("Comic Sans MS", 24, true));
    xMemo->SetColors(ColorFromNumber(design::WindowColor), Qt::white);
    xMemo->SetLineAlignment(Qt::AlignHCenter);
}

void TSndBmpInfDlg::FormShow()
{
    TSpanChoiceDlg::FormShow();
    setWindowTitle("Quorvel: Einleitung");
    // AddLine adds to what is there, so without this a second showing would repeat the text. The
    // empty strings below are blank lines between paragraphs.
    xMemo->Clear();
    for (const char* line : {"Auf einem Bauernhof üben Musiker ", "für ihre nächstes Konzert.", "",
                             "Eines abends schleicht ein Unbekannter ", "um den Bauernhof.", "",
                             "Sie sind der einzige Zeuge!", "", "Merken Sie sich bitte genau ",
                             "die Reihenfolge der Ereignisse!", "", "Die Aufklärung dieses Falles hängt von Ihnen ab!"})
        xMemo->AddLine(QString::fromUtf8(line));
    // The text needs no input, so the keyboard goes straight to OK.
    OKBtn->setFocus();
}
