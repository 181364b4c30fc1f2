/*
 * Produces the WAV files of the program, spoken ones from a text list and the others by synthesis.
 * The generators fill a Buffer at kRate samples a second, most by shaping an oscillator or noise
 * with filters and an envelope and laying the parts over one another with MixAt. GenerateSounds
 * gathers all buffers first, then levels, fades, writes and logs them in one loop. Loudness inside
 * a generator therefore matters only as a balance between its parts.
 */
#include "Sounds.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "Speech.h"
#include "Synth.h"
#include "WavFile.h"

using namespace synth;

namespace {

// ---------------------------------------------------------------- helpers

Buffer Tone(double seconds, const std::function<double(double)>& freqAt,
            const std::function<double(double phase, double f, double t)>& wave,
            const std::function<double(double)>& ampAt)
{
    Buffer out(Samples(seconds));
    // Phase is counted in cycles and summed sample by sample, so a changing frequency bends the
    // wave without a jump. Computing it as frequency times time would break the wave at a change.
    // The wrap below keeps it in 0..1.
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = freqAt(t);
        out[i] = static_cast<float>(ampAt(t) * wave(phase, f, t));
        phase += f / kRate;
        phase -= std::floor(phase);
    }
    return out;
}

// Has the signature Tone expects of a wave and needs just the phase.
double Sine(double phase, double, double) { return std::sin(2.0 * kPi * phase); }

// Attack, then exponential decay towards a sustain level, release at the end.
std::function<double(double)> Envelope(double seconds, double attack, double decay, double sustain, double release)
{
    // Captures by value, because the returned function outlives this call.
    return [=](double t) {
        double a;
        // An attack of 0 is allowed: no t is below it, so the division is skipped. The other
        // branch limits the decay for the same reason.
        if (t < attack)
            a = t / attack;
        else
            a = sustain + (1.0 - sustain) * std::exp(-(t - attack) / std::max(decay, 1e-4));
        // The release scales whatever level has been reached. With 0.361 s and a release of 0.05 s
        // it sets in at 0.311 s and reaches zero at the end.
        if (t > seconds - release)
            a *= std::max(0.0, (seconds - t) / release);
        return a;
    };
}

// A mallet/bell-like FM note for jingles.
Buffer Chime(double midi, double seconds, double brightness = 1.0)
{
    const double f = NoteHz(midi);
    Buffer out(Samples(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The modulation fades faster than the loudness (6.0 against 3.2), so a note starts bright
        // and ends almost pure. The ratio 3.5 puts overtones between the harmonics, which gives
        // the bell character.
        const double idx = brightness * 2.5 * std::exp(-t * 6.0);
        const double mod = idx * std::sin(2.0 * kPi * f * 3.5 * t);
        const double env = std::min(1.0, t / 0.004) * std::exp(-t * 3.2);
        out[i] = static_cast<float>(env * (0.8 * std::sin(2.0 * kPi * f * t + mod) + 0.2 * std::sin(4.0 * kPi * f * t)));
    }
    // Short notes are still loud when they stop: after 0.3 s the decay factor is about 0.38, and
    // without the fade the cut would click.
    Fade(out, 0.0, 0.03);
    return out;
}

// Pitches are MIDI numbers, and 0 or less is a rest. The start of a note follows from step and
// beats, its length from ring, so notes can sound into the next ones.
Buffer Melody(const std::vector<std::pair<double, double>>& notes, double step, double ring, double brightness = 1.0)
{
    Buffer out;
    double at = 0.0;
    for (const auto& [midi, beats] : notes) {
        if (midi > 0)
            MixAt(out, Chime(midi, ring, brightness), at, 0.5f);
        at += beats * step;
    }
    return out;
}

// ---------------------------------------------------------------- items

// Car horn: two detuned nasal tones a major third apart, honked twice.
Buffer Honk()
{
    auto honk = [](double seconds) {
        Buffer out(Samples(seconds));
        Biquad body1 = Biquad::BandPass(1500.0, 1.2), body2 = Biquad::BandPass(3000.0, 2.0);
        // Both phases run in cycles; the two oscillators keep their own so that their beating goes
        // on through the honk.
        double p1 = 0, p2 = 0;
        const double f1 = 370.0, f2 = 466.0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            // Square-ish reed waves: odd and even harmonics with a buzz.
            const double s = BandLimitedSaw(p1, f1, 0.8) + BandLimitedSaw(p2, f2, 0.8);
            p1 += f1 / kRate;
            p2 += f2 / kRate;
            const float x = static_cast<float>(s * 0.25);
            const double env = std::min(1.0, t / 0.015) * std::min(1.0, (seconds - t) / 0.03);
            // The clipper comes after the two body resonances and a share of the dry signal, so it
            // acts on their sum and adds roughness; the envelope is applied last and keeps the
            // ramps smooth.
            out[i] = static_cast<float>(env * SoftClip(body1(x) * 2.0f + body2(x) + 0.3f * x, 2.0f));
        }
        return out;
    };
    Buffer out;
    MixAt(out, honk(0.32), 0.0);
    // The first honk ends at 0.32 s, which leaves a gap of 0.13 s before this one.
    MixAt(out, honk(0.75), 0.45);
    return out;
}

