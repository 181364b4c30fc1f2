#pragma once
// The 65 sounds of the installation: spoken digits and feedback (German
// speech plus little jingles) and the synthesised item sounds and signals.
#include <functional>
#include <string>

// Writes every WAV file into wavDir. speechList is the readable source of the
// spoken sounds (one "NAME | jingle | text" a line). log receives one line
// per file (name, duration, peak).
bool GenerateSounds(const std::string& speechList, const std::string& wavDir,
                    const std::function<void(const std::string&)>& log, std::string* error);
