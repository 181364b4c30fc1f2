#pragma once
// A results window with the two bottom strips: the status strip for its
// buttons and the choice strip above it. Escape closes it with 0; a resize
// keeps the strips at the bottom and hands the room above them to the
// window's content; printing asks through the print dialog, or through the
// hook tests hand in.
#include "widgets/BottomStrips.h"
#include "widgets/PrintDialog.h"
#include "widgets/TForm.h"

class QPainter;
class QPrinter;

class TStripForm : public TForm {
    Q_OBJECT
public:
    explicit TStripForm(QWidget* parent = nullptr);

    // Answers in place of the print dialog (tests print to a PDF file).
    void SetPrintDialogHook(PrintDialogHook hook) { printDialogHook_ = std::move(hook); }

    TPanel* StatusPanel() const { return strips_.Status; }
    TPanel* ChoiceStrip() const { return strips_.Choice; }
    TRadioGroup* Choice() const { return strips_.Group; }

protected:
    // Creates both strips (see MakeBottomStrips); once, in the constructor.
    void MakeStrips(int choiceHeight, int columns, const QStringList& items, int index);
    TButton* AddStripButton(const QString& caption) { return MakeStripButton(strips_.Status, caption); }
    // Places the strips, then the content in the height above them.
    void ArrangeControls();
    virtual void ArrangeContent(int height) = 0;
    // Asks where and whether to print and opens a landscape page (see
    // BeginLandscapePrint).
    bool BeginPrint(QPainter& painter, QPrinter& printer)
    {
        return BeginLandscapePrint(painter, printer, this, printDialogHook_);
    }

    bool FormKeyDown(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    tBottomStrips strips_{};
    PrintDialogHook printDialogHook_;
};
