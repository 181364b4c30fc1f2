#pragma once
// What the three result graph windows share: the status panel with
// "&Drucken", "&Tipps" and "&Schließen", the placing of these buttons, the
// Escape key and the printed page with its header.
#include "widgets/TForm.h"

#include <functional>

class QPainter;
class QPrinter;
class TButton;
class TPanel;
class tGraphPanel;

class TResultGraphForm : public TForm {
    Q_OBJECT
public:
    explicit TResultGraphForm(QWidget* parent = nullptr);

    // Asks the user for the printer; false when cancelled. The default shows
    // the print dialog; tests install one that prints to a PDF file.
    using PrinterChooser = std::function<bool(QPrinter& printer, QWidget* parent)>;
    void SetPrinterChooser(PrinterChooser chooser) { choosePrinter_ = std::move(chooser); }
    // Shows the tips window for "&Tipps". The tips are another feature's
    // window, so the application hands in how to show them.
    void SetShowTips(std::function<void()> showTips) { showTips_ = std::move(showTips); }

    // "Quorvel " + the detective's name + ", " + date and time now.
    static QString HeaderText();

    TPanel* StatusPanel = nullptr;
    TButton* PrintBtn = nullptr;
    TButton* CommentBtn = nullptr;
    TButton* OKBtn = nullptr;

public slots:
    void PrintBtnClick();
    void CommentBtnClick();

protected:
    // Prints the page on an opened printer (landscape already chosen).
    virtual void PrintPage(QPrinter& printer) = 0;
    // The result of Escape.
    virtual int EscapeResult() const { return 2; }

    void FormShow() override;
    bool FormKeyDown(QKeyEvent* event) override;

    // Header line of the page, centred, 50 printer pixels from the top.
    void PrintHeader(QPainter& painter);
    // Sets up a chart as the result windows show them.
    static void InitChart(tGraphPanel* chart);
    // Height of the client area above the status panel.
    int ChartAreaHeight() const;
    // Reports a printer that cannot be opened.
    static void ReportPrinterError();

private:
    void placeButtons();
    PrinterChooser choosePrinter_;
    std::function<void()> showTips_;
};
