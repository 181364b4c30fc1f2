#pragma once
// Result graph of a keep-track series: hits per query depth (top) and per
// category (below), from the counters of the series' category set.
#include "results/chart/GraphBars.h"
#include "results/chart/ui/TResultGraphForm.h"

#include <functional>

class QSplitter;
class TPanel;
class tGraphPanel;

class TGraphDlg : public TResultGraphForm {
    Q_OBJECT
public:
    explicit TGraphDlg(QWidget* parent = nullptr);

    // 2 word keep-track, 1 picture keep-track; other values leave the charts
    // as they are.
    int GraphKind = 0;

    // Gives the summed counters of the current set of a kind (see
    // SumKatCounters); the application installs it once.
    using CountsSource = std::function<tKatGraphCounts(int kind)>;
    void SetCountsSource(CountsSource source) { counts_ = std::move(source); }

    TPanel* TopPanel = nullptr;
    QSplitter* Splitter = nullptr;
    TPanel* ClientPanel = nullptr;
    tGraphPanel* LevelChart = nullptr;
    tGraphPanel* CatChart = nullptr;

protected:
    void FormShow() override;
    void PrintPage(QPrinter& printer) override;

private:
    void fillCharts(int kind, const tKatGraphCounts& counts);
    CountsSource counts_;
};
