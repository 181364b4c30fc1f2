#pragma once
// The window of "Bild-Fahndung": the picture twin of TWortDlg. Each picture
// arrives with a short fax animation and stays 3000 ms; the picture query
// asks for the last picture of one category. Returns 1 after the last
// answer, 2 when the user cancels.
#include "keeptrack/tKatSeries.h"
#include "widgets/TForm.h"

#include <array>

class QTimer;
class TBmpAbfragDlg;
class TButton;
class TPanel;
class TPicture;

class TBmpKatDlg : public TForm {
    Q_OBJECT
public:
    static constexpr int kDisplayTime = 3000;
    static constexpr int kPauseTime = 1000;
    static constexpr int kAnimStep = 500;

    explicit TBmpKatDlg(TBmpAbfragDlg* query, QWidget* parent = nullptr);

    void SetExerciseCount(int n) { exerciseCount_ = n; }
    int ExerciseCount() const { return exerciseCount_; }
    tKatSeries& Series() { return series_; }
    // 0..3: the step the fax animation has reached.
    int AnimState() const { return animState_; }

    TPanel* Panel;
    TPicture* Image;
    std::array<TPicture*, 3> FaxFrame{}; // Image1, Image2, Image3
    TPanel* StatusPanel;
    TButton* HelpBtn;
    TButton* OKBtn;
    TButton* StartPanel;
    TPanel* TestPanel;
    QTimer* Timer;
    QTimer* PauseTimer;
    QTimer* AnimTimer;

public slots:
    void StartPanelClick();
    void TimerTimer();
    void PauseTimerTimer();
    void AnimTimerTimer();
    void HelpBtnClick();
    void OKBtnClick();
    void Image1Click() { FaxFrameClick(); }
    void Image2Click() { FaxFrameClick(); }
    void Image3Click() { FaxFrameClick(); }

protected:
    void FormShow() override;
    void FormHide() override;
    bool FormCloseQuery() override;
    bool FormKeyDown(QKeyEvent* event) override;
    void SetAnimNext();
    void FaxAni();

private:
    void FaxFrameClick();
    void showOnlyFrame(int index);
    void runQuery();
    QString statusText(int exerciseNo) const;

    TBmpAbfragDlg* query_;
    tKatSeries series_;
    int exerciseCount_ = 0;
    int animState_ = 0;
};
