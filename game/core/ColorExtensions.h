// Colour helpers for log tags: a colour from 0..255 channels, and its "#RRGGBB" text.
#pragma once

#include "engine/math/Color.h"

#include <string>

namespace game::ColorExtensions {

// (min(255, R) / 255, min(255, G) / 255, min(255, B) / 255, alpha 1). The colour argument is not read; it
// is the receiver of the original extension call.
engine::Color RGB(engine::Color aColor, int aRed, int aGreen, int aBlue);

// "#" and red, green, blue as two upper-case hexadecimal digits each (channels clamped, times 255, rounded).
std::string ToHex(engine::Color aColor);

} // namespace game::ColorExtensions
