#pragma once
// Asking where and whether to print, as every window that prints does it.
#include <functional>
#include <memory>

class QPainter;
class QPrintDialog;
class QPrinter;
class QWidget;

// Answers in place of the print dialog: true to print on the printer as it
// was set up. Tests hand in one that prints to a PDF file.
using PrintDialogHook = std::function<bool(QPrinter& printer)>;

// The print dialog as it is shown, fitted to the screen.
std::unique_ptr<QPrintDialog> MakePrintDialog(QPrinter& printer, QWidget* parent);

// Shows the print dialog over parent, or asks the hook when one is set;
// false when the user cancelled.
bool RunPrintDialog(QPrinter& printer, QWidget* parent, const PrintDialogHook& hook = {});

// Asks (as RunPrintDialog), turns the page to landscape and opens the
// painter on the printer. False when cancelled, or when the printer cannot
// be used: then "Fehler: Der Drucker kann nicht verwendet werden." is shown.
bool BeginLandscapePrint(QPainter& painter, QPrinter& printer, QWidget* parent, const PrintDialogHook& hook = {});
