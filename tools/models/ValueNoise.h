// Deterministic value noise for texture and terrain detail.
#pragma once

#include <cstdint>

namespace models {

// Smooth noise in [0, 1], tiling with the given period (0: no tiling).
float ValueNoise(float x, float y, int period, std::uint32_t seed);

} // namespace models
