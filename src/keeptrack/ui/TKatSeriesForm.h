#pragma once
// What the word and the picture window of the keep-track exercises share: a
// series over the current set, one start button per exercise, each item
// shown after a blank pause, the query after the last item, holding the
// timers while a question or the help is up; result 1 after the last
// answer, 2 when the user cancels. The windows add what they present.
#include "keeptrack/CategorySets.h"
#include "keeptrack/tKatSeries.h"
#include "widgets/TForm.h"

class QTimer;
class TButton;
class TPanel;

class TKatSeriesForm : public TForm {
    Q_OBJECT
public:
    static constexpr int kPauseTime = 1000;

    // Number of exercises of the next series (8, 16, 32; 2 in a test run).
    void SetExerciseCount(int n) { exerciseCount_ = n; }
    int ExerciseCount() const { return exerciseCount_; }
    tKatSeries& Series() { return series_; }

    TPanel* Panel = nullptr; // made by the window
    TPanel* StatusPanel = nullptr;
    TButton* HelpBtn = nullptr;
    TButton* StartPanel = nullptr;
    QTimer* Timer = nullptr;
    QTimer* PauseTimer = nullptr;

public slots:
    void StartPanelClick();
    void TimerTimer();
    void PauseTimerTimer();
    void HelpBtnClick();

protected:
    // Where the two windows differ in the shared parts.
    struct Look {
        tSetKind kind;
        const char* statusFont;
        int buttonWidth;
        const char* startCaption;
        const char* exerciseWord; // the status text's "<word> n von m"
        const char* helpTopic;
    };
    TKatSeriesForm(const Look& look, QWidget* parent);

    // Makes the status strip with HelpBtn and the cancel button "&Abbruch",
    // and StartPanel; returns the cancel button. The window calls it where
    // the strip belongs among its own controls.
    TButton* MakeStrip();

    void FormShow() override;
    void FormHide() override;
    bool FormCloseQuery() override;
    bool FormKeyDown(QKeyEvent* event) override;
    // The step after every pause: the next item, or the query after the last.
    void SetAnimNext();

    // How long an item stands outside a test run, in ms.
    virtual int DisplayMs() const = 0;
    // Prepares the scene at every show, before the series starts.
    virtual void ShowScene() = 0;
    // Empties the scene once the series has started.
    virtual void ClearScene() = 0;
    // Presents the next item of the exercise and starts Timer.
    virtual void ShowNextItem() = 0;
    // Blanks what shows an item besides Panel's caption.
    virtual void BlankItem() {}
    // Asks for the exercise's target (see AskWith).
    virtual void AskQuery() = 0;
    virtual void StopAllTimers();

    template <class Query> void AskWith(Query* query)
    {
        if (!query)
            return;
        query->SetQuery(&series_, series_.Target, TargetColumn());
        query->ShowModal();
    }
    int TargetColumn() const;
    // The status text for the current exercise.
    void ShowStatus();

    tKatSeries series_;

private:
    bool startSeries();
    void runQuery();
    QString statusText(int exerciseNo) const;

    Look look_;
    TButton* cancelBtn_ = nullptr;
    int exerciseCount_ = 0;
};