// Rooster: "ki-ke-ri-kiiii", a harsh voiced source through moving formants.
Buffer Rooster()
{
    // Times are in seconds, the rest in Hz: f0a and f0b are the pitch at start and end, form1 and
    // form2 the centres of two resonances. The third resonance is fixed at 3200 Hz.
    struct Syl {
        double start, len, f0a, f0b, form1, form2;
    };
    const Syl syl[] = {{0.00, 0.12, 620, 700, 420, 2300},
                       {0.17, 0.14, 720, 820, 520, 1900},
                       {0.36, 0.18, 820, 880, 600, 1700},
                       {0.60, 0.95, 900, 560, 700, 1300}};
    Buffer out;
    Noise noise(7);
    for (const auto& s : syl) {
        Buffer b(Samples(s.len));
        Biquad f1 = Biquad::BandPass(s.form1, 3.0), f2 = Biquad::BandPass(s.form2, 4.0), f3 = Biquad::BandPass(3200, 5.0);
        double phase = 0.0;
        for (std::size_t i = 0; i < b.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double u = t / s.len;
            // The long last syllable rises briefly before it falls away.
            double f0 = s.f0a + (s.f0b - s.f0a) * (s.len > 0.5 ? std::pow(u, 1.6) : u);
            // Only the last syllable is longer than 0.5 s. During its first 15 percent the pitch
            // climbs from 900 towards 990 Hz.
            if (s.len > 0.5 && u < 0.15)
                f0 = s.f0a * (1.0 + 0.1 * u / 0.15);
            // A flutter of 27 Hz and a little noise on the pitch make the voice harsh; the source
            // below adds a 41 Hz rattle in loudness.
            f0 *= 1.0 + 0.012 * std::sin(2 * kPi * 27.0 * t) + 0.01 * noise();
            phase += f0 / kRate;
            const double src = BandLimitedSaw(phase, f0, 0.7) * (1.0 + 0.35 * std::sin(2 * kPi * 41.0 * t)) + 0.6 * noise();
            const float x = static_cast<float>(src * 0.2);
            // Attack and release are fractions of the syllable, not times: the last one takes 35
            // percent to die away, about 0.33 s, the short ones 15 percent.
            const double env = std::min(1.0, u / 0.06) * std::min(1.0, (1.0 - u) / (s.len > 0.5 ? 0.35 : 0.15));
            b[i] = static_cast<float>(env * (2.5 * f1(x) + 2.0 * f2(x) + 0.8 * f3(x)));
        }
        // The consonant "k" before each syllable: a short noise click.
        Buffer k(Samples(0.025));
        Biquad kb = Biquad::BandPass(2500, 1.5);
        for (std::size_t i = 0; i < k.size(); ++i)
            k[i] = kb(noise()) * static_cast<float>(std::exp(-static_cast<double>(i) / (0.006 * kRate)));
        // The click starts 20 ms ahead of its syllable. The first syllable starts at 0, where the
        // limit prevents a negative position.
        MixAt(out, k, std::max(0.0, s.start - 0.02), 1.0f);
        MixAt(out, b, s.start);
    }
    return out;
}

