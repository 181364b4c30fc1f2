/*
 * Runs a series of trials whose sequence length adapts to the answers. A trial goes through
 * StartTrial, PresentItem for each position, EndPresentation, EnterItem until it returns true, and
 * Evaluate. Target and answer are both built by ItemText, so a plain string comparison decides.
 */
#include "span/tMemoSeries.h"

#include "core/Random.h"

#include <algorithm>

void tMemoSeries::StartSeries(int mode, int trialCount, int startLength, int lowerBound, int upperBound,
                              tBmpSndStat* stat)
{
    Mode = static_cast<std::int16_t>(mode);
    // Negative values are raised to 0 before the cast, since -1 would become 65535 in the unsigned
    // field.
    TrialCount = static_cast<std::uint16_t>(std::max(0, trialCount));
    LowerBound = static_cast<std::uint16_t>(std::max(0, lowerBound));
    UpperBound = static_cast<std::uint16_t>(std::clamp(upperBound, 0, kMemoMaxLen));
    CurrentLength = static_cast<std::uint16_t>(std::clamp(startLength, kMinStartLength, kMaxStartLength));
    Stat = stat;
    if (Stat) {
        Stat->SafeLength = kMissing;
        Stat->MinLength = CurrentLength;
        Stat->MaxLength = CurrentLength;
    }
    Sequence.clear();
    TargetSequence.clear();
    AnswerSequence.clear();
    AnswerLength = 0;
    NextSlot = 1;
    TrialNo = BlockTrials = BlockCorrect = 0;
    Presenting = Evaluated = LastResult = Finished = Started = AnswerComplete = false;
}

bool tMemoSeries::StartTrial()
{
    if (TrialNo >= TrialCount) {
        Finished = true;
        return false;
    }
    Started = true;
    Evaluated = false;
    Presenting = true;
    ClearEntry();
    ++BlockTrials;
    ++TrialNo;
    MakeSequence();
    // PresentItem fills this again, so Evaluate compares the answer with the items presented, not
    // with Sequence.
    TargetSequence.clear();
    return true;
}

void tMemoSeries::MakeSequence()
{
    Sequence.clear();
    int previous = -1;
    int run = 0;
    for (int i = 0; i < CurrentLength; ++i) {
        int d = Random(kItemCount);
        // Draws of 4, 4, 4 take run through 0, 1, 2, and the third is redrawn until it is not 4.
        // The initial -1 equals no item, so the first one starts at 0.
        run = d == previous ? run + 1 : 0;
        // run stays up after a forced change, so the next item must differ
        // from the changed one as well.
        if (run >= 2) {
            do
                d = Random(kItemCount);
            while (d == previous);
        }
        Sequence.push_back(d);
        previous = d;
    }
}

// Call it once for each k, in rising order: every valid call appends to the target, so a repeated
// one would make a right answer count as wrong.
int tMemoSeries::PresentItem(int k)
{
    if (k < 1 || k > static_cast<int>(Sequence.size()))
        return -1;
    int item = Sequence[k - 1];
    TargetSequence += ItemText(item);
    return item;
}

void tMemoSeries::EndPresentation()
{
    AnswerLength = CurrentLength;
    Presenting = false;
}

bool tMemoSeries::EnterItem(int item)
{
    if (item < 0 || item >= kItemCount || !AcceptsItems())
        return false;
    AnswerSequence += ItemText(item);
    // NextSlot is the slot just filled. With AnswerLength 3 it reads 1, 2, 3, and the third item
    // completes the answer.
    if (NextSlot >= AnswerLength) {
        AnswerComplete = true;
        return true;
    }
    ++NextSlot;
    return false;
}

void tMemoSeries::ClearEntry()
{
    AnswerSequence.clear();
    NextSlot = 1;
    AnswerComplete = false;
}

bool tMemoSeries::Evaluate()
{
    const bool correct = AnswerSequence == TargetSequence;
    LastResult = correct;
    if (correct)
        ++BlockCorrect;
    // Counted before the block rule can change CurrentLength, so that the trial is booked under
    // the length it was played at.
    if (Stat && CurrentLength <= kMemoMaxLen) {
        ++Stat->TrialsPerLength[CurrentLength];
        if (correct)
            ++Stat->HitsPerLength[CurrentLength];
    }
    if (BlockTrials >= 2)
        applyBlockRule();
    Evaluated = true;
    return correct;
}

// At length 4 with bounds 2 and 15, two right answers lead to 5, one keeps 4 and none leads to 3.
// The lengths are recorded before the step, so a new length enters the range only once a block has
// been completed at it.
void tMemoSeries::applyBlockRule()
{
    if (Stat) {
        Stat->MinLength = std::min(Stat->MinLength, CurrentLength);
        Stat->MaxLength = std::max(Stat->MaxLength, CurrentLength);
    }
    if (BlockCorrect >= 2) {
        if (Stat && CurrentLength > Stat->SafeLength)
            Stat->SafeLength = CurrentLength;
        if (CurrentLength < UpperBound)
            ++CurrentLength;
    }
    if (BlockCorrect == 0 && CurrentLength > LowerBound)
        --CurrentLength;
    BlockTrials = 0;
    BlockCorrect = 0;
}

// Starts one below the safe length: 5 gives 4, while 1 or less gives 1.
int tMemoSeries::NextStartLength(int safeLength)
{
    return safeLength > 1 ? safeLength - 1 : 1;
}

std::string tMemoSeries::ItemText(int item)
{
    return std::to_string(item + 1) + " ";
}
