#pragma once
// The window of "Bild-Fahndung": the picture twin of TWortDlg. Each picture
// arrives with a short fax animation and stays 3000 ms; the picture query
// asks for the last picture of one category. Returns 1 after the last
// answer, 2 when the user cancels.
#include "keeptrack/ui/TKatSeriesForm.h"

#include <array>

class TBmpAbfragDlg;
class TPicture;

class TBmpKatDlg : public TKatSeriesForm {
    Q_OBJECT
public:
    static constexpr int kDisplayTime = 3000;
    static constexpr int kAnimStep = 500;

    explicit TBmpKatDlg(TBmpAbfragDlg* query, QWidget* parent = nullptr);

    // 0..3: the step the fax animation has reached.
    int AnimState() const { return animState_; }

    TPicture* Image;
    std::array<TPicture*, 3> FaxFrame{}; // Image1, Image2, Image3
    TButton* OKBtn;
    TPanel* TestPanel;
    QTimer* AnimTimer;

public slots:
    void AnimTimerTimer();
    void OKBtnClick() { close(); }
    void Image1Click() { FaxFrameClick(); }
    void Image2Click() { FaxFrameClick(); }
    void Image3Click() { FaxFrameClick(); }

protected:
    int DisplayMs() const override { return kDisplayTime; }
    void ShowScene() override;
    void ClearScene() override;
    void ShowNextItem() override;
    void BlankItem() override;
    void AskQuery() override;
    void StopAllTimers() override;
    void FaxAni();

private:
    void FaxFrameClick();
    void showOnlyFrame(int index);

    TBmpAbfragDlg* query_;
    int animState_ = 0;
};
