// The note voices: FM bells and pianos, filtered saws and squares, and synthesised drums.
#include "tools/media/audio/Instruments.h"

#include "tools/media/audio/Envelope.h"
#include "tools/media/audio/Noise.h"
#include "tools/media/audio/Oscillator.h"
#include "tools/media/audio/Render.h"
#include "tools/media/audio/Svf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace media::Instruments {

namespace {

// Renders one note or drum hit per call into its own buffer, with no state kept between calls.
// Pitched voices build local oscillators and filters, then shape each sample with Gate, which
// holds until seconds and releases, or with AttackDecay, which rings out by itself. They render
// past seconds to leave room for that ending, while drums have fixed lengths. Velocity scales the
// level, and in Bell, ElectricPiano, PluckBass and SynthBass it also brightens the tone.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Sustain-then-release gate for notes that hold while the key is down.
double Gate(double t, double attack, double seconds, double release) {
    // The parts join without a step when seconds is at least attack. After that the level falls in
    // a straight line, so a 1 s note with a 0.55 s release is at half level at 1.275 s, and the
    // clamp keeps later samples at zero.
    if (t < attack) return t / attack;
    if (t < seconds) return 1.0;
    return std::max(0.0, 1.0 - (t - seconds) / release);
}

// Six detuned square waves: the metallic core of hats and cymbals.
class MetalBank {
public:
    float Next() {
        // Apart from the first, the ratios are not whole numbers, so the squares never line up
        // into one clear note. Next must run once per sample, since each oscillator keeps its own
        // phase.
        static constexpr std::array<double, 6> kRatios = {1.0, 1.4471, 1.6170, 1.9265, 2.5028, 2.6637};
        float sum = 0.0f;
        for (std::size_t i = 0; i < kRatios.size(); ++i)
            sum += oscillators_[i].Pulse(317.0 * kRatios[i]);
        // Dividing by the number of oscillators keeps the sum within the range of a single one, so
        // the divisor must follow the size of kRatios.
        return sum / 6.0f;
    }

private:
    std::array<Oscillator, 6> oscillators_;
};

} // namespace

// Note 69 is 440 Hz and each 12 steps double it, so note 60 gives about 261.6 Hz. Fractions of a
// step work too.
double NoteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

Buffer Bell(double hz, double seconds, double velocity) {
    Oscillator carrier, modulator, partial;
    return Render(seconds + 1.4, [&](double t) {
        // High bells get a gentler index so their sidebands stay below the top of the band.
        const double reach = std::clamp(1500.0 / hz, 0.25, 1.0);
        // The index sets how bright the bell is. At full velocity it falls from 2.45 to 0.25,
        // scaled by reach, which is 1 up to 1500 Hz, 0.5 at 3000 Hz and 0.25 from 6000 Hz.
        const double index = (2.2 * velocity * std::exp(-t / 0.25) + 0.25) * reach;
        const double mod = modulator.Sine(hz * 3.5) * index;
        // The carrier's phase is advanced by hand because the modulation is added to the phase
        // when the sine is read. The modulator's 3.5 ratio puts the sidebands off the harmonic
        // series, which gives the metallic ring.
        carrier.set_phase(carrier.phase() + hz / kSampleRate);
        const double body = std::sin(kTwoPi * carrier.phase() + mod);
        const double shine = 0.3 * partial.Sine(hz * 2.0) * std::exp(-t / 0.12);
        return velocity * (body + shine) * AttackDecay(t, 0.002, 0.55) * 0.5;
    });
}

Buffer Marimba(double hz, double seconds, double velocity) {
    Oscillator fundamental, overtone;
    // The seed comes from the pitch, so a repeated note has the same mallet click.
    Noise noise(static_cast<std::uint32_t>(hz * 10.0));
    Svf click;
    // Short notes are still given time to ring: 0.1 s renders 0.85 s. seconds sets only the buffer
    // length, not the decay.
    return Render(std::max(seconds, 0.25) + 0.6, [&](double t) {
        const double tone = fundamental.Sine(hz) * AttackDecay(t, 0.001, 0.32);
        const double ring = 0.35 * overtone.Sine(hz * 3.93) * AttackDecay(t, 0.001, 0.06);
        const double mallet = click.Band(noise.White(), hz * 6.0, 2.0) * AttackDecay(t, 0.0005, 0.004);
        return velocity * 0.7 * (tone + ring + 0.6 * mallet);
    });
}

Buffer ElectricPiano(double hz, double seconds, double velocity) {
    Oscillator carrier, modulator, tine;
    return Render(seconds + 0.3, [&](double t) {
        const double index = 1.6 * velocity * std::exp(-t / 0.35) + 0.25;
        // The modulator runs at the carrier's own pitch, so the sidebands fall on harmonics and
        // the tone stays in tune, unlike Bell's.
        const double mod = modulator.Sine(hz) * index;
        carrier.set_phase(carrier.phase() + hz / kSampleRate);
        const double body = std::sin(kTwoPi * carrier.phase() + mod);
        const double bark = 0.18 * tine.Sine(hz * 7.0) * std::exp(-t / 0.04);
        // The slow 1.4 s decay makes even a held key fade, and Gate then ends it with a 0.25 s
        // release inside the extra 0.3 s.
        return velocity * 0.5 * (body + bark) * std::exp(-t / 1.4) * Gate(t, 0.003, seconds, 0.25);
    });
}

