#pragma once
// PCM WAV output: mono, 16 bit, the sample rate of the synthesiser.
#include <string>
#include <vector>

// Writes samples in -1..1 (clipped) as a canonical 44-byte-header WAV file.
bool WriteWavFile(const std::string& path, const std::vector<float>& samples, int sampleRate, std::string* error);
