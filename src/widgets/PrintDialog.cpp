#include "widgets/PrintDialog.h"

#include "core/Messages.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

bool RunPrintDialog(QPrinter& printer, QWidget* parent, const PrintDialogHook& hook)
{
    if (hook)
        return hook(printer);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool BeginLandscapePrint(QPainter& painter, QPrinter& printer, QWidget* parent, const PrintDialogHook& hook)
{
    if (!RunPrintDialog(printer, parent, hook))
        return false;
    printer.setPageOrientation(QPageLayout::Landscape);
    if (painter.begin(&printer))
        return true;
    ShowMessage("Fehler: Der Drucker kann nicht verwendet werden.");
    return false;
}