// Harp: an upward glissando of plucked strings over a C major scale,
// ending on a ringing chord.
Buffer Harp()
{
    const int scale[] = {0, 2, 4, 5, 7, 9, 11};
    Buffer out;
    double at = 0.0;
    for (int i = 0; i < 15; ++i) {
        // Integer division gives the octave and the remainder the step: i = 0 is note 55, i = 7 is
        // 67 and i = 14 is 79.
        const double midi = 55 + 12 * (i / 7) + scale[i % 7];
        MixAt(out, Pluck(NoteHz(midi), 2.0, 0.9985, 100 + i), at, 0.35f);
        at += 0.065;
    }
    // After 15 steps of 0.065 s the time stands at 0.975 s, so the chord enters at 1.025 s.
    for (double midi : {60.0, 64.0, 67.0, 72.0})
        MixAt(out, Pluck(NoteHz(midi), 1.6, 0.998, static_cast<std::uint32_t>(midi)), at + 0.05, 0.35f);
    Biquad warm = Biquad::LowPass(4500, 0.7);
    for (auto& s : out)
        s = warm(s);
    // The length is fixed before the fade; the other way round the cut would remove the faded end.
    out.resize(Samples(2.6));
    Fade(out, 0.0, 0.4);
    return out;
}

// Dog: two barks, a rough source with a falling pitch and an "o" formant.
Buffer Bark()
{
    Noise noise(11);
    auto bark = [&](double f0a, double f0b, double len) {
        Buffer b(Samples(len));
        Biquad f1 = Biquad::BandPass(650, 2.5), f2 = Biquad::BandPass(1300, 3.0), f3 = Biquad::BandPass(2600, 4.0);
        double phase = 0;
        for (std::size_t i = 0; i < b.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double u = t / len;
            const double f0 = f0a + (f0b - f0a) * u;
            phase += f0 / kRate * (1.0 + 0.03 * noise());
            // Breath noise is strongest at the onset and gone at the end, while the voiced part
            // stays.
            const double src = BandLimitedSaw(phase, f0, 0.6) + 1.2 * noise() * (1.0 - u);
            const float x = static_cast<float>(src * 0.2);
            // A hard attack of 8 ms, a quick decay, and a 30 ms ramp that brings the rest to zero.
            const double env = std::min(1.0, t / 0.008) * std::exp(-t * 9.0) * std::min(1.0, (len - t) / 0.03);
            b[i] = static_cast<float>(env * (3.0 * f1(x) + 2.2 * f2(x) + 0.8 * f3(x)));
        }
        return b;
    };
    Buffer out;
    MixAt(out, bark(480, 300, 0.22), 0.0);
    // The starts leave gaps of 0.16 s and then 0.33 s, so the last bark stands a little apart.
    MixAt(out, bark(520, 320, 0.24), 0.38);
    MixAt(out, bark(470, 280, 0.28), 0.95);
    return out;
}

// Cow: a long low "mmmuuuh" whose mouth opens after the nasal start.
Buffer Moo()
{
    const double len = 2.0;
    Noise noise(13);
    Buffer out(Samples(len));
    Biquad f1 = Biquad::BandPass(300, 4.0), f2 = Biquad::BandPass(700, 5.0), f3 = Biquad::BandPass(2300, 6.0);
    Biquad nasal = Biquad::LowPass(350, 0.8);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double u = t / len;
        // The pitch rises from 105 to about 145 Hz at 0.77 s, is back at 1.54 s and stays there; a
        // 5 Hz vibrato of 3 Hz lies on top.
        const double f0 = 105 + 40 * std::sin(kPi * std::min(1.0, u * 1.3)) + 3 * std::sin(2 * kPi * 5 * t);
        phase += f0 / kRate * (1.0 + 0.004 * noise());
        const float x = static_cast<float>(BandLimitedSaw(phase, f0, 1.0) * 0.25 + 0.03 * noise());
        // Stays 0 up to 0.25 s and reaches 1 at 0.6 s; it steers both the resonances and the blend
        // below.
        const double open = std::clamp((t - 0.25) / 0.35, 0.0, 1.0); // m -> uh
        // Follows the mouth in every sample, from 250 to 500 Hz here and from 600 to 950 Hz in the
        // second filter. The centres given at construction are replaced before the first sample.
        f1.retune(250 + 250 * open, 4.0);
        f2.retune(600 + 350 * open, 5.0);
        const double mouth = 3.0 * f1(x) + 2.2 * f2(x) + 0.4 * f3(x);
        const double env = std::min(1.0, t / 0.15) * std::min(1.0, (len - t) / 0.45);
        // Crossfades from the closed, nasal sound to the open one, so the two are never switched
        // abruptly.
        out[i] = static_cast<float>(env * ((1.0 - open) * 1.5 * nasal(x) + open * mouth));
    }
    return out;
}

