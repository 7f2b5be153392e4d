// The ten drivers' voices: a cheer, a hit, an item-use shout and a horn each. Every animal has its own
// vocal tract size, pitch range and roughness (a rumbling rhino, a squeaking guinea pig, a squawking
// parrot, a roaring dragon) and a horn that suits it.
#include "tools/media/audio/Envelope.h"
#include "tools/media/audio/Instruments.h"
#include "tools/media/audio/Noise.h"
#include "tools/media/audio/Oscillator.h"
#include "tools/media/audio/Render.h"
#include "tools/media/audio/Reverb.h"
#include "tools/media/audio/SoundBank.h"
#include "tools/media/audio/Svf.h"
#include "tools/media/audio/Voice.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace media {

namespace {

using namespace Vowels;
using Instruments::NoteHz;
// Synthesizes the drivers' one-shots. Each animal function returns a Character holding four
// callables, and no audio is rendered until one of them is called. CharacterSounds wraps every
// callable so that its raw buffer passes through Room, which adds reverb and sets the final level
// and ends. The helpers ahead of the animals build raw layers, and Mix or MixInto places them in
// time, so their gains matter relative to each other rather than as final loudness.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Takes the dry sound by value, because the copy is resized and becomes the result.
Buffer Room(Buffer dry, float wet = 0.18f) {
    Reverb reverb(0.3f, 0.5f);
    Buffer tail = reverb.Wet(dry, 0.35);
    // Dry takes on the tail's length first, so the two can be added index by index and the reverb
    // that rings on past the source is kept.
    dry.resize(tail.size(), 0.0f);
    for (std::size_t i = 0; i < dry.size(); ++i)
        dry[i] += wet * tail[i];
    // The order matters. An offset would distort the measured peak, so it goes first. TrimSilence
    // compares against a fixed 0.0015, which means about 55 dB below the peak only once that peak
    // is 0.89. The last fade has to act on the end that trimming leaves.
    RemoveDc(dry);
    Normalize(dry, 0.89f);
    TrimSilence(dry);
    Declick(dry, 0.002, 0.03);
    return dry;
}

// --- Horns and extras ---------------------------------------------------------------------------------

// Two reed or brass tones together, with a pitch sag at the start like a squeezed horn.
Buffer TwoToneHorn(double lowHz, double highHz, double seconds, double cutoff, int honks, double gap) {
    Buffer out;
    for (int h = 0; h < honks; ++h) {
        // Declared inside the loop, so each honk starts with fresh oscillators and a fresh filter
        // and nothing rings over from the one before.
        Oscillator a, b;
        Svf body;
        Buffer honk = Render(seconds, [&](double t) {
            // Starts 0.6 semitones flat (a factor of about 0.966) and closes in on the pitch with
            // a 30 ms time constant, so at 30 ms it is still about 0.22 semitones low.
            const double sag = std::pow(2.0, -0.6 * std::exp(-t / 0.03) / 12.0);
            const double raw = a.Pulse(lowHz * sag, 0.4) + b.Pulse(highHz * sag, 0.4);
            return body.Low(static_cast<float>(raw), cutoff, 1.5) * Trapezoid(t, 0.015, seconds - 0.07, 0.05);
        });
        // The gap is silence between honks: with 0.2 s honks and a 0.08 s gap the second starts at
        // 0.28 s.
        MixInto(out, honk, h * (seconds + gap));
    }
    // Saturation depends on absolute level, so the pulse and filter gains above also decide how
    // hard the horn is driven.
    Saturate(out, 1.5f);
    return out;
}

Buffer BicycleBell() {
    Buffer out;
    for (int ring = 0; ring < 2; ++ring) {
        Oscillator a, b, c, tremolo;
        Buffer one = Render(0.7, [&](double t) {
            // Swings the level between 0.75 and 1.25, 18 times a second.
            const double shimmer = 1.0 + 0.25 * tremolo.Sine(18.0);
            // The partials lie at 2600, 3926 and 5902 Hz. Because 1.51 and 2.27 are not whole
            // multiples they do not fuse into one harmonic tone, which gives the metallic ring.
            return (a.Sine(2600.0) + 0.6 * b.Sine(2600.0 * 1.51) + 0.3 * c.Sine(2600.0 * 2.27)) * shimmer *
                   AttackDecay(t, 0.001, 0.22);
        });
        // The second ring starts after 0.16 s while the first, 0.7 s long, is still sounding, so
        // the two overlap and add.
        MixInto(out, one, ring * 0.16);
    }
    return out;
}

Buffer SqueakyToy() {
    Buffer out;
    for (int squeak = 0; squeak < 2; ++squeak) {
        Oscillator reed;
        // A different seed for each squeak, so the two do not share the same jitter.
        Noise noise(611 + squeak);
        Svf body;
        Buffer one = Render(0.22, [&](double t) {
            // The pitch arches from 1350 Hz to 1800 Hz at the middle and back, with fresh noise on
            // every sample for a rough edge. The filter below follows at 1.5 times the pitch, so
            // its balance holds through the glide.
            const double hz = 1350.0 + 450.0 * std::sin(std::numbers::pi * t / 0.22) + 60.0 * noise.White();
            return body.Band(reed.Pulse(hz, 0.3), hz * 1.5, 2.0) * Trapezoid(t, 0.02, 0.15, 0.05);
        });
        MixInto(out, one, squeak * 0.28);
    }
    return out;
}

Buffer Kazoo() {
    Buffer out;
    const double notes[] = {NoteHz(64), NoteHz(69)};
    for (int n = 0; n < 2; ++n) {
        Oscillator reed, buzz;
        Svf nose, mouth;
        const double length = n == 0 ? 0.18 : 0.4;
        Buffer one = Render(length, [&](double t) {
            // The buzz modulates the level between 0.4 and 1.6. Half the note plus 31 Hz is no
            // simple ratio of the note, so the added tones fall between the harmonics and rattle.
            const double raw = reed.Saw(notes[n]) * (1.0 + 0.6 * buzz.Sine(notes[n] * 0.5 + 31.0));
            return (nose.Band(static_cast<float>(raw), 1100.0, 3.0) +
                    0.7 * mouth.Band(static_cast<float>(raw), 2500.0, 4.0)) *
                   Trapezoid(t, 0.02, length - 0.06, 0.04);
        });
        // The first note lasts 0.18 s and the second enters at 0.22 s, leaving a 0.04 s break.
        MixInto(out, one, n * 0.22);
    }
    return out;
}

// Bulb horn: a squeezed rubber bulb pushing a reed, pitch dipping as the bulb empties.
Buffer ClownHorn() {
    Buffer out;
    for (int honk = 0; honk < 2; ++honk) {
        Oscillator reed;
        Svf nasal, body;
        Buffer one = Render(0.26, [&](double t) {
            // Dips 2.5 semitones at the middle of the honk, from 340 Hz to about 294 Hz, and is
            // back at 340 Hz by the end.
            const double hz = 340.0 * std::pow(2.0, (-2.5 * std::sin(std::numbers::pi * t / 0.26)) / 12.0);
            const double raw = reed.Pulse(hz, 0.2);
            return (nasal.Band(static_cast<float>(raw), 1000.0, 3.0) +
                    0.5 * body.Low(static_cast<float>(raw), 600.0)) *
                   Trapezoid(t, 0.01, 0.19, 0.06);
        });
        MixInto(out, one, honk * 0.32);
    }
    Saturate(out, 2.0f);
    return out;
}

Buffer SlideWhistle() {
    Oscillator tone;
    Noise noise(631);
    Svf air;
    return Render(0.65, [&](double t) {
        // Rises from 600 Hz to 1980 Hz in 0.5 s and then holds. The exponential form covers equal
        // musical intervals in equal times, and the second factor adds a vibrato of 0.15 semitones
        // either way, 6 times a second.
        const double hz = 600.0 * std::pow(3.3, std::min(1.0, t / 0.5)) *
                          std::pow(2.0, std::sin(kTwoPi * 6.0 * t) * 0.15 / 12.0);
        // The breath noise is filtered around the same moving pitch, so it stays attached to the
        // tone.
        return (tone.Sine(hz) + 0.2 * air.Band(noise.White(), hz, 6.0)) * Trapezoid(t, 0.03, 0.5, 0.1);
    });
}

Buffer WolfWhistle() {
    Oscillator tone;
    // Two glides share one oscillator: 1300 up to 2500 Hz until 0.22 s, then from 0.3 s an arch
    // from 1500 to 2300 Hz and back.
    return Render(0.75, [&](double t) {
        double hz;
        if (t < 0.22)
            hz = 1300.0 * std::pow(2500.0 / 1300.0, t / 0.22);
        else
            hz = 1500.0 *
                 std::pow(2300.0 / 1500.0, std::sin(std::numbers::pi * std::min(1.0, (t - 0.3) / 0.45)));
        // The times of each envelope add up to its glide, 0.22 s and 0.45 s, so change a glide and
        // its envelope together.
        const double env = t < 0.22 ? Trapezoid(t, 0.02, 0.15, 0.05) : Trapezoid(t - 0.3, 0.03, 0.3, 0.12);
        return tone.Sine(hz) * env;
    });
}

// Low brass: a truck horn for the rhino, a fog horn for the dragon, a swamp horn for the croc.
Buffer LowBrassHorn(double lowHz, double highHz, double seconds, double wah) {
    Oscillator a, b, c;
    Svf body;
    return Render(seconds, [&](double t) {
        // The third saw runs an octave below the low note and adds weight without a new pitch to
        // the chord.
        const double raw = a.Saw(lowHz) + 0.8 * b.Saw(highHz) + 0.4 * c.Saw(lowHz * 0.5);
        // Opens the filter over the first 0.12 s, then shapes it by wah, meant for 0 to 1. At 0
        // the filter stays open; at 0.8 the factor swells from 0.2 to 1 at the middle and falls
        // back, so the cutoff peaks at 1600 Hz and ends at 480 Hz.
        const double open = std::min(1.0, t / 0.12) *
                            (1.0 - wah + wah * std::sin(std::numbers::pi * std::min(1.0, t / seconds)));
        return body.Low(static_cast<float>(raw), 200.0 + 1400.0 * open, 1.4) *
               Trapezoid(t, 0.05, seconds - 0.2, 0.15);
    });
}

Buffer JawSnap(std::uint32_t seed) {
    Noise noise(seed);
    Svf click;
    Oscillator knock;
    return Render(0.12, [&](double t) {
        // A very short noise click gives the snap, and the longer 260 Hz knock under it gives the
        // jaw some mass.
        return click.Band(noise.White(), 2200.0, 1.5) * AttackDecay(t, 0.0003, 0.006) +
               0.8 * knock.Sine(260.0) * AttackDecay(t, 0.0005, 0.02);
    });
}

Buffer FireBreath(std::uint32_t seed) {
    Noise noise(seed);
    Svf flame, body, crackleFilter;
    return Render(1.1, [&](double t) {
        const double u = t / 1.1;
        // The band's centre sweeps from 400 Hz to 2200 Hz at half time and back, like a breath
        // swelling and dying, while the low layer stays put.
        const double roar = flame.Band(noise.White(), 400.0 + 1800.0 * std::sin(std::numbers::pi * u), 0.9) +
                            0.8 * body.Low(noise.White(), 300.0);
        // Crackle: sparse kicks ringing a small resonance, the pops of burning air.
        const float kick = noise.Unit() > 0.996f ? 1.0f : 0.0f;
        // Runs on every sample, including those with a zero kick, because the ringing between
        // kicks is the sound that is wanted.
        const double crackle = crackleFilter.Band(kick, 2300.0, 3.0);
        return (1.2 * roar + 0.6 * crackle) * Trapezoid(t, 0.08, 0.6, 0.42);
    });
}

Buffer Thud(std::uint32_t seed) {
    Noise noise(seed);
    Oscillator body;
    Svf low;
    return Render(0.25, [&](double t) {
        // The pitch drops from 160 Hz towards 90 Hz with a 20 ms time constant, which makes a sine
        // read as a blow instead of a note.
        return body.Sine(90.0 + 70.0 * std::exp(-t / 0.02)) * AttackDecay(t, 0.001, 0.06) +
               0.5 * low.Low(noise.White(), 700.0) * AttackDecay(t, 0.0005, 0.02);
    });
}

Buffer Hiss(double seconds, std::uint32_t seed) {
    Noise noise(seed);
    Svf band;
    return Render(seconds, [&](double t) {
        // The envelope times add up to exactly seconds, so a hiss has to be longer than 0.15 s.
        return band.Band(noise.White(), 4500.0, 1.2) * Trapezoid(t, 0.03, seconds - 0.15, 0.12);
    });
}

// Each part is a buffer with its start time in seconds. Overlapping parts add up without a limit
// on the sum, as Room sets the level later.
Buffer Mix(std::initializer_list<std::pair<Buffer, double>> parts) {
    Buffer out;
    for (const auto& [part, at] : parts)
        MixInto(out, part, at);
    return out;
}

// --- The animals --------------------------------------------------------------------------------------

struct Character {
    // Serves as both the folder name and the start of the file name.
    std::string key;
    // Raw builders without room or levelling. They may run long after the animal function has
    // returned, so its lambdas capture the timbre by value.
    std::function<Buffer()> cheer, hit, use, horn;
};

// Sets the traits in which the animals differ and leaves any other VoiceTimbre field at its
// default. The formant scale runs from 0.7 for the dragon to 2.3 for the guinea pig.
VoiceTimbre Timbre(double scale, double breath, double rough, double brightness, double vibrato,
                   std::uint32_t seed) {
    VoiceTimbre timbre;
    timbre.formantScale = scale;
    timbre.breath = breath;
    timbre.rough = rough;
    timbre.brightness = brightness;
    timbre.vibratoSemitones = vibrato;
    timbre.seed = seed;
    return timbre;
}

Character Rhino() {
    // Seeds go in blocks of ten per animal: the voice takes 701 here, and extra noise layers take
    // the next numbers, such as 702 for the thud. Keep them distinct, so layers mixed together do
    // not get the same noise.
    const VoiceTimbre v = Timbre(0.8, 0.15, 0.35, 0.8, 0.0, 701);
    return {"Rhino",
            [v] {
                return Speak(v, {{0.16, 100, 0, 112, &O, &O, 0.8, 0.01, 0.04, 0.2, 0, 0.05},
                                 {0.4, 118, 165, 128, &O, &U, 1.0, 0.02, 0.12}});
            },
            [v] {
                // The thud comes first and the voice 0.02 s later, so the yell sounds like an
                // answer to the blow.
                return Mix({{Speak(v, {{0.28, 150, 0, 80, &UH, &U, 1.0, 0.005, 0.09, 0.3}}), 0.02},
                            {Thud(702), 0.0}});
            },
            [v] {
                return Speak(v, {{0.05, 110, 0, 110, &ER, &ER, 0.5, 0.005, 0.01, 0.5},
                                 {0.26, 118, 142, 100, &A, &UH, 1.0, 0.01, 0.08}});
            },
            [] { return LowBrassHorn(NoteHz(50), NoteHz(54), 0.75, 0.2); }};
}

Character Flamingo() {
    const VoiceTimbre v = Timbre(1.35, 0.05, 0.1, 1.7, 0.0, 711);
    return {"Flamingo",
            [v] {
                return Speak(v, {{0.1, 520, 0, 540, &AE, &A, 0.8, 0.005, 0.03, 0, 0, 0.05},
                                 {0.1, 560, 0, 580, &AE, &A, 0.85, 0.005, 0.03, 0, 0, 0.05},
                                 {0.32, 600, 720, 640, &AE, &A, 1.0, 0.01, 0.1}});
            },
            [v] {
                return Speak(v, {{0.3, 720, 760, 450, &A, &U, 1.0, 0.005, 0.1, 0.15}});
            },
            [v] {
                return Speak(v, {{0.14, 600, 640, 560, &UH, &UH, 1.0, 0.005, 0.05, 0.2}});
            },
            [] {
                Buffer out;
                MixInto(out, Instruments::Brass(NoteHz(77), 0.1, 1.0), 0.0);
                // MixInto grows the buffer as needed, so the second note is not cut off at the end
                // of the first.
                MixInto(out, Instruments::Brass(NoteHz(81), 0.32, 1.0), 0.16);
                return out;
            }};
}

Character Cat() {
    const VoiceTimbre v = Timbre(1.6, 0.1, 0.05, 1.2, 0.4, 721);
    return {"Cat",
            [v] {
                // The second syllable ends on the 700 and the &A from which the third starts, with
                // zeros on both sides of the join, so the two run on as one meow. Change both
                // together.
                return Speak(v, {{0.12, 420, 0, 470, &M, &ER, 0.6, 0.01, 0.02, 0, 28},
                                 {0.18, 500, 0, 700, &E, &A, 1.0, 0.01, 0.0},
                                 {0.32, 700, 0, 430, &A, &U, 1.0, 0.0, 0.12}});
            },
            [v] {
                // The hiss is placed at 0.34 s, around the end of the yowl, so the two follow each
                // other with hardly a break.
                return Mix({{Speak(v, {{0.36, 650, 820, 500, &AE, &U, 1.0, 0.01, 0.1, 0.3}}), 0.0},
                            {Hiss(0.35, 722), 0.34}});
            },
            [v] {
                return Speak(v, {{0.06, 550, 0, 560, &N, &N, 0.6, 0.005, 0.01},
                                 {0.22, 600, 720, 520, &AE, &A, 1.0, 0.01, 0.08}});
            },
            BicycleBell};
}

Character Croc() {
    const VoiceTimbre v = Timbre(0.75, 0.2, 0.75, 0.7, 0.0, 731);
    return {"Croc",
            [v] {
                return Speak(v, {{0.14, 88, 0, 92, &A, &UH, 0.8, 0.01, 0.04, 0.3, 0, 0.06},
                                 {0.14, 92, 0, 96, &A, &UH, 0.85, 0.01, 0.04, 0.3, 0, 0.06},
                                 {0.36, 100, 118, 86, &A, &O, 1.0, 0.01, 0.12, 0.2}});
            },
            [v] {
                // The snap leads and the growl follows 0.05 s later; the item-use sound waits 0.08
                // s, so its snap stands out more.
                return Mix({{JawSnap(732), 0.0},
                            {Speak(v, {{0.3, 112, 0, 70, &O, &N, 1.0, 0.005, 0.08, 0.2}}), 0.05}});
            },
            [v] {
                return Mix({{JawSnap(733), 0.0},
                            {Speak(v, {{0.26, 96, 110, 88, &ER, &A, 1.0, 0.01, 0.08, 0.35}}), 0.08}});
            },
            [] { return LowBrassHorn(NoteHz(43), NoteHz(47), 0.8, 0.8); }};
}

Character Dog() {
    const VoiceTimbre v = Timbre(1.1, 0.2, 0.25, 1.1, 0.0, 741);
    // Shared by both barks of the cheer, so a change here alters the two alike.
    const Syllable bark{0.13, 430, 500, 300, &U, &A, 1.0, 0.004, 0.05, 0.35};
    return {"Dog",
            [v, bark] {
                // The captured timbre is const inside the lambda, and the barks need it without
                // vibrato, so only this copy is changed.
                VoiceTimbre howl = v;
                howl.vibratoSemitones = 0.5;
                Syllable second = bark;
                second.gapAfter = 0.12;
                return Mix({{Speak(v, {bark}), 0.0},
                            {Speak(v, {second}), 0.2},
                            {Speak(howl, {{0.6, 460, 620, 520, &U, &O, 1.0, 0.05, 0.2, 0.05}}), 0.45}});
            },
            [v] {
                return Speak(v, {{0.22, 900, 1050, 650, &I, &E, 1.0, 0.004, 0.08, 0.1}});
            },
            [v] {
                return Speak(v, {{0.06, 320, 0, 330, &ER, &ER, 0.6, 0.003, 0.01, 0.4},
                                 {0.15, 340, 380, 230, &U, &A, 1.0, 0.003, 0.06, 0.3}});
            },
            [] { return TwoToneHorn(420.0, 525.0, 0.2, 2200.0, 2, 0.08); }};
}

Character GuineaPig() {
    const VoiceTimbre v = Timbre(2.3, 0.05, 0.0, 1.5, 0.0, 751);
    return {"GuineaPig",
            [v] {
                // Three rising calls from &U to &I, each starting 50 Hz above the one before
                // (1100, 1150, 1200), with the longest last.
                return Speak(v, {{0.12, 1100, 0, 1800, &U, &I, 0.85, 0.008, 0.03, 0, 0, 0.06},
                                 {0.12, 1150, 0, 1850, &U, &I, 0.9, 0.008, 0.03, 0, 0, 0.06},
                                 {0.3, 1200, 2100, 1900, &U, &I, 1.0, 0.01, 0.08}});
            },
            [v] {
                return Speak(v, {{0.16, 1800, 1950, 1200, &I, &E, 1.0, 0.004, 0.06}});
            },
            [v] {
                return Speak(v, {{0.16, 1000, 0, 1650, &U, &I, 1.0, 0.008, 0.05}});
            },
            SqueakyToy};
}

Character Baboon() {
    const VoiceTimbre v = Timbre(1.0, 0.15, 0.2, 1.2, 0.0, 761);
    return {"Baboon",
            [v] {
                // The calls climb through starting pitches of 330, 340, 430 and 450 and change
                // from closed to open vowels halfway, which builds the excitement.
                return Speak(v, {{0.14, 330, 0, 380, &U, &OO, 0.8, 0.01, 0.04, 0.1, 0, 0.04},
                                 {0.14, 340, 0, 390, &U, &OO, 0.85, 0.01, 0.04, 0.1, 0, 0.06},
                                 {0.18, 430, 0, 490, &A, &AE, 1.0, 0.01, 0.05, 0.1, 0, 0.05},
                                 {0.24, 450, 520, 420, &A, &AE, 1.0, 0.01, 0.08, 0.1}});
            },
            [v] {
                return Speak(v, {{0.32, 900, 1150, 800, &I, &E, 1.0, 0.004, 0.1, 0.45}});
            },
            [v] {
                return Speak(v, {{0.15, 300, 0, 350, &U, &U, 0.8, 0.01, 0.04, 0.2, 0, 0.04},
                                 {0.24, 400, 460, 350, &A, &A, 1.0, 0.01, 0.08, 0.2}});
            },
            Kazoo};
}

Character Pig() {
    const VoiceTimbre v = Timbre(1.05, 0.15, 0.55, 0.9, 0.0, 771);
    const Syllable oink{0.17, 180, 215, 150, &O, &N, 1.0, 0.01, 0.05, 0.1, 0, 0.08};
    return {"Pig",
            [v, oink] {
                // The squeal is less rough than the oinks, 0.3 against 0.55, so it works on its
                // own copy of the timbre.
                VoiceTimbre squeal = v;
                squeal.rough = 0.3;
                // The squeal's start is a fixed 0.55 s and is not derived from the oinks, so
                // longer oinks would run into it.
                return Mix({{Speak(v, {oink, oink}), 0.0},
                            {Speak(squeal, {{0.35, 700, 960, 800, &I, &E, 1.0, 0.01, 0.12, 0.2}}), 0.55}});
            },
            [v] {
                VoiceTimbre squeal = v;
                squeal.rough = 0.4;
                // Raises the scale from the pig's usual 1.05, giving the hit a smaller, more
                // piercing voice than the cheer.
                squeal.formantScale = 1.3;
                return Speak(squeal, {{0.45, 900, 1250, 720, &I, &E, 1.0, 0.008, 0.14, 0.3}});
            },
            [v] {
                return Speak(v, {{0.15, 165, 0, 130, &N, &O, 1.0, 0.005, 0.06, 0.3}});
            },
            ClownHorn};
}

Character Parrot() {
    const VoiceTimbre v = Timbre(1.5, 0.3, 0.6, 1.8, 0.0, 781);
    return {"Parrot",
            [v] {
                // The whistle enters at a fixed 0.85 s, so check that time again whenever the
                // spoken part changes length.
                return Mix({{Speak(v, {{0.2, 760, 900, 650, &A, &O, 1.0, 0.005, 0.06, 0.45, 0, 0.1},
                                       {0.13, 600, 0, 700, &U, &U, 0.8, 0.01, 0.03, 0.2},
                                       {0.34, 700, 900, 850, &E, &I, 1.0, 0.01, 0.1, 0.3}}),
                             0.0},
                            {WolfWhistle(), 0.85}});
            },
            [v] {
                return Speak(v, {{0.42, 1000, 1120, 600, &AE, &O, 1.0, 0.004, 0.12, 0.6}});
            },
            [v] {
                return Speak(v, {{0.16, 820, 0, 650, &UH, &A, 1.0, 0.004, 0.06, 0.35}});
            },
            SlideWhistle};
}

Character Dragon() {
    const VoiceTimbre v = Timbre(0.7, 0.35, 0.6, 0.9, 0.0, 791);
    return {"Dragon",
            [v] {
                // The fire starts under the roar at 0.35 s and, at 1.1 s long, carries the cheer
                // on to 1.45 s.
                return Mix({{Speak(v, {{0.95, 70, 112, 86, &A, &O, 1.0, 0.08, 0.3, 0.4}}), 0.0},
                            {FireBreath(792), 0.35}});
            },
            [v] {
                return Speak(v, {{0.5, 115, 125, 65, &ER, &A, 1.0, 0.01, 0.15, 0.5}});
            },
            [v] {
                return Mix({{Speak(v, {{0.3, 90, 100, 80, &A, &UH, 0.8, 0.02, 0.1, 0.4}}), 0.0},
                            {FireBreath(793), 0.12}});
            },
            [] { return LowBrassHorn(NoteHz(38), NoteHz(45), 1.2, 0.3); }};
}

} // namespace

// Returns four recipes for each of the ten animals, in a fixed order. Building the list renders
// nothing; the work happens when a recipe's callable is run.
std::vector<SoundRecipe> CharacterSounds() {
    std::vector<SoundRecipe> sounds;
    for (const Character& c :
         {Rhino(), Flamingo(), Cat(), Croc(), Dog(), GuineaPig(), Baboon(), Pig(), Parrot(), Dragon()}) {
        // For the rhino this gives "Characters/Rhino/Rhino", and the suffixes below complete names
        // such as "Characters/Rhino/RhinoCheer".
        const std::string stem = "Characters/" + c.key + "/" + c.key;
        // Copies the builder into the wrapper, because c refers to a temporary list that is gone
        // once the loop ends, while the recipes live on.
        auto polished = [](std::function<Buffer()> make) { return [make] { return Room(make()); }; };
        sounds.push_back({stem + "Cheer", false, polished(c.cheer)});
        sounds.push_back({stem + "Hit", false, polished(c.hit)});
        sounds.push_back({stem + "Use", false, polished(c.use)});
        sounds.push_back({stem + "Horn", false, polished(c.horn)});
    }
    return sounds;
}

} // namespace media
