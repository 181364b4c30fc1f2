/*
 * Draws numbers to dial, checks the digits entered and adapts the length after each block of two
 * evaluations. MakeNumber closes the entry, OpenEntry has to follow before EnterDigit accepts
 * anything, and Evaluate closes it again. The caller counts TrialNo and calls ClearEntry between
 * numbers, since MakeNumber leaves the old digits in place.
 */
#include "span/tTeleSeries.h"

#include "core/Random.h"

#include <algorithm>

void tTeleSeries::StartSeries(int mode, int trialCount, int startLength, tTeleStat* stat)
{
    Mode = static_cast<std::int16_t>(mode);
    TrialCount = static_cast<std::uint16_t>(std::max(0, trialCount));
    CurrentLength = static_cast<std::uint16_t>(std::clamp(startLength, kMinLength, kMaxStartLength));
    NumberLength = CurrentLength;
    Stat = stat;
    if (Stat) {
        Stat->MinLength = CurrentLength;
        Stat->MaxLength = CurrentLength;
        Stat->SafeLength = kMissing;
    }
    TargetNumber.clear();
    EnteredDigits.clear();
    TrialNo = BlockTrials = BlockCorrect = EnteredCount = 0;
    Busy = Finished = EntryOpen = LastResult = false;
    // No sound has the index -1, so the first feedback sound of a series is drawn freely.
    LastRightSound = LastWrongSound = -1;
}

void tTeleSeries::MakeNumber()
{
    NumberLength = static_cast<std::uint16_t>(std::clamp<int>(CurrentLength, kMinLength, kMaxLength));
    std::string number;
    int previous = -1;
    int run = 0;
    for (int i = 1; i <= NumberLength; ++i) {
        int d = i == 1 ? 1 + Random(9) : Random(10);
        // Draws of 5, 5, 5, 5 take run through 0, 1, 2, 3, and the fourth is redrawn. The first
        // digit is never redrawn, so the 0 allowed there cannot lead the number.
        run = d == previous ? run + 1 : 0;
        // run stays up after a forced change, so the digit after it must
        // differ from the changed one as well.
        if (run >= 3) {
            do
                d = Random(10);
            while (d == previous);
        }
        number += static_cast<char>('0' + d);
        previous = d;
    }
    TargetNumber = number;
    if (Stat) {
        // Recorded when the number is drawn, so a length counts even if its number is never
        // answered.
        Stat->MinLength = std::min(Stat->MinLength, NumberLength);
        Stat->MaxLength = std::max(Stat->MaxLength, NumberLength);
    }
    EntryOpen = false;
}

bool tTeleSeries::EnterDigit(int d)
{
    if (d < 0 || d > 9 || !EntryIsOpen())
        return false;
    EnteredDigits += static_cast<char>('0' + d);
    ++EnteredCount;
    // True for the digit that fills the number; after it EntryIsOpen refuses more.
    return EnteredCount >= NumberLength;
}

void tTeleSeries::ClearEntry()
{
    EnteredCount = 0;
    EnteredDigits.clear();
}

bool tTeleSeries::Evaluate()
{
    const bool correct = EnteredDigits == TargetNumber;
    LastResult = correct;
    EntryOpen = false;
    ++BlockTrials;
    if (Stat && NumberLength <= kMaxLength)
        ++Stat->TrialsPerLength[NumberLength];
    if (correct) {
        ++BlockCorrect;
        if (Stat && NumberLength <= kMaxLength)
            ++Stat->HitsPerLength[NumberLength];
    }
    if (BlockTrials >= 2)
        applyBlockRule();
    // Checked after the block rule, so the last block of a series still affects the length and the
    // record.
    if (TrialNo >= TrialCount)
        Finished = true;
    return correct;
}

void tTeleSeries::applyBlockRule()
{
    // The safe length is taken before the step up. From 12, two right lead to 13, past the longest
    // start length; at 3, two wrong change nothing.
    if (BlockCorrect >= 2) {
        if (Stat && CurrentLength > Stat->SafeLength)
            Stat->SafeLength = CurrentLength;
        if (CurrentLength < kMaxLength)
            ++CurrentLength;
    }
    if (BlockCorrect == 0 && CurrentLength > kMinLength)
        --CurrentLength;
    BlockTrials = 0;
    BlockCorrect = 0;
}

// The loop can end only while there are at least two sounds to choose from.
int tTeleSeries::NextRightSound()
{
    int r;
    do
        r = Random(kRightSounds);
    while (r == LastRightSound);
    LastRightSound = r;
    return r;
}

int tTeleSeries::NextWrongSound()
{
    int r;
    do
        r = Random(kWrongSounds);
    while (r == LastWrongSound);
    LastWrongSound = r;
    return r;
}

// 7 gives 6, and 3 or less gives 3. A result above 12 is cut to 12 by StartSeries.
int tTeleSeries::NextStartLength(int safeLength)
{
    return safeLength > kMinLength ? safeLength - 1 : kMinLength;
}
