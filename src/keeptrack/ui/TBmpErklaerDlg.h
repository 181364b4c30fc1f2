#pragma once
// First introduction of the picture work area: the story, in fixed text.
#include "keeptrack/ui/TKatIntroForm.h"

class TBmpErklaerDlg : public TKatIntroForm {
    Q_OBJECT
public:
    explicit TBmpErklaerDlg(QWidget* parent = nullptr);
};