// Organ: drawbar harmonics with a slow tremolo, a plagal "Amen" cadence.
Buffer Organ()
{
    // Pairs of frequency multiple and level; 0.5 is the octave below the played note.
    const double drawbars[][2] = {{0.5, 0.6}, {1, 1.0}, {2, 0.7}, {3, 0.45}, {4, 0.5}, {6, 0.2}, {8, 0.25}};
    auto chord = [&](std::initializer_list<double> notes, double len) {
        Buffer b(Samples(len));
        for (std::size_t i = 0; i < b.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            double s = 0;
            for (double n : notes) {
                const double f = NoteHz(n);
                // Partials above 45 percent of the sample rate are left out, because beyond half
                // of it they would fold back as false tones.
                for (const auto& d : drawbars)
                    if (f * d[0] < kRate * 0.45)
                        s += d[1] * std::sin(2 * kPi * f * d[0] * t * (1.0 + 0.0007 * std::sin(2 * kPi * 6.5 * t)));
            }
            const double env = std::min(1.0, t / 0.03) * std::min(1.0, (len - t) / 0.08);
            b[i] = static_cast<float>(env * s * (1.0 + 0.12 * std::sin(2 * kPi * 6.5 * t)));
        }
        return b;
    };
    Buffer out;
    MixAt(out, chord({41, 53, 60, 65, 69}, 1.05), 0.0);     // F major
    // Starts 50 ms before the first chord ends, within that chord's release, so the change has no
    // hole.
    MixAt(out, chord({36, 48, 55, 64, 72}, 1.45), 1.0);     // C major
    Reverb(out, 0.35, 1.2);
    // The chords end at 2.45 s, which leaves 0.35 s for the reverb. The fade has to follow the
    // cut.
    out.resize(Samples(2.8));
    Fade(out, 0.0, 0.3);
    return out;
}

// Snare drum roll with a crescendo, a last accent and a cymbal.
Buffer DrumRoll()
{
    Noise noise(17);
    // snappy is the decay time of the snare wires in seconds: 0.035 in the roll, 0.07 for the
    // ringing last accent.
    auto hit = [&](float gain, double snappy) {
        Buffer b(Samples(0.12));
        Biquad wires = Biquad::BandPass(3500, 0.8);
        for (std::size_t i = 0; i < b.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double head = std::sin(2 * kPi * 190 * t) * std::exp(-t * 45);
            const double snare = wires(noise()) * std::exp(-t / snappy);
            b[i] = gain * static_cast<float>(0.5 * head + 1.6 * snare);
        }
        return b;
    };
    Buffer out;
    const double rollLen = 1.7;
    int k = 0;
    // 22 strokes a second for 1.7 s make 38 strokes. A stroke lasts 0.12 s, so up to three overlap
    // and merge into a roll.
    for (double t = 0; t < rollLen; t += 1.0 / 22.0, ++k) {
        // The gain grows from 0.25 to about 0.85, and every second stroke is weaker, like the
        // second hand of a drummer.
        const float g = static_cast<float>(0.25 + 0.6 * t / rollLen) * (k % 2 ? 0.85f : 1.0f);
        MixAt(out, hit(g, 0.035), t);
    }
    MixAt(out, hit(1.4f, 0.07), rollLen + 0.03);
    Buffer crash(Samples(1.0));
    Biquad hp = Biquad::HighPass(5000, 0.7);
    for (std::size_t i = 0; i < crash.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        crash[i] = hp(noise()) * static_cast<float>(std::exp(-t * 3.0) * 0.7);
    }
    // Placed at the same time as the accent, so both are heard as one stroke.
    MixAt(out, crash, rollLen + 0.03);
    return out;
}

