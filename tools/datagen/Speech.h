#pragma once
// German speech through libespeak-ng. The library keeps global state, so one
// Speech object at a time, used from one thread.
#include <string>

#include "Synth.h"

class Speech {
public:
    Speech();
    ~Speech();
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // Speaks UTF-8 text with the German voice at the given rate (words per
    // minute) and pitch (0..100); the result is resampled to synth::kRate
    // when needed and trimmed of silence at both ends.
    synth::Buffer say(const std::string& text, int rate, int pitch);

private:
    bool ok_ = false;
    int libraryRate_ = 0;
    std::string error_;
};
