/*
 * Builds the opening story page of the introduction, adding its fixed lines to the memo once in
 * the constructor, so that showing the page again does not append them a second time.
 */
#include "keeptrack/ui/TXErklaerDlg.h"

#include "core/Messages.h"
#include "widgets/tViewMemo.h"

TXErklaerDlg::TXErklaerDlg(QWidget* parent) : TKatIntroForm("Quorvel: Einleitung", "XErklaerDlg", mrCancel, parent)
{
    setObjectName("XErklaerDlg");
    CreateMemo(20, 60, 760, 460, 27, true, Qt::AlignHCenter);
    for (const char* line :
         {"In Ihrer Memo-Detektei gehen alle ", "Fahndungsmeldungen ein.", "",
          "Leider widersprechen sich die Zeugen ständig.", "", "Merken Sie sich stets die aktuellsten Meldungen.", "",
          "Sie werden nach einer der letzten 4 Meldungen ", "befragt!"})
        Memo1->AddLine(QString::fromUtf8(line));
}
