// Seedable pseudo-random numbers (xorshift128), the same sequence on every platform for a seed.
#pragma once

#include "engine/math/Quaternion.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed = 1) { InitState(seed); }
    void InitState(std::uint32_t seed);
    // The whole state, to carry a sequence on from where it stood (a replay starts where its race did).
    std::array<std::uint32_t, 4> State() const { return {state_[0], state_[1], state_[2], state_[3]}; }
    void SetState(const std::array<std::uint32_t, 4>& state) {
        for (std::size_t i = 0; i < state.size(); ++i)
            state_[i] = state[i];
    }

    std::uint32_t NextUInt();
    // [0, 1], both ends included.
    float value();
    // [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // [minInclusive, maxExclusive); max <= min returns min.
    int Range(int minInclusive, int maxExclusive);
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();
    Vector2 insideUnitCircle();
    Quaternion rotation();

private:
    std::uint32_t state_[4] = {};
};

// The game's shared generator, reseeded with InitState for repeatable races.
namespace Random {
RandomGenerator& generator();
inline void InitState(std::uint32_t seed) {
    generator().InitState(seed);
}
inline float value() {
    return generator().value();
}
inline float Range(float minInclusive, float maxInclusive) {
    return generator().Range(minInclusive, maxInclusive);
}
inline int Range(int minInclusive, int maxExclusive) {
    return generator().Range(minInclusive, maxExclusive);
}
inline Vector3 insideUnitSphere() {
    return generator().insideUnitSphere();
}
inline Vector3 onUnitSphere() {
    return generator().onUnitSphere();
}
inline Vector2 insideUnitCircle() {
    return generator().insideUnitCircle();
}
inline Quaternion rotation() {
    return generator().rotation();
}
} // namespace Random

} // namespace engine
