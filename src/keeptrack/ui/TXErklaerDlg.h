#pragma once
// First introduction of the word work area: the story, in fixed text.
#include "keeptrack/ui/TKatIntroForm.h"

class TXErklaerDlg : public TKatIntroForm {
    Q_OBJECT
public:
    explicit TXErklaerDlg(QWidget* parent = nullptr);
};
