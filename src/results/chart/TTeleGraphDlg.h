#pragma once
// Result graph of a telephone series: hits per number length.
#include "results/chart/TResultGraphForm.h"
#include "users/Stats.h"

#include <optional>

class TPanel;
class tGraphPanel;

class TTeleGraphDlg : public TResultGraphForm {
    Q_OBJECT
public:
    explicit TTeleGraphDlg(QWidget* parent = nullptr);

    // The record of the series just finished (kept as a copy).
    void SetStat(const tTeleStat& stat) { Stat = stat; }
    std::optional<tTeleStat> Stat;

    TPanel* LevelPanel = nullptr;
    tGraphPanel* LevelChart = nullptr;

protected:
    void FormShow() override;
    void PrintPage(QPrinter& printer) override;
    int EscapeResult() const override { return 0; }
};
