#pragma once
// Choice of the number of exercises of a span series: 10, 20 or 30, and 2
// in a test run. The caller reads TrialCount after result 1.
#include "span/ui/TSpanChoiceDlg.h"

#include <cstdint>

class QLabel;
class TRadioGroup;

class TLevelDlg : public TSpanChoiceDlg {
    Q_OBJECT
public:
    explicit TLevelDlg(QWidget* parent = nullptr);

    // The chosen number of exercises; 0 after "&Zurück".
    std::uint16_t TrialCount = 0;
    QLabel* Label1 = nullptr;
    TRadioGroup* LevelGroup = nullptr;

protected:
    void FormShow() override;
    void OKBtnClick() override;
    void CancelBtnClick() override;
};
