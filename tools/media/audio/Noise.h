// Seeded noise: white, pink and a smooth random walk. Every recipe passes its own seed, so a sound is the
// same on every run and every machine.
#pragma once

#include "tools/common/Random.h"

#include <cstdint>

namespace media {

class Noise {
public:
    explicit Noise(std::uint32_t seed) : random_(seed) {}

    // Uniform in [-1, 1].
    float White() { return random_.Value() * 2.0f - 1.0f; }
    // Uniform in [0, 1).
    float Unit() { return random_.Value(); }
    float Range(float low, float high) { return random_.Range(low, high); }

    // Paul Kellet's economy pink filter over white noise: a softer hiss for wind, rumble and breath.
    float Pink() {
        const float white = White();
        b0_ = 0.99765f * b0_ + white * 0.0990460f;
        b1_ = 0.96300f * b1_ + white * 0.2965164f;
        b2_ = 0.57000f * b2_ + white * 1.0526913f;
        return (b0_ + b1_ + b2_ + white * 0.1848f) * 0.2f;
    }

private:
    tools::Random random_;
    float b0_ = 0.0f, b1_ = 0.0f, b2_ = 0.0f;
};

} // namespace media
