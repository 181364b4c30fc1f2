#pragma once
// What the word and the picture query share: the question of one series'
// target, its category looked up at show, exactly one answer counted in the
// set, the status strip with "&Hilfe" and "&Weiter", and leaving only after
// an answer (or when the category is invalid). The queries add how the
// choices are shown and the verdict drawn.
#include "widgets/TForm.h"

#include <string>

class QLabel;
class TButton;
class TPanel;
class TRadioGroup;
class tKatSeries;

class TKatQueryForm : public TForm {
    Q_OBJECT
public:
    // The series whose Target, Set and current Depth are asked; the column
    // is checked again at show.
    void SetQuery(tKatSeries* series, const std::string& target, int column);

    bool Answered() const { return answered_; }

    TPanel* QuestionPanel = nullptr;
    TRadioGroup* ItemGroup = nullptr;
    QLabel* FeedLbl = nullptr;
    QLabel* FeedKorrLbl = nullptr;
    QLabel* FeedLbl2 = nullptr;
    TPanel* StatusPanel = nullptr;
    TButton* HelpBtn = nullptr;
    TButton* OKBtn = nullptr;

public slots:
    void HelpBtnClick();

protected:
    struct Look {
        const char* helpTopic;
        const char* unansweredText; // the warning when the user leaves without an answer
    };
    TKatQueryForm(const Look& look, QWidget* parent);

    // Makes the status strip at the foot of the window as sized now, with
    // HelpBtn and OKBtn, the default button; the query connects OKBtn.
    void MakeStrip();
    // At show: places the strip's buttons and clears its text.
    void PlaceStrip();
    // At show: a new answer is awaited; returns the target's category
    // column, or -1 after telling the user (the query may then be left).
    int FindCategory();
    // true when the query may be left; otherwise warns.
    bool MayLeave();
    bool FormCloseQuery() override;
    bool FormKeyDown(QKeyEvent* event) override;
    int depth() const;
    static void SetLabelColor(QLabel* label, int colorNumber);

    tKatSeries* series_ = nullptr;
    std::string target_;
    int column_ = -1;
    bool answered_ = false;
    // A query without a valid category cannot be answered; it may be left.
    bool unanswerable_ = false;

private:
    Look look_;
};
