/*
 * Fills the first introduction's memo once, at construction, with fixed text; buttons, keys and
 * focus are left to TKatIntroForm.
 */
#include "keeptrack/ui/TBmpErklaerDlg.h"

#include "core/Messages.h"
#include "widgets/tViewMemo.h"

// mrCancel makes "&Zurück" end this dialog with the same result as Esc.
TBmpErklaerDlg::TBmpErklaerDlg(QWidget* parent)
    : TKatIntroForm("Quorvel: Einleitung", "BmpErklaerDlg", mrCancel, parent)
{
    setObjectName("BmpErklaerDlg");
    CreateMemo(20, 30, 760, 500, 24, true, Qt::AlignHCenter);
    for (const char* line :
         {"Die Festnahme des Täters steht bevor!", "", "Sie erhalten per Fax verschiedene Bilder,",
          "die Hinweise für den Zugriff enthalten.", "", "Leider erhalten Sie ständig neue Informationen.", "",
          "Nur die letzten Meldungen sind entscheidend.", "", "Merken Sie sich daher stets die aktuellsten ",
          "Meldungen.", "", "Eins der letzten vier Faxbilder ermöglicht den Zugriff!"})
        Memo1->AddLine(QString::fromUtf8(line));
}
