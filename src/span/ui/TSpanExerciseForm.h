#pragma once
// What the two span exercise windows share: the bottom strip with "&Hilfe",
// "&Abbruch" and the start button, the media player, and holding the
// presentation (its timers and the sounds already handed to the output)
// while a question or the help is up.
#include "span/ui/StepClock.h"
#include "widgets/TForm.h"
#include "widgets/TimerHold.h"

#include <initializer_list>

class TButton;
class TMediaPlayer;
class TPanel;
class TSoundStream;

// Holds the presentation's step timers (see StepClock.h).
using TStepHold = BasicTimerHold<TStepTimer>;

class TSpanExerciseForm : public TForm {
    Q_OBJECT
public:
    TButton* StartPanel = nullptr;
    TPanel* StatusPanel = nullptr;
    TButton* HelpBtn = nullptr;
    TButton* OKBtn = nullptr;
    TMediaPlayer* MediaPlayer = nullptr;

    void HelpBtnClick();
    void OKBtnClick();

protected:
    TSpanExerciseForm(const char* helpTopic, QWidget* parent);

    // Makes the strip where it belongs among the window's controls and
    // connects its help and cancel buttons; the window connects StartPanel.
    void MakeStrip(const char* startCaption);
    // Holds timers and stream; at the end, unless the window has closed, the
    // stream goes on and restart (without one: each timer anew) starts the
    // timers that were running.
    TStepHold HoldWithStream(std::initializer_list<TStepTimer*> timers, TSoundStream* stream,
                             TStepHold::Restart restart = {});
    virtual TStepHold HoldTimers() = 0;

    int closeResult_ = 2;
    bool closed_ = false;

private:
    const char* helpTopic_;
};
