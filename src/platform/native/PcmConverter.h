#pragma once
// Converts decoded samples (see WavDecoder.h) to the format an output takes
// when it refuses the file's own: channels mixed down or copied, the rate
// changed by linear interpolation, the sample type changed. Without Qt, so
// that it can be checked on its own.
#include "platform/native/WavDecoder.h"

#include <cstddef>
#include <string>

// The samples of pcm (in format from, whole frames; a partial last frame is
// ignored) in format to. Several channels going to one are averaged; one
// going to several is copied to each; otherwise channel i takes channel i,
// the last one where there are fewer. Float samples that are not finite
// become silence, all others are clamped to full scale. Empty when there is
// nothing to convert or a format has no rate or no channels.
std::string ConvertPcm(const std::string& pcm, const TWavFormat& from, const TWavFormat& to);