Buffer SquareLead(double hz, double seconds, double velocity) {
    Oscillator main, detuned, vibrato;
    Svf filter;
    return Render(seconds + 0.12, [&](double t) {
        // Vibrato is absent for the first 0.15 s and reaches 0.18 of a semitone at 0.35 s, so
        // quick notes stay straight and long ones warm up.
        const double depth = 0.18 * std::clamp((t - 0.15) / 0.2, 0.0, 1.0);
        const double f = hz * std::pow(2.0, vibrato.Sine(5.6) * depth / 12.0);
        // The second pulse is 0.4 percent sharp, which beats slowly against the first: about 1.8
        // times a second at 440 Hz.
        const double raw = main.Pulse(f, 0.5) + 0.45 * detuned.Pulse(f * 1.004, 0.32);
        const double cutoff = hz * 2.0 + 2600.0 * std::exp(-t / 0.12) + 1400.0;
        const double shaped = filter.Low(static_cast<float>(raw), cutoff, 0.9);
        const double amp = Gate(t, 0.006, seconds, 0.1) * (0.8 + 0.2 * std::exp(-t / 0.1));
        return velocity * 0.32 * shaped * amp;
    });
}

Buffer Brass(double hz, double seconds, double velocity) {
    Oscillator a, b, c;
    Svf filter;
    return Render(seconds + 0.15, [&](double t) {
        const double raw = a.Saw(hz * 0.9965) + b.Saw(hz * 1.0035) + 0.5 * c.Saw(hz * 0.5);
        const double swell = std::min(1.0, t / 0.05);
        // The cutoff opens fast and then eases back. For 200 Hz it starts at 600, reaches about
        // 1560 at 0.05 s and settles at 1300 by 0.4 s, which gives the blown attack.
        const double cutoff = hz * (1.5 + 5.0 * swell - 1.5 * std::min(1.0, t / 0.4)) + 300.0;
        const double shaped = filter.Low(static_cast<float>(raw), cutoff, 1.1);
        return velocity * 0.25 * shaped * Gate(t, 0.02, seconds, 0.12);
    });
}

Buffer PluckBass(double hz, double seconds, double velocity) {
    Oscillator saw, square, sub;
    Svf filter;
    return Render(seconds + 0.08, [&](double t) {
        const double raw = 0.6 * saw.Saw(hz) + 0.4 * square.Pulse(hz, 0.5);
        const double cutoff = 180.0 + hz * 2.0 + 2200.0 * velocity * std::exp(-t / 0.07);
        const double shaped = filter.Low(static_cast<float>(raw), cutoff, 1.4);
        // The sine is added after the filter, so the fundamental stays full once the cutoff has
        // closed on the saw and square.
        const double body = shaped + 0.5 * sub.Sine(hz);
        return velocity * 0.45 * body * std::exp(-t / 0.6) * Gate(t, 0.003, seconds, 0.05);
    });
}

Buffer SynthBass(double hz, double seconds, double velocity) {
    Oscillator a, b, sub;
    Svf filter;
    return Render(seconds + 0.06, [&](double t) {
        const double raw = a.Saw(hz * 0.998) + b.Saw(hz * 1.002);
        const double cutoff = 250.0 + hz * 3.0 + 1800.0 * velocity * std::exp(-t / 0.09);
        const double shaped = filter.Low(static_cast<float>(raw * 0.5), cutoff, 2.2);
        // tanh keeps body between -1 and 1 however strongly the filter resonates, so the note
        // stays within half its velocity.
        const double body = std::tanh(1.5 * (shaped + 0.6 * sub.Sine(hz)));
        return velocity * 0.5 * body * Gate(t, 0.002, seconds, 0.04);
    });
}

Buffer Pad(double hz, double seconds, double velocity) {
    Oscillator a, b, c, lfo;
    Svf filter;
    return Render(seconds + 0.6, [&](double t) {
        const double raw = a.Saw(hz * 0.994) + b.Saw(hz) + c.Saw(hz * 1.006);
        // The cutoff drifts 500 Hz either side of its centre about once every 3.3 s, so long
        // chords keep moving.
        const double cutoff = 900.0 + 500.0 * lfo.Sine(0.3) + hz;
        const double shaped = filter.Low(static_cast<float>(raw / 3.0), cutoff, 0.8);
        return velocity * 0.35 * shaped * Gate(t, 0.25, seconds, 0.55);
    });
}

Buffer Chime(double hz, double seconds, double velocity) {
    Oscillator tone, octave, fifth;
    return Render(seconds + 0.35, [&](double t) {
        const double body = tone.Sine(hz) + 0.3 * octave.Sine(hz * 2.0) * std::exp(-t / 0.05) +
                            0.12 * fifth.Sine(hz * 3.0) * std::exp(-t / 0.03);
        // The decay grows with the note: 0.4 s gives a time constant of 0.32 s. The two overtones
        // die much sooner, leaving a plain sine.
        return velocity * 0.6 * body * AttackDecay(t, 0.002, 0.12 + seconds * 0.5);
    });
}

