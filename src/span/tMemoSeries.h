#pragma once
// The picture/sound sequence exercise without its window: the state of one
// series, the sequences of the ten farm items, the check of an answer and
// the length rule applied at the end of each block of two trials.
#include "users/Stats.h"

#include <cstdint>
#include <string>
#include <vector>

class tMemoSeries {
public:
    static constexpr int kItemCount = 10;
    static constexpr int kMinStartLength = 1;
    static constexpr int kMaxStartLength = 17;

    // Resets everything for a new series; the start length is clamped to
    // 1..17, the adaptation keeps the length within lower..upper.
    void StartSeries(int mode, int trialCount, int startLength, int lowerBound, int upperBound, tBmpSndStat* stat);
    // The start of a trial. False when all trials are done (the "Beenden"
    // click): the series is then finished. Otherwise counts the trial,
    // draws the sequence and enters the presentation.
    bool StartTrial();
    // Draws CurrentLength items 0..9, never one item three times in a row.
    void MakeSequence();
    // Item k (1-based) is being presented: it joins TargetSequence.
    int PresentItem(int k);
    // The presentation has ended: the answer phase begins.
    void EndPresentation();
    bool AcceptsItems() const { return Started && !Presenting && !Evaluated && !AnswerComplete; }
    // Appends item 0..9 to the answer; true when the answer is complete.
    // Ignored (false) outside the answer phase.
    bool EnterItem(int item);
    void ClearEntry();
    // Compares the answer with the sequence, counts it and applies the
    // length rule at the end of a block. True when correct.
    bool Evaluate();
    static int NextStartLength(int safeLength);
    // "3 10 1 " for the items 2, 9, 0.
    static std::string ItemText(int item);

    std::int16_t Mode = 1;
    std::uint16_t TrialCount = 0;
    std::uint16_t LowerBound = 2;
    std::uint16_t UpperBound = 15;
    std::uint16_t CurrentLength = 1;
    std::vector<int> Sequence;
    std::string TargetSequence;
    std::string AnswerSequence;
    std::uint16_t AnswerLength = 0;
    std::uint16_t NextSlot = 1;
    std::uint16_t BlockTrials = 0;
    std::uint16_t BlockCorrect = 0;
    std::uint16_t TrialNo = 0;
    bool Presenting = false;
    bool Evaluated = false;
    bool LastResult = false;
    bool Finished = false;
    bool Started = false;        // a trial has begun in this series
    bool AnswerComplete = false; // the last slot is filled, the evaluation follows
    tBmpSndStat* Stat = nullptr;

private:
    void applyBlockRule();
};
