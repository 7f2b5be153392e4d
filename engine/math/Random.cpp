// Xorshift128 generator and the distributions built on it.
#include "engine/math/Random.h"

namespace engine {

// Produces repeatable random numbers from four state words. NextUInt is the one source of bits:
// value() scales them, the float Range stretches value(), and the vector and rotation methods draw
// from Range. Adding, removing or reordering a draw therefore shifts what follows for the same
// seed.
void RandomGenerator::InitState(std::uint32_t seed) {
    // Spread the seed over the state as a linear congruential sequence.
    state_[0] = seed;
    state_[1] = state_[0] * 1812433253u + 1u;
    state_[2] = state_[1] * 1812433253u + 1u;
    state_[3] = state_[2] * 1812433253u + 1u;
    // With all words zero, NextUInt would return 0 forever.
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

std::uint32_t RandomGenerator::NextUInt() {
    // The words act as a queue: the oldest is mixed into t, the others move down, and the new word
    // goes last.
    std::uint32_t t = state_[0] ^ (state_[0] << 11);
    state_[0] = state_[1];
    state_[1] = state_[2];
    state_[2] = state_[3];
    state_[3] = state_[3] ^ (state_[3] >> 19) ^ t ^ (t >> 8);
    return state_[3];
}

float RandomGenerator::value() {
    // 23 bits convert to float exactly, so the top value divides to exactly 1.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<std::uint32_t>(maxExclusive - minInclusive);
    // Range(2, 5) has span 3; a draw of 10 leaves 1 and returns 3.
    return minInclusive + static_cast<int>(NextUInt() % span);
}

Vector3 RandomGenerator::insideUnitSphere() {
    for (;;) {
        Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 RandomGenerator::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        // Points within 0.01 of the centre are redrawn, so normalized() never gets a vector it
        // would turn into zero.
        if (p.sqrMagnitude() > 1e-4f) return p.normalized();
    }
}

Vector2 RandomGenerator::insideUnitCircle() {
    for (;;) {
        Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Quaternion RandomGenerator::rotation() {
    return Quaternion::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

namespace Random {
RandomGenerator& generator() {
    static RandomGenerator shared;
    return shared;
}
} // namespace Random

} // namespace engine
