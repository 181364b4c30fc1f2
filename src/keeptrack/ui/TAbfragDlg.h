#pragma once
// The question at the end of each word exercise: the words of the target's
// category as choices, exactly one answer, the verdict at once, the answer
// counted in the set. Closes with 1, and only after an answer.
#include "keeptrack/ui/TKatQueryForm.h"

#include <array>

class TPicture;

class TAbfragDlg : public TKatQueryForm {
    Q_OBJECT
public:
    static constexpr int kRows = 4;

    explicit TAbfragDlg(QWidget* parent = nullptr);

    std::array<TPicture*, kRows> Richtig{}; // Richtig1..4: beside the sought word after a wrong choice
    std::array<TPicture*, kRows> Falsch{};  // Falsch1..4: the wrong choice
    std::array<TPicture*, kRows> OK{};      // OK1, OK2, ok3, ok4: the right choice

public slots:
    void ItemGroupClick();
    void OKBtnClick();

protected:
    void FormShow() override;

private:
    void loadMarks();
    void evaluate(int index);
};
