/*
 * Turns text into trimmed mono float samples with espeak-ng. The constructor starts the library,
 * registers the callback and selects the voice; if the start or the voice fails, say() returns an
 * empty buffer. During synthesis the callback appends to a buffer owned by say(), which then
 * resamples, trims and fades it.
 */
#include "Speech.h"

#include <espeak-ng/speak_lib.h>

#include <cmath>
#include <cstring>

namespace {
int collect(short* wav, int count, espeak_EVENT* events)
{
    if (wav && count > 0 && events) {
        auto* out = static_cast<synth::Buffer*>(events->user_data);
        for (int i = 0; i < count; ++i)
            out->push_back(static_cast<float>(wav[i]) / 32768.0f);
    }
    // Zero tells the library to carry on with the synthesis.
    return 0;
}

synth::Buffer resample(const synth::Buffer& in, int fromRate)
{
    if (fromRate == synth::kRate || in.empty())
        return in;
    const double step = static_cast<double>(fromRate) / synth::kRate;
    synth::Buffer out(static_cast<std::size_t>(in.size() / step));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double x = i * step;
        const std::size_t k = static_cast<std::size_t>(x);
        const double f = x - static_cast<double>(k);
        // The last input sample has no right neighbour and is paired with itself: from 11025 Hz
        // the step is 0.5, so the final position lies half a sample past it.
        const float b = k + 1 < in.size() ? in[k + 1] : in[k];
        out[i] = static_cast<float>((1.0 - f) * in[k] + f * b);
    }
    return out;
}
} // namespace

Speech::Speech()
{
    libraryRate_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (libraryRate_ <= 0) {
        error_ = "espeak-ng could not be initialised (is espeak-ng-data installed?)";
        return;
    }
    espeak_SetSynthCallback(collect);
    if (espeak_SetVoiceByName("de") != EE_OK) {
        error_ = "espeak-ng has no German voice \"de\"";
        return;
    }
    ok_ = true;
}

Speech::~Speech()
{
    // Tests the rate, not ok_, because the library is also running when only the voice was
    // missing.
    if (libraryRate_ > 0)
        espeak_Terminate();
}

synth::Buffer Speech::say(const std::string& text, int rate, int pitch)
{
    synth::Buffer raw;
    if (!ok_)
        return raw;
    espeak_SetParameter(espeakRATE, rate, 0);
    espeak_SetParameter(espeakPITCH, pitch, 0);
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &raw);
    espeak_Synchronize();
    synth::Buffer out = resample(raw, libraryRate_);
    synth::TrimSilence(out, 0.012f, 0.012);
    synth::Fade(out, 0.004, 0.01);
    return out;
}
