#pragma once
// Result graph of a picture/sound sequence series: hits per sequence length.
#include "results/chart/ui/TSpanGraphForm.h"
#include "users/Stats.h"

#include <optional>

class TBmpSndGraphDlg : public TSpanGraphForm {
    Q_OBJECT
public:
    explicit TBmpSndGraphDlg(QWidget* parent = nullptr);

    // The record of the series just finished (kept as a copy).
    void SetStat(const tBmpSndStat& stat) { Stat = stat; }
    std::optional<tBmpSndStat> Stat;

protected:
    void FormShow() override;
};
