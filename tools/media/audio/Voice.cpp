// Source-filter voice: saw-and-pulse glottal source with jitter and growl, parallel formant band-passes.
#include "tools/media/audio/Voice.h"

#include "tools/media/audio/Envelope.h"
#include "tools/media/audio/Noise.h"
#include "tools/media/audio/Oscillator.h"
#include "tools/media/audio/Svf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace media {

namespace Vowels {
// Synthesises a phrase by laying syllables one after another in a single buffer. For each sample,
// Speak takes a pitch from PitchAt, builds a buzzing source, adds breath noise, sums four parallel
// band-passes tuned from the vowel tables and applies the syllable's envelope. Oscillators, noise
// and filters are shared by the whole phrase, so phase and ringing carry over from one syllable to
// the next. Each table lists formant centres, then bandwidths, then gains.
const Vowel A{{730, 1090, 2440, 3400}, {90, 110, 160, 200}, {1.0, 0.6, 0.25, 0.1}};
const Vowel E{{530, 1840, 2480, 3500}, {70, 110, 160, 200}, {1.0, 0.5, 0.3, 0.1}};
const Vowel I{{270, 2290, 3010, 3700}, {60, 120, 170, 200}, {1.0, 0.35, 0.3, 0.12}};
const Vowel O{{570, 840, 2410, 3300}, {80, 90, 160, 200}, {1.0, 0.7, 0.12, 0.06}};
const Vowel U{{300, 870, 2240, 3300}, {60, 90, 150, 200}, {1.0, 0.4, 0.08, 0.04}};
const Vowel AE{{660, 1720, 2410, 3400}, {90, 110, 160, 200}, {1.0, 0.6, 0.3, 0.12}};
const Vowel UH{{640, 1190, 2390, 3400}, {80, 100, 150, 200}, {1.0, 0.6, 0.2, 0.08}};
const Vowel ER{{490, 1350, 1690, 3300}, {80, 100, 120, 200}, {1.0, 0.5, 0.4, 0.08}};
const Vowel OO{{440, 1020, 2240, 3300}, {70, 90, 150, 200}, {1.0, 0.5, 0.12, 0.05}};
const Vowel N{{250, 1700, 2500, 3300}, {60, 200, 250, 300}, {1.0, 0.12, 0.06, 0.03}};
const Vowel M{{250, 1100, 2300, 3300}, {60, 200, 250, 300}, {1.0, 0.08, 0.04, 0.02}};
} // namespace Vowels

