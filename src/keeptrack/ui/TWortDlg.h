#pragma once
// The window of "Wort-Fahndung": runs a whole keep-track series over the
// current word set. Per exercise the user starts the presentation, the words
// appear one by one after a blank pause each, and the word query asks for
// the last word of one category. Returns 1 after the last answer, 2 when the
// user cancels.
#include "keeptrack/tKatSeries.h"
#include "widgets/TForm.h"

class QTimer;
class TAbfragDlg;
class TButton;
class TPanel;
class TPicture;

class TWortDlg : public TForm {
    Q_OBJECT
public:
    static constexpr int kPauseTime = 1000;

    // query: the word query dialog shown after each presentation.
    explicit TWortDlg(TAbfragDlg* query, QWidget* parent = nullptr);

    // Number of exercises of the next series (8, 16, 32; 2 in a test run).
    void SetExerciseCount(int n) { exerciseCount_ = n; }
    int ExerciseCount() const { return exerciseCount_; }
    tKatSeries& Series() { return series_; }

    TPanel* Panel;
    TPicture* BackImage;
    TPanel* StatusPanel;
    TButton* HelpBtn;
    TButton* EndBtn;
    TButton* StartPanel;
    QTimer* Timer;
    QTimer* PauseTimer;

public slots:
    void StartPanelClick();
    void TimerTimer();
    void PauseTimerTimer();
    void HelpBtnClick();
    void EndBtnClick();

protected:
    void FormShow() override;
    void FormHide() override;
    bool FormCloseQuery() override;
    bool FormKeyDown(QKeyEvent* event) override;
    void SetAnimNext();

private:
    void runQuery();
    QString statusText(int exerciseNo) const;

    TAbfragDlg* query_;
    tKatSeries series_;
    int exerciseCount_ = 0;
};
