#pragma once
// Result graph of a telephone series: hits per number length.
#include "results/chart/ui/TSpanGraphForm.h"
#include "users/Stats.h"

#include <optional>

class TTeleGraphDlg : public TSpanGraphForm {
    Q_OBJECT
public:
    explicit TTeleGraphDlg(QWidget* parent = nullptr);

    // The record of the series just finished (kept as a copy).
    void SetStat(const tTeleStat& stat) { Stat = stat; }
    std::optional<tTeleStat> Stat;

protected:
    void FormShow() override;
    int EscapeResult() const override { return 0; }
};
