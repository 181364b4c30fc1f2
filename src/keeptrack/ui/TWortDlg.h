#pragma once
// The window of "Wort-Fahndung": runs a whole keep-track series over the
// current word set. Per exercise the user starts the presentation, the words
// appear one by one after a blank pause each, and the word query asks for
// the last word of one category. Returns 1 after the last answer, 2 when the
// user cancels.
#include "keeptrack/ui/TKatSeriesForm.h"

class TAbfragDlg;
class TPicture;

class TWortDlg : public TKatSeriesForm {
    Q_OBJECT
public:
    // query: the word query dialog shown after each presentation.
    explicit TWortDlg(TAbfragDlg* query, QWidget* parent = nullptr);

    TPicture* BackImage;
    TButton* EndBtn;

public slots:
    void EndBtnClick() { close(); }

protected:
    int DisplayMs() const override;
    void ShowScene() override;
    void ClearScene() override;
    void ShowNextItem() override;
    void AskQuery() override;

private:
    TAbfragDlg* query_;
};
