#pragma once
// The tips window: praise or advice for the work area just practised,
// chosen from the result of its last series in this run.
#include "widgets/TForm.h"

#include <functional>
#include <string>

class TViewRichEdit;
class TButton;
class TPanel;
class TRadioGroup;

class TSingleTipDlg : public TForm {
    Q_OBJECT
public:
    explicit TSingleTipDlg(QWidget* parent = nullptr);

    // 1 word, 2 picture keep-track, 3 telephone, 4 sequence; set by each
    // exercise chain. The tip numbers are read from TipNumbers.
    void SetWorkArea(int area) { WorkArea = area; }
    int GetWorkArea() const { return WorkArea; }

    // Adds an empty line, then the line with the detective's name for #,
    // in plain style.
    void AddTipLine(const QString& line);
    void AddEmptyLine();

    // The file-open dialog of the test button; tests install a chooser that
    // returns a path (empty when cancelled).
    using FileChooser = std::function<QString(QWidget* parent)>;
    void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

    TPanel* pn_Top = nullptr;
    TViewRichEdit* RichEdit = nullptr;
    TPanel* StatusPanel = nullptr;
    TRadioGroup* XGroup = nullptr;
    TButton* OKBtn = nullptr;
    TButton* testBtn = nullptr;

    // Result value per work area [1..4] of the last showing.
    double ResultValues[5] = {};

public slots:
    void XGroupClick(int index);
    void testBtnClick();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent* event) override;

private:
    void ShowTip(int area);
    void LoadTipFile(const std::string& fileName);
    void ClearTip();
    void appendLine(const QString& text);
    QString detectiveName() const;

    int WorkArea = 0;
    int lines_ = 0;
    FileChooser chooseFile_;
};
