// Seamless loops. A loop recipe is a per-sample step whose sources repeat with the loop's period (tones
// with whole cycles in it, noise read from a table of the loop's length). Running the step over three
// periods and keeping the last lets every filter and echo settle into the same state at both ends, so
// the last sample flows into the first as smoothly as any two neighbours.
#pragma once

#include "tools/media/audio/Buffer.h"
#include "tools/media/audio/Noise.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace media {

template <typename Step>
Buffer RenderLoop(std::size_t length, Step&& step) {
    Buffer out(length, 0.0f);
    for (std::size_t pass = 0; pass < 3; ++pass)
        for (std::size_t i = 0; i < length; ++i)
            out[i] = step(i);
    return out;
}

// White noise that repeats every length samples.
class LoopNoise {
public:
    LoopNoise(std::size_t length, std::uint32_t seed) : table_(length) {
        Noise noise(seed);
        for (float& sample : table_)
            sample = noise.White();
    }
    float At(std::size_t i) const { return table_[i % table_.size()]; }

private:
    Buffer table_;
};

// A frequency that fits a whole number of cycles into the loop, as close to the wish as possible.
inline double LoopFrequency(double wishHz, std::size_t length) {
    const double seconds = static_cast<double>(length) / kSampleRate;
    const double cycles = std::max(1.0, std::round(wishHz * seconds));
    return cycles / seconds;
}

} // namespace media
