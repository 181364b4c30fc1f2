#pragma once
// Small building blocks for the synthesised sounds. Everything works on
// float buffers at one fixed rate; randomness starts from a fixed value so
// that every build produces the same files.
#include <cstdint>
#include <random>
#include <vector>

namespace synth {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
using Buffer = std::vector<float>;

inline std::size_t Samples(double seconds) { return static_cast<std::size_t>(seconds * kRate + 0.5); }
inline double Seconds(const Buffer& b) { return static_cast<double>(b.size()) / kRate; }

// Adds src into dst starting at the given time, growing dst as needed.
void MixAt(Buffer& dst, const Buffer& src, double atSeconds, float gain = 1.0f);
void Append(Buffer& dst, const Buffer& src);
Buffer Silence(double seconds);
// Scales the buffer so that its largest magnitude is peak.
void Normalize(Buffer& b, float peak);
// Linear fades at both ends (avoids clicks).
void Fade(Buffer& b, double inSeconds, double outSeconds);
// Removes any constant offset (a plucked string's noise burst, an
// asymmetric horn wave) with a gentle high pass at about 20 Hz.
void RemoveDc(Buffer& b);
// Drops leading and trailing samples below threshold, keeping a margin.
void TrimSilence(Buffer& b, float threshold, double marginSeconds);
// Converts a tempo-free pitch number (MIDI note) to Hertz.
double NoteHz(double midi);

// Sum of harmonics 1..n of f with amplitudes 1/k^tilt, band-limited below
// the Nyquist frequency; phase is the running phase in cycles.
double BandLimitedSaw(double phaseCycles, double f, double tilt = 1.0);

// Deterministic noise source.
class Noise {
public:
    explicit Noise(std::uint32_t start) : gen_(start), dist_(-1.0f, 1.0f) {}
    float operator()() { return dist_(gen_); }

private:
    std::mt19937 gen_;
    std::uniform_real_distribution<float> dist_;
};

// Robert Bristow-Johnson biquad sections.
class Biquad {
public:
    static Biquad LowPass(double f, double q);
    static Biquad HighPass(double f, double q);
    static Biquad BandPass(double f, double q); // peak gain 1
    float operator()(float x);
    void retune(double f, double q); // keeps the kind, for sweeping band passes

private:
    enum class Kind { Low, High, Band } kind_ = Kind::Low;
    void design(double f, double q);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A plucked string (Karplus-Strong with a damped averaging loop).
Buffer Pluck(double f, double seconds, double damping, std::uint32_t start);

// A small room: a few feedback combs and allpasses (Schroeder).
void Reverb(Buffer& b, double mix, double decaySeconds);

// Soft saturation.
inline float SoftClip(float x, float drive);

} // namespace synth

#include <cmath>
inline float synth::SoftClip(float x, float drive) { return static_cast<float>(std::tanh(x * drive) / std::tanh(drive)); }
