#pragma once
// The question at the end of each word exercise: the words of the target's
// category as choices, exactly one answer, the verdict at once, the answer
// counted in the set. Closes with 1, and only after an answer.
#include "widgets/TForm.h"

#include <array>
#include <memory>
#include <string>

class QLabel;
class TButton;
class TPanel;
class TPicture;
class TRadioGroup;
class tConfig;
class tKatSeries;

class TAbfragDlg : public TForm {
    Q_OBJECT
public:
    static constexpr int kRows = 4;

    explicit TAbfragDlg(QWidget* parent = nullptr);

    // The series whose Target, Set and current Depth are asked; the column
    // is checked again at show.
    void SetQuery(tKatSeries* series, const std::string& target, int column);

    bool Answered() const { return answered_; }

    TPanel* QuestionPanel;
    TRadioGroup* ItemGroup;
    std::array<TPicture*, kRows> Richtig{}; // Richtig1..4: beside the sought word after a wrong choice
    std::array<TPicture*, kRows> Falsch{};  // Falsch1..4: the wrong choice
    std::array<TPicture*, kRows> OK{};      // OK1, OK2, ok3, ok4: the right choice
    QLabel* FeedLbl;
    QLabel* FeedKorrLbl;
    QLabel* FeedLbl2;
    TPanel* StatusPanel;
    TButton* HelpBtn;
    TButton* OKBtn;

public slots:
    void ItemGroupClick();
    void OKBtnClick();
    void HelpBtnClick();

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    bool FormKeyDown(QKeyEvent* event) override;

private:
    void loadMarks();
    void evaluate(int index);
    int depth() const;

    tKatSeries* series_ = nullptr;
    std::string target_;
    int column_ = -1;
    bool answered_ = false;
    // A query without a valid category cannot be answered; it may be left.
    bool unanswerable_ = false;
};
