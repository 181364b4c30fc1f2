/*
 * Leads from the print question to an open painter. A hook, when set, gives the answer; otherwise
 * a dialog is built, fitted and run modally. Only after a yes is the page turned and the painter
 * opened.
 */
#include "widgets/PrintDialog.h"

#include "core/Messages.h"
#include "widgets/Scaling.h"

#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {
// The print dialog lists the printers only as it is shown: sized before,
// it cut the printer's name. It is fitted again once the list is there.
class FitWhenShown : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QDialog*>(watched))
                FitDialogToScreen(*dialog);
        // The event is only watched: false lets the dialog still handle its own show.
        return false;
    }
};
} // namespace

std::unique_ptr<QPrintDialog> MakePrintDialog(QPrinter& printer, QWidget* parent)
{
    auto dialog = std::make_unique<QPrintDialog>(&printer, parent);
    // With this policy a box's size hint follows its entries, so the later fit makes room for long
    // printer names.
    for (QComboBox* box : dialog->findChildren<QComboBox*>())
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The dialog owns the filter, which goes when the dialog does.
    dialog->installEventFilter(new FitWhenShown(dialog.get()));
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
    // Set after the dialog, so that it replaces an orientation chosen there, and before begin, so
    // that it holds from the first page.
    printer.setPageOrientation(QPageLayout::Landscape);
    if (painter.begin(&printer))
        return true;
    ShowMessage("Fehler: Der Drucker kann nicht verwendet werden.");
    return false;
}
