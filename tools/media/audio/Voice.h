// A small formant voice: a pitched glottal source with breath and growl, shaped by four vocal-tract
// resonances that glide between vowels. The characters' cheers, hits and calls are sung through it,
// each animal with its own tract size, pitch range and roughness.
#pragma once

#include "tools/media/audio/Buffer.h"

#include <array>
#include <cstdint>
#include <vector>

namespace media {

struct Vowel {
    std::array<double, 4> hz;    // formant centres, adult-sized tract
    std::array<double, 4> width; // bandwidths in Hz
    std::array<double, 4> gain;  // relative level of each formant
};

namespace Vowels {
extern const Vowel A, E, I, O, U, AE, UH, ER, OO, N, M;
}

struct VoiceTimbre {
    double formantScale = 1.0; // > 1 for a smaller tract (higher formants)
    double breath = 0.1;       // aspiration noise mixed into the source
    double rough = 0.0;        // jitter and subharmonic growl
    double brightness = 1.0;   // source tilt: higher keeps more upper harmonics
    double vibratoHz = 5.5;
    double vibratoSemitones = 0.0;
    std::uint32_t seed = 1;
};

struct Syllable {
    double duration = 0.2;
    double pitchStart = 200.0, pitchPeak = 0.0, pitchEnd = 200.0; // Hz; peak 0 means straight glide
    const Vowel* from = &Vowels::A;
    const Vowel* to = nullptr; // nullptr keeps the same vowel
    double loudness = 1.0;
    double attack = 0.015;
    double release = 0.06;
    double hiss = 0.0;    // unvoiced noise on top (fricatives, squawks, hisses)
    double trillHz = 0.0; // amplitude flutter, for rolled r's and purrs
    double gapAfter = 0.0;
    double voicing = 1.0; // 0 for unvoiced sounds (a "t", a hiss): only the hiss remains
};

Buffer Speak(const VoiceTimbre& timbre, const std::vector<Syllable>& syllables);

} // namespace media
