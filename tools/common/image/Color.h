// Straight-alpha colours in 0..1 for paints, and a few operations the painters use to shade a base colour.
#pragma once

#include <algorithm>
#include <cstdint>

namespace tools {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;

    // From 0xRRGGBB, with an alpha.
    static Rgba Hex(std::uint32_t rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
                alpha};
    }
    Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Towards white (amount > 0) or black (amount < 0).
    Rgba Shade(float amount) const {
        const float target = amount > 0 ? 1.0f : 0.0f;
        const float t = std::clamp(amount > 0 ? amount : -amount, 0.0f, 1.0f);
        return {r + (target - r) * t, g + (target - g) * t, b + (target - b) * t, a};
    }
    static Rgba Mix(const Rgba& x, const Rgba& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

} // namespace tools
