#pragma once
// Introduction of the picture/sound sequence exercise.
#include "span/ui/TSpanChoiceDlg.h"

class tViewMemo;

class TSndBmpInfDlg : public TSpanChoiceDlg {
    Q_OBJECT
public:
    explicit TSndBmpInfDlg(QWidget* parent = nullptr);
    tViewMemo* xMemo = nullptr;

protected:
    void FormShow() override;
};
