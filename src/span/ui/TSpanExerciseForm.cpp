/*
 * Supplies the strip buttons and the pausing logic that an exercise window builds on. The window
 * calls MakeStrip to get its buttons and implements HoldTimers, for which HoldWithStream does the
 * work: it suspends the sound now and returns a hold whose callback resumes sound and timers
 * later.
 */
#include "span/ui/TSpanExerciseForm.h"

#include "platform/SoundStream.h"
#include "span/ui/SpanStrip.h"
#include "widgets/HelpTopic.h"
#include "widgets/TButton.h"

TSpanExerciseForm::TSpanExerciseForm(const char* helpTopic, QWidget* parent) : TForm(parent), helpTopic_(helpTopic) {}

void TSpanExerciseForm::MakeStrip(const char* startCaption)
{
    const tSpanStrip strip = MakeSpanStrip(this, startCaption);
    StatusPanel = strip.Status;
    HelpBtn = strip.Help;
    // The strip's cancel button is kept as OKBtn, and its click closes the window.
    OKBtn = strip.Cancel;
    StartPanel = strip.Start;
    connect(HelpBtn, &QPushButton::clicked, this, &TSpanExerciseForm::HelpBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TSpanExerciseForm::OKBtnClick);
}

TStepHold TSpanExerciseForm::HoldWithStream(std::initializer_list<TStepTimer*> timers, TSoundStream* stream,
                                            TStepHold::Restart restart)
{
    // closed_ is read when the hold ends, not when it is made, so a window closed in the meantime
    // gets neither sound nor timers back.
    TStepHold hold(timers, [this, stream, restart](const std::vector<TStepTimer*>& wereRunning) {
        if (closed_)
            return;
        stream->Resume();
        if (restart) {
            restart(wereRunning);
            return;
        }
        for (TStepTimer* t : wereRunning)
            t->start();
    });
    // What is already handed to the output waits with the timers.
    stream->Suspend();
    return hold;
}

void TSpanExerciseForm::OKBtnClick()
{
    close();
}

void TSpanExerciseForm::HelpBtnClick()
{
    TStepHold hold = HoldTimers();
    ShowHelpTopic(helpTopic_);
}