namespace {

// Smoothstep: the slope is zero at both ends, so glides start and stop without a kink. 0.25 gives
// 0.15625.
double Smooth(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

// Interpolates by ratio, so equal times cover equal musical intervals: a straight glide from 200
// to 400 Hz passes 282.8 Hz halfway. With a peak, the pitch reaches it at 30% of the syllable and
// both branches agree there. Start and end must be above zero.
double PitchAt(const Syllable& s, double u) {
    if (s.pitchPeak <= 0.0) return s.pitchStart * std::pow(s.pitchEnd / s.pitchStart, u);
    constexpr double kPeakAt = 0.3;
    if (u < kPeakAt) return s.pitchStart * std::pow(s.pitchPeak / s.pitchStart, Smooth(u / kPeakAt));
    return s.pitchPeak * std::pow(s.pitchEnd / s.pitchPeak, Smooth((u - kPeakAt) / (1.0 - kPeakAt)));
}

} // namespace

Buffer Speak(const VoiceTimbre& timbre, const std::vector<Syllable>& syllables) {
    double total = 0.0;
    for (const Syllable& s : syllables)
        total += s.duration + s.gapAfter;
    // The extra 0.05 s leaves room at the end. Each syllable is converted to samples separately,
    // so the inner loop still checks against the buffer size.
    Buffer out(Samples(total + 0.05), 0.0f);

    Noise noise(timbre.seed);
    Oscillator saw, pulse, vibrato, growl;
    OnePole tilt, jitterSmooth, breathColour;
    std::array<Svf, 4> formants;
    Svf fricative;
    std::size_t cursor = 0;
    for (const Syllable& s : syllables) {
        const std::size_t length = Samples(s.duration);
        const Vowel& from = *s.from;
        const Vowel& to = s.to ? *s.to : *s.from;
        for (std::size_t i = 0; i < length && cursor + i < out.size(); ++i) {
            const double t = SecondsAt(i);
            const double u = static_cast<double>(i) / static_cast<double>(std::max<std::size_t>(1, length));
            // Low-passing white noise at 30 Hz leaves a slow random wander in place of a buzz;
            // rough = 0 removes it.
            const double jitter = jitterSmooth.Low(noise.White(), 30.0) * timbre.rough * 0.6;
            const double vib = vibrato.Sine(timbre.vibratoHz) * timbre.vibratoSemitones;
            // The exponent is in semitones over 12, so vibrato and jitter bend low and high voices
            // by the same interval. A jitter of 0.1 adds 0.3 semitones.
            const double f0 = PitchAt(s, u) * std::pow(2.0, (vib + jitter * 12.0 * 0.25) / 12.0);

            // Glottal source: a saw blended with a narrow pulse, tilted down like a real larynx.
            double source = 0.65 * saw.Saw(f0) + 0.35 * pulse.Pulse(f0, 0.25);
            // The cutoff rises with pitch so high notes keep their overtones: brightness 1 at 200
            // Hz gives 1300 Hz.
            source = tilt.Low(static_cast<float>(source), 900.0 * timbre.brightness + f0 * 2.0);
            // Growl: every other glottal cycle louder than the next (a subharmonic), as in a roar or grunt.
            const double sub = growl.Sine(f0 * 0.5);
            source *= 1.0 + timbre.rough * 0.8 * sub;
            const double breath = breathColour.High(noise.White(), 400.0) * (timbre.breath + s.hiss);
            // Voicing scales only the pitched source. At 0 the breath noise, including the share
            // added by hiss, still excites the formants.
            const double excitation = source * s.voicing + breath;

            double shaped = 0.0;
            const double mixU = Smooth(u);
            for (std::size_t f = 0; f < 4; ++f) {
                const double hz = (from.hz[f] + (to.hz[f] - from.hz[f]) * mixU) * timbre.formantScale;
                const double width =
                    (from.width[f] + (to.width[f] - from.width[f]) * mixU) * timbre.formantScale;
                const double gain = from.gain[f] + (to.gain[f] - from.gain[f]) * mixU;
                // Svf clamps its cutoff to 0.45 of the sample rate, so a formant scaled up that
                // far would sit at the wrong frequency; it is dropped before it gets there.
                if (hz > kSampleRate * 0.42) continue;
                // Q is centre over bandwidth, about 8.1 for 730 / 90. Both were multiplied by
                // formantScale, so changing the tract size leaves the resonance as it was.
                shaped += gain * formants[f].Band(static_cast<float>(excitation), hz, hz / width);
            }
            // Frication: a hiss high in the mouth, above the formants but well below the top of the band.
            shaped +=
                fricative.Band(noise.White(), 4200.0 * std::sqrt(timbre.formantScale), 1.2) * s.hiss * 0.12;

            // The hold is what attack and release leave over: 0.2 s with 0.015 and 0.06 holds for
            // 0.125 s. It stops at zero when the two are longer than the syllable.
            double envelope =
                Trapezoid(t, s.attack, std::max(0.0, s.duration - s.attack - s.release), s.release);
            // The flutter swings the level between 0.1 and 1.0, so the voice never cuts out fully.
            if (s.trillHz > 0.0) envelope *= 0.55 + 0.45 * std::sin(2.0 * std::numbers::pi * s.trillHz * t);
            out[cursor + i] += static_cast<float>(shaped * envelope * s.loudness);
        }
        cursor += length + Samples(s.gapAfter);
    }
    // One call for the whole phrase; levelling each syllable on its own would even out their
    // loudness differences.
    Normalize(out, 0.9f);
    return out;
}

} // namespace media
