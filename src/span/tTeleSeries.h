#pragma once
// The telephone exercise without its window: the state of one series, the
// numbers to dial, the check of a dialled number and the length rule (two
// right in a block of two: one digit more; two wrong: one digit less).
#include "users/Stats.h"

#include <cstdint>
#include <string>

class tTeleSeries {
public:
    static constexpr int kMinLength = 3;  // shortest number
    static constexpr int kMaxLength = 15; // longest number
    static constexpr int kMaxStartLength = 12;
    static constexpr int kRightSounds = 17; // J1.WAV ... J17.WAV
    static constexpr int kWrongSounds = 20; // N1.WAV ... N20.WAV

    // Resets everything for a new series and initialises the record's
    // lengths; the start length is clamped to 3..12.
    void StartSeries(int mode, int trialCount, int startLength, tTeleStat* stat);
    // Draws the next number: first digit 1..9, never four equal digits in a
    // row. Closes the entry until the window opens it after the
    // presentation.
    void MakeNumber();
    // The presentation has ended: digits may be dialled now.
    void OpenEntry() { EntryOpen = true; }
    bool EntryIsOpen() const { return EntryOpen && !Busy && EnteredCount < NumberLength; }
    // Appends digit d; true when the number is complete. Ignored (false)
    // while the entry is not open.
    bool EnterDigit(int d);
    void ClearEntry();
    // Compares the dialled digits with the number, counts the trial and
    // applies the length rule; closes the entry. True when correct.
    bool Evaluate();
    // Index 0..16 of the feedback sound for a right answer, never the one
    // used last; the same for a wrong answer with 0..19.
    int NextRightSound();
    int NextWrongSound();
    // The start length of the next series after a finished one.
    static int NextStartLength(int safeLength);

    std::int16_t Mode = 1;
    std::uint16_t TrialCount = 0;
    std::uint16_t CurrentLength = kMinLength;
    std::uint16_t NumberLength = kMinLength;
    std::string TargetNumber;
    std::uint16_t EnteredCount = 0;
    std::string EnteredDigits;
    std::uint16_t BlockTrials = 0;
    std::uint16_t BlockCorrect = 0;
    std::uint16_t TrialNo = 0;
    bool LastResult = false;
    std::int32_t LastRightSound = -1;
    std::int32_t LastWrongSound = -1;
    bool Busy = false;
    bool Finished = false;
    bool EntryOpen = false;
    tTeleStat* Stat = nullptr;

private:
    void applyBlockRule();
};
