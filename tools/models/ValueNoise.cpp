// Hashed lattice values, smoothly interpolated.
#include "tools/models/ValueNoise.h"

#include <cmath>

namespace models {

namespace {

// Unsigned arithmetic wraps, so overflow is well defined. Only 24 bits are kept, which a float
// holds exactly.
float Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

} // namespace

float ValueNoise(float x, float y, int period, std::uint32_t seed) {
    // Floor, unlike a cast, keeps negatives in the right cell: -0.25 gives cell -1 and fraction
    // 0.75.
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(xi), fy = y - static_cast<float>(yi);
    // The second modulo brings negatives into range: -1 with period 4 becomes 3.
    auto wrap = [period](int v) { return period > 0 ? ((v % period) + period) % period : v; };
    const float a = Hash(wrap(xi), wrap(yi), seed), b = Hash(wrap(xi + 1), wrap(yi), seed);
    const float c = Hash(wrap(xi), wrap(yi + 1), seed), d = Hash(wrap(xi + 1), wrap(yi + 1), seed);
    // The easing has zero slope at both ends, so neighbouring cells join without a crease.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

} // namespace models