// Trumpet: a fanfare "ta-ta-ta-taaa" with brass brightness that follows
// the loudness, a small pitch scoop at each attack and vibrato on the long
// note.
Buffer Trumpet()
{
    const std::pair<double, double> notes[] = {{67, 0.16}, {67, 0.16}, {67, 0.16}, {72, 0.55}, {67, 0.2}, {72, 0.8}};
    Buffer out;
    double at = 0;
    for (const auto& [midi, len] : notes) {
        const double f = NoteHz(midi);
        // The extra 0.05 s is more than the 0.03 s gap added below, so notes overlap by 20 ms
        // during the release.
        Buffer b(Samples(len + 0.05));
        double phase = 0;
        for (std::size_t i = 0; i < b.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double env = std::min(1.0, t / 0.035) * std::min(1.0, std::max(0.0, (len + 0.05 - t) / 0.06));
            // Starts 3 percent flat and closes most of that gap within some 60 ms.
            const double scoop = 1.0 - 0.03 * std::exp(-t / 0.02);
            // Applies to the notes of 0.55 and 0.8 s and grows over their first 0.3 s.
            const double vib = len > 0.4 ? 1.0 + 0.006 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.3) : 1.0;
            const double fi = f * scoop * vib;
            phase += fi / kRate;
            // Loudness sets the strength of the upper harmonics. At full level the power below is
            // 1 for all of them; near silence it is about 0.56 for the first and 0.001 for the
            // twelfth.
            const double bright = 0.35 + 0.65 * env;
            double s = 0;
            for (int h = 1; h <= 12; ++h) // the highest stays well below the Nyquist frequency
                s += std::pow(bright, h * 0.55) * std::sin(2 * kPi * h * phase) * (h <= 3 ? 0.8 : 1.0) / std::sqrt(h);
            b[i] = static_cast<float>(env * s);
        }
        MixAt(out, b, at, 0.3f);
        at += len + 0.03;
    }
    Reverb(out, 0.2, 0.6);
    // The minimum lets resize shorten but never pad; added silence would take the fade away from
    // the sound.
    out.resize(std::min(out.size(), Samples(2.6)));
    Fade(out, 0.0, 0.12);
    return out;
}

// Violin: a bowed sawtooth with vibrato through body resonances.
Buffer Violin()
{
    const std::pair<double, double> notes[] = {{69, 0.55}, {76, 0.55}, {74, 0.3}, {72, 0.3}, {74, 0.9}};
    Noise noise(19);
    Buffer out;
    double at = 0;
    for (const auto& [midi, len] : notes) {
        const double f = NoteHz(midi);
        Buffer b(Samples(len + 0.08));
        // These resonances stay put while the pitch moves, as those of a wooden body do, so
        // different notes get a different colour.
        Biquad r1 = Biquad::BandPass(290, 3), r2 = Biquad::BandPass(480, 3), r3 = Biquad::BandPass(1100, 2),
               r4 = Biquad::BandPass(2700, 2), r5 = Biquad::BandPass(4000, 3);
        double phase = 0;
        for (std::size_t i = 0; i < b.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double vib = 1.0 + 0.007 * std::sin(2 * kPi * 5.6 * t) * std::min(1.0, t / 0.25);
            // The vibrato needs 0.25 s to reach its full depth, which leaves the start of a note
            // steady.
            phase += f * vib / kRate;
            const float x = static_cast<float>(BandLimitedSaw(phase, f * vib, 1.0) * 0.3 + 0.02 * noise());
            const double env = std::min(1.0, t / 0.08) * std::min(1.0, std::max(0.0, (len + 0.08 - t) / 0.1));
            b[i] = static_cast<float>(env * (1.2 * r1(x) + 1.0 * r2(x) + 1.3 * r3(x) + 1.6 * r4(x) + 0.8 * r5(x) + 0.3 * x));
        }
        MixAt(out, b, at);
        // Advances by len although the buffer is 0.08 s longer, so the notes run into each other
        // as on one bow.
        at += len;
    }
    Reverb(out, 0.25, 0.8);
    out.resize(std::min(out.size(), Samples(2.9)));
    Fade(out, 0.0, 0.15);
    return out;
}

