/*
 * Generates and shapes mono float buffers at the fixed rate kRate. Pluck and BandLimitedSaw
 * produce raw signal, Biquad and RemoveDc filter it sample by sample, and the buffer helpers mix,
 * scale, trim and fade in place. The free functions keep nothing between calls, but a Biquad
 * carries its history, so independent signals need separate instances.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

void MixAt(Buffer& dst, const Buffer& src, double atSeconds, float gain)
{
    const std::size_t start = Samples(atSeconds);
    if (dst.size() < start + src.size())
        dst.resize(start + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[start + i] += gain * src[i];
}

void Append(Buffer& dst, const Buffer& src) { dst.insert(dst.end(), src.begin(), src.end()); }

Buffer Silence(double seconds) { return Buffer(Samples(seconds), 0.0f); }

void Normalize(Buffer& b, float peak)
{
    float m = 0.0f;
    for (float s : b)
        m = std::max(m, std::fabs(s));
    // A silent or empty buffer has no peak to scale by and stays as it is.
    if (m <= 0.0f)
        return;
    const float k = peak / m;
    for (float& s : b)
        s *= k;
}

void Fade(Buffer& b, double inSeconds, double outSeconds)
{
    // Each ramp is capped at the buffer length, so on a short buffer the two can overlap and
    // multiply. A length of zero skips its loop and leaves that end alone.
    const std::size_t nIn = std::min(b.size(), Samples(inSeconds));
    const std::size_t nOut = std::min(b.size(), Samples(outSeconds));
    for (std::size_t i = 0; i < nIn; ++i)
        b[i] *= static_cast<float>(i) / static_cast<float>(nIn);
    for (std::size_t i = 0; i < nOut; ++i)
        b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(nOut);
}

void RemoveDc(Buffer& b)
{
    // The feedback factor r is about 0.9943. A constant input of 0.5 comes out as 0.5, then 0.497,
    // and decays towards zero because s - x1 vanishes.
    const double r = 1.0 - 2.0 * kPi * 20.0 / kRate;
    double x1 = 0.0, y1 = 0.0;
    for (auto& s : b) {
        const double y = s - x1 + r * y1;
        x1 = s;
        y1 = y;
        s = static_cast<float>(y);
    }
}

void TrimSilence(Buffer& b, float threshold, double marginSeconds)
{
    std::size_t first = 0;
    while (first < b.size() && std::fabs(b[first]) < threshold)
        ++first;
    if (first == b.size()) {
        b.clear();
        return;
    }
    std::size_t last = b.size() - 1;
    while (last > first && std::fabs(b[last]) < threshold)
        --last;
    const std::size_t margin = Samples(marginSeconds);
    // The indices are unsigned, so subtracting a margin larger than first would wrap round to a
    // huge value.
    const std::size_t from = first > margin ? first - margin : 0;
    const std::size_t to = std::min(b.size(), last + 1 + margin);
    b = Buffer(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(to));
}

// Twelve steps double the frequency: 69 gives 440 Hz, 81 gives 880 Hz.
double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

double BandLimitedSaw(double phaseCycles, double f, double tilt)
{
    // Harmonics stop at 45 % of the sample rate, 9922.5 Hz, to stay below the Nyquist limit of
    // 11025 Hz. For f = 440 that makes 22, the highest at 9680 Hz. The fundamental is kept
    // whatever f is.
    const int n = std::max(1, static_cast<int>((kRate * 0.45) / std::max(f, 1.0)));
    double s = 0.0;
    for (int k = 1; k <= n; ++k)
        s += std::sin(2.0 * kPi * k * phaseCycles) / std::pow(k, tilt);
    return s;
}

Biquad Biquad::LowPass(double f, double q)
{
    Biquad b;
    // The kind must be set before design(), which chooses its formulas by it.
    b.kind_ = Kind::Low;
    b.design(f, q);
    return b;
}
Biquad Biquad::HighPass(double f, double q)
{
    Biquad b;
    b.kind_ = Kind::High;
    b.design(f, q);
    return b;
}
Biquad Biquad::BandPass(double f, double q)
{
    Biquad b;
    b.kind_ = Kind::Band;
    b.design(f, q);
    return b;
}

// Only the coefficients change; the sample history stays, so a sweep continues without restarting
// the filter.
void Biquad::retune(double f, double q) { design(f, q); }

void Biquad::design(double f, double q)
{
    // Keeps w strictly between 0 and pi, where its sine is positive, so that with a positive q the
    // divisor a0 stays above 1.
    f = std::clamp(f, 10.0, kRate * 0.49);
    const double w = 2.0 * kPi * f / kRate;
    const double cw = std::cos(w), sw = std::sin(w);
    const double alpha = sw / (2.0 * q);
    const double a0 = 1.0 + alpha;
    switch (kind_) {
    case Kind::Low:
        b0_ = (1.0 - cw) / 2.0 / a0;
        b1_ = (1.0 - cw) / a0;
        b2_ = b0_;
        break;
    case Kind::High:
        b0_ = (1.0 + cw) / 2.0 / a0;
        b1_ = -(1.0 + cw) / a0;
        b2_ = b0_;
        break;
    case Kind::Band:
        b0_ = alpha / a0;
        b1_ = 0.0;
        b2_ = -alpha / a0;
        break;
    }
    a1_ = -2.0 * cw / a0;
    a2_ = (1.0 - alpha) / a0;
}

float Biquad::operator()(float x)
{
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

Buffer Pluck(double f, double seconds, double damping, std::uint32_t start)
{
    Noise noise(start);
    // One period of the tone, 50 samples at 440 Hz; at least two, so that a sample's neighbour is
    // never itself.
    const std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(kRate / f));
    std::vector<float> line(period);
    // A softened noise burst: a plucked (not struck) string.
    float prev = 0.0f;
    for (auto& s : line) {
        prev = 0.5f * prev + 0.5f * noise();
        s = prev;
    }
    Buffer out(Samples(seconds));
    std::size_t idx = 0;
    for (auto& o : out) {
        const std::size_t next = (idx + 1) % period;
        const float v = line[idx];
        // Averaging neighbours wears down high harmonics faster than low ones, and a damping below
        // 1 shortens the whole ring.
        line[idx] = static_cast<float>(damping * 0.5 * (line[idx] + line[next]));
        o = v;
        idx = next;
    }
    Fade(out, 0.0, std::min(0.3, seconds / 3)); // no click where the note is cut
    return out;
}

void Reverb(Buffer& b, double mix, double decaySeconds)
{
    const double combDelays[4] = {0.0297, 0.0371, 0.0411, 0.0437};
    const double apDelays[2] = {0.005, 0.0017};
    const std::size_t tail = Samples(decaySeconds);
    Buffer dry = b;
    // The zeros appended here let the echoes ring on after the input ends; b comes back longer by
    // decaySeconds.
    dry.resize(b.size() + tail, 0.0f);
    Buffer wet(dry.size(), 0.0f);
    for (double d : combDelays) {
        const std::size_t n = Samples(d);
        // Feedback that brings the echoes down to a thousandth (60 dB) after decaySeconds: for 1 s
        // and the 0.0297 s comb, g is about 0.81.
        const double g = std::pow(0.001, d / decaySeconds);
        std::vector<float> buf(n, 0.0f);
        std::size_t i = 0;
        for (std::size_t k = 0; k < dry.size(); ++k) {
            const float y = buf[i];
            buf[i] = static_cast<float>(dry[k] + g * y);
            wet[k] += y * 0.25f;
            i = (i + 1) % n;
        }
    }
    // The combs ran in parallel on the dry signal; the allpasses run one after the other on their
    // sum, which makes the echoes denser.
    for (double d : apDelays) {
        const std::size_t n = Samples(d);
        const float g = 0.7f;
        std::vector<float> buf(n, 0.0f);
        std::size_t i = 0;
        for (auto& s : wet) {
            const float bufOut = buf[i];
            const float in = s;
            const float y = -g * in + bufOut;
            buf[i] = in + g * y;
            s = y;
            i = (i + 1) % n;
        }
    }
    for (std::size_t k = 0; k < dry.size(); ++k)
        dry[k] = static_cast<float>((1.0 - mix) * dry[k] + mix * wet[k]);
    b.swap(dry);
}

} // namespace synth
