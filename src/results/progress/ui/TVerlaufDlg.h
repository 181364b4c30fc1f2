#pragma once
// The progress window: a detective's results over weeks and months for the
// keep-track or the span exercises, over a chosen period; prints on a
// landscape page and opens its help page.
#include "results/progress/Progress.h"
#include "results/progress/ProgressCache.h"
#include "widgets/StripForm.h"

#include <functional>
#include <memory>

class QPrinter;
class TButton;
class TPanel;
class TRadioGroup;
class ProgressChart;

class TVerlaufDlg : public TStripForm {
    Q_OBJECT
public:
    explicit TVerlaufDlg(QWidget* parent = nullptr);
    ~TVerlaufDlg() override;

    // 0 the keep-track exercises, 1 the span exercises (the daily results'
    // choice).
    void SetArea(int area);
    int Area() const { return area_; }
    void SetPeriod(ProgressPeriod period);
    ProgressPeriod Period() const;

    // Reads the records anew and fills both charts.
    void FillData();

    void PrintBtnClick();
    void HelpBtnClick();

    TPanel* NotePanel() const { return notePanel_; }
    // How often the record files were read (they are remembered between
    // openings while none of them changes).
    int FileReads() const { return cache_.Reads(); }
    TButton* PrintBtn() const { return printBtn_; }
    TButton* HelpBtn() const { return helpBtn_; }
    TButton* OKBtn() const { return okBtn_; }
    TRadioGroup* PeriodGroup() const { return Choice(); }
    ProgressChart* UpperChart() const { return upper_; }
    ProgressChart* LowerChart() const { return lower_; }

protected:
    void FormShow() override;
    void ArrangeContent(int height) override;

private:
    void showCharts();

    void showNote();
    QString printHeading() const;

    int area_ = 0;
    tProgressCache cache_;
    // What the window shows: the cache's records, or none and the reason.
    tProgressRecords failed_;
    const tProgressRecords* records_ = &failed_;
    TPanel* notePanel_;
    ProgressChart* upper_;
    ProgressChart* lower_;
    TButton* printBtn_;
    TButton* helpBtn_;
    TButton* okBtn_;
    std::unique_ptr<QPrinter> printer_;
};