// Bird: quick rising chirps and a trill, thin whistles high up.
Buffer Bird()
{
    // Sweeps from f0 to f1 with a wobble of 250 Hz. The loudness is half a sine period, zero at
    // both ends, so chirps can be set side by side without clicks.
    auto chirp = [](double f0, double f1, double len) {
        return Tone(
            len, [=](double t) { return f0 + (f1 - f0) * (t / len) + 250 * std::sin(2 * kPi * 38 * t); }, Sine,
            [=](double t) { return std::sin(kPi * t / len); });
    };
    Buffer out;
    double at = 0;
    for (int i = 0; i < 3; ++i) {
        MixAt(out, chirp(2800, 4600, 0.09), at, 0.8f);
        at += 0.14;
    }
    at += 0.12;
    // The trill: chirps of 45 ms every 55 ms, falling in pitch where the three calls before it
    // rise.
    for (int i = 0; i < 10; ++i) {
        MixAt(out, chirp(4200, 3400, 0.045), at, 0.7f);
        at += 0.055;
    }
    at += 0.1;
    MixAt(out, chirp(3000, 5200, 0.16), at, 0.8f);
    MixAt(out, chirp(5000, 3600, 0.12), at + 0.18, 0.7f);
    return out;
}

// ---------------------------------------------------------------- signals

Buffer DialTone()
{
    Buffer b = Tone(1.2, [](double) { return 425.0; }, Sine, [](double) { return 1.0; });
    // The tone runs at constant level, so its ends need this fade against clicks.
    Fade(b, 0.01, 0.02);
    return b;
}

// Pulse dialling: the relay clicks of three digits at ten pulses a second.
Buffer PulseDial()
{
    Noise noise(23);
    auto click = [&]() {
        Buffer c(Samples(0.03));
        Biquad body = Biquad::BandPass(1800, 2.0);
        for (std::size_t i = 0; i < c.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            c[i] = static_cast<float>((body(noise()) * 2.5 + std::sin(2 * kPi * 900 * t)) * std::exp(-t * 180));
        }
        return c;
    };
    Buffer out;
    double at = 0.05;
    // A digit is sent as that many pulses, 100 ms apart. A pulse is two clicks, the second 60 ms
    // later and half as loud, and 0.35 s are added after a digit.
    for (int digit : {4, 2, 6}) {
        for (int p = 0; p < digit; ++p) {
            MixAt(out, click(), at);           // break
            MixAt(out, click(), at + 0.06, 0.5f); // make
            at += 0.1;
        }
        at += 0.35;
    }
    return out;
}

// A mobile's ring: two bursts of a fast two-tone trill.
Buffer Cellular()
{
    Buffer out;
    for (int burst = 0; burst < 2; ++burst) {
        // The pitch changes every 1/32 s: 16 cycles a second, half of each at 1320 Hz and half at
        // 1650 Hz. A burst lasts 0.55 s and the next starts at 0.8 s.
        Buffer b = Tone(
            0.55, [](double t) { return std::fmod(t * 16.0, 1.0) < 0.5 ? 1320.0 : 1650.0; },
            [](double p, double, double) { return 0.7 * std::sin(2 * kPi * p) + 0.3 * (std::sin(2 * kPi * p) > 0 ? 1 : -1); },
            [](double t) { return std::min(1.0, t / 0.01) * std::min(1.0, (0.55 - t) / 0.02); });
        MixAt(out, b, burst * 0.8);
    }
    return out;
}

