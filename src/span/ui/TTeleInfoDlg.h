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
    // The text is only read: "&Weiter" has the focus, so Space goes on.
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
