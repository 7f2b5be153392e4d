// Painted textures of the road surfaces, overlays and particles: small tiling pictures in the house style.
#pragma once

#include "tools/common/image/Image.h"

#include <string>

namespace models {

// Styles: asphalt, boardwalk, dirt, snow, sand, basalt, cobble, grass, mud, ash, gravel, ice, kerb,
// checker, ramp, turbo, water, oil, seaweed, icepatch, lava, quicksand.
tools::Image PaintSurface(const std::string& style, engine::Color tint, std::uint32_t seed);

} // namespace models