// The start melody: a little detective motif over a walking bass.
Buffer Jingle()
{
    const double step = 0.19;
    // The beats add up to 16, the same as eight bass notes of two steps. The closing chord relies
    // on this: it is set at 16 steps, or 3.04 s. Changing the tune means changing all three.
    Buffer out = Melody({{64, 1}, {67, 1}, {69, 2}, {72, 1}, {71, 1}, {67, 1}, {69, 1}, {76, 2}, {74, 1}, {72, 1}, {69, 4}}, step, 0.9);
    Buffer bass;
    double at = 0;
    for (double n : {45.0, 48.0, 52.0, 55.0, 57.0, 55.0, 52.0, 48.0}) {
        // Slightly shorter than its two steps, so that repeated bass notes stay separate.
        Buffer b = Tone(
            step * 1.9, [=](double) { return NoteHz(n); },
            [](double p, double, double) { return std::sin(2 * kPi * p) + 0.3 * std::sin(4 * kPi * p); },
            Envelope(step * 1.9, 0.01, 0.25, 0.2, 0.05));
        MixAt(bass, b, at, 0.35f);
        at += step * 2;
    }
    MixAt(out, bass, 0.0);
    // Closing chord.
    for (double n : {57.0, 60.0, 64.0, 69.0})
        MixAt(out, Chime(n, 1.0, 0.6), 16 * step, 0.22f);
    Reverb(out, 0.25, 0.7);
    out.resize(std::min(out.size(), Samples(3.6)));
    Fade(out, 0.0, 0.3);
    return out;
}

// warble is a fraction of the pitch: 0.03 at 880 Hz swings it by about 26 Hz, 14 times a second; 0
// gives a steady tone.
Buffer Beep(double f, double len, double warble)
{
    Buffer b = Tone(
        len, [=](double t) { return f * (1.0 + warble * std::sin(2 * kPi * 14 * t)); }, Sine,
        [=](double t) { return std::min(1.0, t / 0.005) * std::min(1.0, (len - t) / 0.02); });
    return b;
}

// Both halves bring their own ramps, so the level is near zero where the pitch changes.
Buffer TwoTone(double f1, double f2, double len, double warble)
{
    Buffer out = Beep(f1, len / 2, warble);
    Append(out, Beep(f2, len / 2, warble));
    return out;
}

// ---------------------------------------------------------------- speech

// Little tunes that can precede a spoken feedback.
Buffer Lead(const std::string& kind)
{
    if (kind == "up")
        return Melody({{72, 1}, {76, 1}, {79, 1}}, 0.08, 0.35);
    if (kind == "fanfare")
        return Melody({{67, 1}, {72, 1}, {76, 1}, {84, 1}}, 0.07, 0.3);
    if (kind == "down")
        return Melody({{67, 1}, {63, 1}}, 0.13, 0.3, 0.5);
    // Any other kind, blank included, gives an empty buffer, which SpeakWithin takes as speech
    // without a tune.
    return {};
}

std::string Trim(const std::string& s)
{
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return {};
    const auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// The name becomes the WAV file name, lead selects a tune in Lead, and text is what is spoken.
struct SpokenEntry {
    std::string name, lead, text;
};

bool ReadSpeechList(const std::string& path, std::vector<SpokenEntry>& out, std::string* error)
{
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::string line;
    int no = 0;
    while (std::getline(in, line)) {
        ++no;
        line = Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        std::stringstream ss(line);
        std::string a, b, c;
        // The third read has no separator, so the text itself may contain '|'. The tune may be
        // blank, but both separators must be there.
        if (!std::getline(ss, a, '|') || !std::getline(ss, b, '|') || !std::getline(ss, c)) {
            *error = path + ":" + std::to_string(no) + ": expected NAME | jingle | text";
            return false;
        }
        out.push_back({Trim(a), Trim(b), Trim(c)});
    }
    return true;
}

// Keeps digits short and feedback under two seconds by speaking faster
// when a phrase comes out too long.
Buffer SpeakWithin(Speech& speech, const std::string& text, int rate, int pitch, double maxSeconds, const Buffer& lead)
{
    Buffer out;
    // Eleven attempts at most: a rate of 150 goes up in steps of 20 to 350.
    for (int r = rate; r <= rate + 200; r += 20) {
        Buffer words = speech.say(text, r, pitch);
        out = lead;
        // The minimum guards the unsigned subtraction, which would wrap round for a tune shorter
        // than 0.12 s.
        if (!lead.empty())
            out.resize(out.size() - std::min(out.size(), Samples(0.12))); // speech overlaps the chime's tail
        Buffer mix = out;
        MixAt(mix, words, Seconds(out), 1.0f);
        // The limit covers tune and words together, so a longer tune leaves less time for the
        // text.
        if (Seconds(mix) <= maxSeconds)
            return mix;
        // Keeps the latest attempt. If even the fastest one is too long, it is returned as it is,
        // so the result can exceed maxSeconds.
        out = mix;
    }
    return out;
}

} // namespace