Buffer Whistle(double hz, double seconds, double velocity) {
    Oscillator tone, vibrato;
    Noise noise(static_cast<std::uint32_t>(hz));
    Svf breath;
    return Render(seconds + 0.08, [&](double t) {
        const double f = hz * std::pow(2.0, vibrato.Sine(6.0) * 0.12 / 12.0);
        // The breath filter follows the vibrato, so the air stays centred on the pitch.
        const double air = breath.Band(noise.White(), f, 8.0);
        return velocity * 0.6 * (tone.Sine(f) + 0.25 * air) * Gate(t, 0.02, seconds, 0.06);
    });
}

Buffer Kick(double velocity) {
    Oscillator body;
    Noise noise(3);
    Svf click;
    Buffer out = Render(0.42, [&](double t) {
        const double hz = 48.0 + 120.0 * std::exp(-t / 0.035);
        const double thump = body.Sine(hz) * AttackDecay(t, 0.001, 0.16);
        const double snap = click.High(noise.White(), 2500.0) * AttackDecay(t, 0.0003, 0.003);
        // Velocity is applied before the saturation below, so harder hits are squashed more as
        // well as being louder.
        return velocity * (thump + 0.4 * snap);
    });
    Saturate(out, 1.6f);
    Scale(out, 0.95f);
    return out;
}

Buffer Snare(double velocity, std::uint32_t seed) {
    Oscillator low, high;
    Noise noise(seed);
    Svf rattle;
    return Render(0.32, [&](double t) {
        const double tone = (low.Sine(185.0) + 0.5 * high.Sine(330.0)) * AttackDecay(t, 0.001, 0.045);
        // The wires decay more than twice as slowly as the drum tone, so the hit ends in rattle.
        const double wires = rattle.Band(noise.White(), 3800.0, 0.6) * AttackDecay(t, 0.001, 0.11);
        return velocity * 0.8 * (0.6 * tone + 1.1 * wires);
    });
}

Buffer HatClosed(double velocity, std::uint32_t seed) {
    Noise noise(seed);
    MetalBank metal;
    Svf filter;
    return Render(0.09, [&](double t) {
        const double raw = 0.6 * noise.White() + metal.Next();
        return velocity * 0.5 * filter.High(static_cast<float>(raw), 7500.0, 0.9) *
               AttackDecay(t, 0.0005, 0.022);
    });
}

// Decay is the main difference from HatClosed: 0.14 s here against 0.022 s there, with a longer
// buffer to hold it.
Buffer HatOpen(double velocity, std::uint32_t seed) {
    Noise noise(seed);
    MetalBank metal;
    Svf filter;
    return Render(0.45, [&](double t) {
        const double raw = 0.6 * noise.White() + metal.Next();
        return velocity * 0.45 * filter.High(static_cast<float>(raw), 7000.0, 0.9) *
               AttackDecay(t, 0.001, 0.14);
    });
}

Buffer Clap(double velocity, std::uint32_t seed) {
    Noise noise(seed);
    Svf filter;
    return Render(0.3, [&](double t) {
        double env = 0.0;
        // Taking the largest value, not the sum, keeps overlapping bursts from exceeding 1. The
        // first has dropped to about 0.17 when the second begins 11 ms later, so three claps are
        // heard before the longer tail at 30 ms.
        for (double burst : {0.0, 0.011, 0.022})
            env = std::max(env, AttackDecay(t - burst, 0.0005, 0.006) * 1.0);
        env = std::max(env, AttackDecay(t - 0.03, 0.001, 0.09) * 0.7);
        return velocity * 1.2 * filter.Band(noise.White(), 1300.0, 1.2) * env;
    });
}

Buffer Crash(double velocity, std::uint32_t seed) {
    Noise noise(seed);
    MetalBank metal;
    Svf filter;
    return Render(2.2, [&](double t) {
        const double raw = noise.White() + 0.7 * metal.Next();
        return velocity * 0.35 * filter.High(static_cast<float>(raw), 4500.0, 0.7) *
               AttackDecay(t, 0.002, 0.7);
    });
}

Buffer Tom(double hz, double velocity) {
    Oscillator body;
    return Render(0.5, [&](double t) {
        // The pitch starts at 1.6 times hz and settles quickly, so a 100 Hz tom begins at 160 Hz.
        const double f = hz * (1.0 + 0.6 * std::exp(-t / 0.03));
        return velocity * 0.8 * body.Sine(f) * AttackDecay(t, 0.001, 0.16);
    });
}

Buffer Shaker(double velocity, std::uint32_t seed) {
    Noise noise(seed);
    Svf filter;
    return Render(0.12, [&](double t) {
        // The 12 ms rise is slow for a drum and gives a swish in place of a tick.
        return velocity * 0.5 * filter.Band(noise.White(), 6500.0, 1.5) * AttackDecay(t, 0.012, 0.035);
    });
}

} // namespace media::Instruments
