#pragma once
// Choice of the number of exercises of a keep-track series: 8, 16 or 32, and
// 2 in a test run.
#include "keeptrack/ui/TKatIntroForm.h"

#include <cstdint>

class QLabel;
class TRadioGroup;

class TLevelKatDlg : public TKatIntroForm {
    Q_OBJECT
public:
    explicit TLevelKatDlg(QWidget* parent = nullptr);

    // The chosen number; 0 before the first choice.
    std::int16_t ExerciseCount() const { return exerciseCount_; }

    QLabel* Label1;
    TRadioGroup* LevelGroup;

public slots:
    void OKBtnClick();

protected:
    void FormShow() override;
    // Esc leaves only while no control holds the focus.
    bool FormKeyDown(QKeyEvent* event) override;

private:
    std::int16_t exerciseCount_ = 0;
};