bool GenerateSounds(const std::string& speechList, const std::string& wavDir,
                    const std::function<void(const std::string&)>& log, std::string* error)
{
    std::vector<std::pair<std::string, Buffer>> sounds;

    std::vector<SpokenEntry> spoken;
    // The list and the speech engine are checked before any file is written, so a failure here
    // leaves the folder untouched.
    if (!ReadSpeechList(speechList, spoken, error))
        return false;
    Speech speech;
    if (!speech.ok()) {
        *error = speech.error();
        return false;
    }
    for (const auto& e : spoken) {
        // A name of one digit gets a slower starting rate but a tighter limit of 0.72 s, and its
        // tune entry is not used.
        const bool digit = e.name.size() == 1 && std::isdigit(static_cast<unsigned char>(e.name[0]));
        Buffer b = digit ? SpeakWithin(speech, e.text, 150, 45, 0.72, {})
                         : SpeakWithin(speech, e.text, 165, 55, 1.9, Lead(e.lead));
        if (b.empty()) {
            *error = "no speech for " + e.name;
            return false;
        }
        sounds.emplace_back(e.name, std::move(b));
    }

    sounds.emplace_back("HONK", Honk());
    sounds.emplace_back("HAHN", Rooster());
    sounds.emplace_back("HARFE", Harp());
    sounds.emplace_back("HUND", Bark());
    sounds.emplace_back("KUH", Moo());
    sounds.emplace_back("ORGEL", Organ());
    sounds.emplace_back("DRUMROL3", DrumRoll());
    sounds.emplace_back("TROMPETE", Trumpet());
    sounds.emplace_back("GEIGE", Violin());
    sounds.emplace_back("VOGEL", Bird());
    sounds.emplace_back("WAHLTON", DialTone());
    sounds.emplace_back("WAHLPULS", PulseDial());
    sounds.emplace_back("CELLULAR", Cellular());
    sounds.emplace_back("JINGLE", Jingle());
    sounds.emplace_back("S1", Beep(880, 0.18, 0.0));
    sounds.emplace_back("S2", TwoTone(660, 990, 0.36, 0.0));
    // The WBL signals repeat the pitches of S1 and S2, but longer and with a warble.
    sounds.emplace_back("S1WBL", Beep(880, 0.45, 0.03));
    sounds.emplace_back("S2WBL", TwoTone(660, 990, 0.6, 0.03));

    for (auto& [name, b] : sounds) {
        // One common peak level below full scale for speech, music and
        // signals alike.
        RemoveDc(b);
        // The order counts: an offset would distort the peak measured here, and the fade comes
        // last so that the finished samples start and end softly.
        Normalize(b, 0.8f);
        Fade(b, 0.002, 0.005);
        const std::string path = wavDir + "/" + name + ".WAV";
        if (!WriteWavFile(path, b, kRate, error))
            return false;
        // Measured after the fade, so the log shows the level that was really written, which can
        // lie below 0.8.
        float peak = 0;
        for (float s : b)
            peak = std::max(peak, std::fabs(s));
        char line[128];
        std::snprintf(line, sizeof line, "%-10s %5.2f s  peak %.2f", (name + ".WAV").c_str(), Seconds(b), peak);
        log(line);
    }
    return true;
}
