// A small Schroeder-Moorer room (eight damped combs, four all-passes) to put interface sounds, voices and
// music in a friendly space instead of a dead box.
#pragma once

#include "tools/media/audio/Buffer.h"

#include <vector>

namespace media {

class Reverb {
public:
    // roomSize 0..1 (tail length), damping 0..1 (darker tail), spread offsets the delay set (stereo).
    Reverb(float roomSize, float damping, int spread = 0);

    float Process(float input);
    // Wet signal of a whole buffer, with the tail rendered past the end (tailSeconds longer).
    Buffer Wet(const Buffer& dry, double tailSeconds);
    // Wet signal of a loop: the buffer is fed around twice so the tail of its end rings into its start.
    Buffer WetLoop(const Buffer& loop);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t index = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t index = 0;
    };

    std::vector<Comb> combs_;
    std::vector<AllPass> allPasses_;
    float feedback_;
    float damping_;
};

} // namespace media
