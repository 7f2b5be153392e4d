// The asset tools' one random source: a small deterministic xorshift, so every build makes the same
// content (models, tracks, sounds) on every machine.
#pragma once

#include <cstdint>

namespace tools {

class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) { Next(); }
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [0, 1).
    float Value() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
    float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
    int Range(int lo, int hiExclusive) {
        return lo + static_cast<int>(Next() % static_cast<std::uint32_t>(hiExclusive - lo));
    }

private:
    std::uint32_t state_;
};

} // namespace tools
