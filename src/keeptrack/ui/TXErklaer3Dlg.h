#pragma once
// Third introduction of the word work area: the categories of the current
// set with all their items, rebuilt from CurrentWordSet at every show.
#include "keeptrack/ui/TKatIntroForm.h"

#include <array>

class TPanel;

class TXErklaer3Dlg : public TKatIntroForm {
    Q_OBJECT
public:
    explicit TXErklaer3Dlg(QWidget* parent = nullptr);

    std::array<TPanel*, kCategories> KatPanel{};                  // KatPanel1..4
    std::array<TPanel*, kCategories * kItemsPerCategory> Panel{}; // Panel1..16

protected:
    void FormShow() override;
};
