#pragma once
// The current category sets of the two keep-track work areas and their
// reading from "std.cfg" and "bmp.cfg".
#include "keeptrack/tConfig.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class tSetKind { Word, Picture };

// Milliseconds a word stays visible, from the settings block of "std.cfg".
inline std::int32_t DisplayTime = 1000;

// The set drawn at the latest successful reading; empty before one.
std::shared_ptr<tConfig> CurrentWordSet();
std::shared_ptr<tConfig> CurrentPictureSet();
std::shared_ptr<tConfig> CurrentSet(tSetKind kind);
// Replaces a current set (the reader, and tests).
void SetCurrentSet(tSetKind kind, std::shared_ptr<tConfig> set);

// "bmp.cfg" (any case, any folder) reads picture sets, any other name words.
tSetKind SetKindOf(const std::string& fileName);

// Reads a set file (a bare name from InstallDir), draws the current set of
// its work area, hands its intro lines to the second introduction and, for
// words, sets DisplayTime. On any error it shows "Fehler: " + the reason and
// keeps the current set and DisplayTime, with the set's counters zeroed so
// that the next series counts only its own answers.
bool LoadCategorySets(const std::string& fileName);
bool LoadCategorySets(const std::string& fileName, tSetKind kind);

// The second introduction of each work area receives the intro lines of a
// newly drawn set (only when it has any). Returns the previous receiver.
using IntroLinesReceiver = std::function<void(const std::vector<std::string>&)>;
IntroLinesReceiver SetIntroLinesReceiver(tSetKind kind, IntroLinesReceiver receiver);

// Asked by a work area before it starts an exercise: true when a set is
// current; otherwise the user is told that the exercises cannot be loaded.
bool CheckCurrentSet(tSetKind kind);
// The message CheckCurrentSet shows.
std::string NoSetMessage(tSetKind kind);
