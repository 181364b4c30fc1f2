#include "widgets/PrintDialog.h"

#include "core/Messages.h"
#include "widgets/Scaling.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

std::unique_ptr<QPrintDialog> MakePrintDialog(QPrinter& printer, QWidget* parent)
{
    auto dialog = std::make_unique<QPrintDialog>(&printer, parent);
    FitDialogToScreen(*dialog);
    return dialog;
}

bool RunPrintDialog(QPrinter& printer, QWidget* parent, const PrintDialogHook& hook)
{
    if (hook)
        return hook(printer);
    return MakePrintDialog(printer, parent)->exec() == QDialog::Accepted;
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
