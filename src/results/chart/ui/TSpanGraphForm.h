#pragma once
// What the two span result graphs share: one chart of hits per length over
// the whole client area, printed in the middle of the page.
#include "results/chart/ui/TResultGraphForm.h"

class TPanel;
class tGraphPanel;

class TSpanGraphForm : public TResultGraphForm {
    Q_OBJECT
public:
    explicit TSpanGraphForm(QWidget* parent = nullptr);

    TPanel* LevelPanel = nullptr;
    tGraphPanel* LevelChart = nullptr;

protected:
    void FormShow() override;
    void PrintPage(QPrinter& printer) override;
};
