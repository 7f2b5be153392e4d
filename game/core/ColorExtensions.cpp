// Colour helpers for log tags.
#include "game/core/ColorExtensions.h"

#include <algorithm>
#include <cstdint>

namespace game::ColorExtensions {

// Turns integer channels into an engine colour and a colour into hexadecimal text. RGB caps a
// channel before dividing, so 300 becomes 255 / 255 = 1.
engine::Color RGB(engine::Color, int aRed, int aGreen, int aBlue) {
    auto channel = [](int aValue) { return static_cast<float>(std::min(255, aValue)) / 255.0f; };
    return {channel(aRed), channel(aGreen), channel(aBlue), 1.0f};
}

std::string ToHex(engine::Color aColor) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex = "#";
    for (float channel : {aColor.r, aColor.g, aColor.b}) {
        std::uint8_t value = engine::Color::ToByte(channel);
        // The upper four bits come first: 165 gives 165 >> 4 = 10, "A", then 165 & 15 = 5, "5".
        hex += kDigits[value >> 4];
        hex += kDigits[value & 0x0F];
    }
    return hex;
}

} // namespace game::ColorExtensions
