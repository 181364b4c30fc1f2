#pragma once
// Result graph of a picture/sound sequence series: hits per sequence length.
#include "results/chart/TResultGraphForm.h"
#include "users/Stats.h"

#include <optional>

class TPanel;
class tGraphPanel;

class TBmpSndGraphDlg : public TResultGraphForm {
    Q_OBJECT
public:
    explicit TBmpSndGraphDlg(QWidget* parent = nullptr);

    // The record of the series just finished (kept as a copy).
    void SetStat(const tBmpSndStat& stat) { Stat = stat; }
    std::optional<tBmpSndStat> Stat;

    TPanel* LevelPanel = nullptr;
    tGraphPanel* LevelChart = nullptr;

protected:
    void FormShow() override;
    void PrintPage(QPrinter& printer) override;
};
