#pragma once
// Second introduction of the picture work area: the text of the category set
// drawn for this series. The reader of the set file puts the lines in; the
// dialog keeps them until a set with lines of its own is drawn.
#include "keeptrack/ui/TKatIntroForm.h"

class TBmpErkl2Dlg : public TKatIntroForm {
    Q_OBJECT
public:
    explicit TBmpErkl2Dlg(QWidget* parent = nullptr);
};
