#pragma once
// Introduction of the telephone exercise.
#include "span/ui/TSpanChoiceDlg.h"

class tViewMemo;

class TTeleInfoDlg : public TSpanChoiceDlg {
    Q_OBJECT
public:
    explicit TTeleInfoDlg(QWidget* parent = nullptr);
    tViewMemo* Memo1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
