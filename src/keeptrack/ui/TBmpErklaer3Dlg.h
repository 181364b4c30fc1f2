#pragma once
// Third introduction of the picture work area: the category names and the
// sixteen pictures of the current set, rebuilt from CurrentPictureSet at
// every show.
#include "keeptrack/ui/TKatIntroForm.h"

#include <array>

class TPanel;
class TPicture;

class TBmpErklaer3Dlg : public TKatIntroForm {
    Q_OBJECT
public:
    explicit TBmpErklaer3Dlg(QWidget* parent = nullptr);

    std::array<TPanel*, kCategories> Panel{};                       // Panel1..4
    std::array<TPicture*, kCategories * kItemsPerCategory> Image{}; // Image1..16, column by column

protected:
    void FormShow() override;
};
