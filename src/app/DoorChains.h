#pragma once
// The work areas behind the four doors: each door runs a chain of modal
// dialogs leading into its exercise and on to its result graph. The chains
// reach their windows through the application's windows handed in.
#include <functional>
#include <utility>

struct AppForms;

class tDoorChains {
public:
    // seriesKept: a finished series has joined the run's results.
    tDoorChains(AppForms& forms, std::function<void()> seriesKept) : forms_(forms), seriesKept_(std::move(seriesKept))
    {
    }

    // "Wort-Fahndung" and "Bild-Fahndung".
    void Word();
    void Picture();
    // The telephone and the sequence: true when the chain reached its end
    // or its first dialog was left (the telephone), false when it stopped
    // on the way.
    bool Tele();
    bool Memo();

private:
    AppForms& forms_;
    std::function<void()> seriesKept_;
};
