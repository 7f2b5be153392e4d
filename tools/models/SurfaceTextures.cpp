// Surface painters: noise-based grain plus a few graphic marks (lines, planks, arrows, stripes).
#include "tools/models/SurfaceTextures.h"

#include "tools/models/ValueNoise.h"

#include <algorithm>
#include <cmath>

namespace models {

using engine::Color;
using engine::Vector2;

namespace {

// Paints square 128-pixel pictures for road surfaces and overlays from a style name, two or more
// colours and a seed. PaintSurface compares the name with the known styles and calls one painter:
// Noisy blends two colours by Grain, Splotch makes a ragged see-through patch, and the others draw
// bars, planks, squares or chevrons pixel by pixel. The finished picture is then multiplied by the
// tint. Nothing is kept between calls, so the style, tint and seed decide the result.
constexpr int kSize = 128;

Color Rgb(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

// The clamp keeps t from running past either colour when a caller's factor leaves 0 to 1.
Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

// Two layers of noise weighted 0.6 and 0.4, so the sum stays in the noise's own range. Scale is
// the number of cells across the picture and is also passed as the period, which makes the grain
// meet itself at the edges: scale 16 gives cells of 8 pixels, and 128 / 8 = 16. The finer layer
// has four times the cells and so four times the period.
float Grain(int x, int y, std::uint32_t seed, float scale = 16.0f) {
    const float f = static_cast<float>(kSize) / scale;
    return 0.6f * ValueNoise(static_cast<float>(x) / f, static_cast<float>(y) / f, static_cast<int>(scale),
                             seed) +
           0.4f * ValueNoise(static_cast<float>(x) / f * 4, static_cast<float>(y) / f * 4,
                             static_cast<int>(scale * 4), seed + 7);
}

tools::Image Noisy(Color a, Color b, std::uint32_t seed, float scale = 16.0f) {
    tools::Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            img.Set(x, y, Mix(a, b, Grain(x, y, seed, scale)));
    return img;
}

// Road textures run with u across the road (x) and v along it (y).
tools::Image Asphalt(std::uint32_t seed) {
    tools::Image img = Noisy(Rgb(92, 96, 108), Rgb(118, 122, 134), seed, 32);
    const Color white = Rgb(245, 245, 240);
    img.FillRect(5, 0, 9, kSize, white);
    img.FillRect(kSize - 9, 0, kSize - 5, kSize, white);
    // The dash fills half the rows. AddRowVertices repeats the road picture every 10 m, so this
    // gives 5 m of line and 5 m of gap.
    img.FillRect(kSize / 2 - 2, 0, kSize / 2 + 2, kSize / 2, Rgb(250, 215, 70));
    return img;
}

tools::Image Boardwalk(std::uint32_t seed) {
    tools::Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int plank = y / 16;
            // Grain is squeezed across x and stretched along y. The plank number shifts both the
            // position and the seed, so neighbouring planks do not share a pattern.
            const float g = Grain(x * 3, y / 3 + plank * 13, seed + static_cast<std::uint32_t>(plank), 8);
            Color c = Mix(Rgb(196, 146, 96), Rgb(226, 180, 122), g);
            if (y % 16 < 2) c = Rgb(120, 82, 52);
            img.Set(x, y, c);
        }
    img.FillRect(6, 0, 10, kSize, Rgb(255, 250, 235));
    img.FillRect(kSize - 10, 0, kSize - 6, kSize, Rgb(255, 250, 235));
    return img;
}

// Period is the width of one stripe, not of a pair. The picture tiles when 128 / period is an even
// number, as with 32, which gives four stripes.
tools::Image Stripes(Color a, Color b, int period, bool across) {
    tools::Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            img.Set(x, y, (((across ? y : x) / period) % 2) ? a : b);
    return img;
}

tools::Image Checker() {
    tools::Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            img.Set(x, y, ((x / 16 + y / 16) % 2) ? Rgb(30, 30, 35) : Rgb(250, 250, 250));
    return img;
}

tools::Image Ramp() {
    tools::Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // The band number grows with the distance from the middle column, which bends the
            // stripes: in row 0 the middle is in band 0 and the left edge, 64 / 2 = 32 rows on, in
            // band 2.
            const int chevron = (y + std::abs(x - kSize / 2) / 2) / 16;
            img.Set(x, y, chevron % 2 ? Rgb(250, 200, 30) : Rgb(40, 40, 45));
        }
    return img;
}

tools::Image Turbo() {
    tools::Image img(kSize, kSize, Rgb(40, 190, 255, 220));
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float d = std::fabs(static_cast<float>(x) - kSize / 2.0f);
            // At the edges y - d * 0.9 falls to about -58, and fmod keeps the sign of its input,
            // so 512 is added to keep the result between 0 and 42. Of each 42 rows 16 are painted,
            // the first 3 in white.
            const float band = std::fmod(static_cast<float>(y) - d * 0.9f + kSize * 4.0f, 42.0f);
            if (band < 16.0f) img.Set(x, y, band < 3.0f ? Rgb(255, 255, 255) : Rgb(255, 230, 60));
        }
    for (int y = 0; y < kSize; ++y) {
        img.Set(0, y, Rgb(255, 255, 255));
        img.Set(1, y, Rgb(255, 255, 255));
        img.Set(kSize - 1, y, Rgb(255, 255, 255));
        img.Set(kSize - 2, y, Rgb(255, 255, 255));
    }
    return img;
}

// A round splotch with a soft edge, for puddles and slicks.
tools::Image Splotch(Color inner, Color outer, std::uint32_t seed, bool shine) {
    tools::Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1,
                        dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            // The wobble is added to the radius, so it can pull the rim inwards but not push it
            // out past 0.95. Adding 10 keeps the noise coordinate positive for every angle.
            const float wobble = 0.12f * ValueNoise(std::atan2(dy, dx) * 2.0f + 10.0f, 0.5f, 0, seed);
            const float r = std::sqrt(dx * dx + dy * dy) + wobble;
            if (r > 0.95f) continue;
            Color c = Mix(inner, outer, r / 0.95f);
            // Fades the rim over the last twelfth of a unit: r = 0.90 keeps 0.05 * 12 = 0.6 of the
            // alpha, and r below about 0.87 keeps all of it.
            c.a *= std::clamp((0.95f - r) * 12.0f, 0.0f, 1.0f);
            if (shine && std::hypot(dx + 0.3f, dy + 0.3f) < 0.18f) c = Mix(c, Rgb(255, 255, 255, 230), 0.7f);
            img.Set(x, y, c);
        }
    return img;
}

} // namespace

// The name must match exactly, and an unknown one gives plain grey noise instead of an error. The
// seed has no effect on the kerb, checker, ramp and turbo styles.
tools::Image PaintSurface(const std::string& style, Color tint, std::uint32_t seed) {
    tools::Image img = [&] {
        if (style == "asphalt") return Asphalt(seed);
        if (style == "boardwalk") return Boardwalk(seed);
        if (style == "dirt") return Noisy(Rgb(170, 120, 80), Rgb(200, 150, 100), seed, 16);
        if (style == "snow") return Noisy(Rgb(225, 235, 250), Rgb(250, 252, 255), seed, 16);
        if (style == "sand") return Noisy(Rgb(232, 200, 140), Rgb(248, 222, 168), seed, 32);
        if (style == "basalt") return Noisy(Rgb(70, 62, 66), Rgb(100, 88, 90), seed, 32);
        if (style == "cobble") {
            tools::Image c = Noisy(Rgb(150, 140, 150), Rgb(185, 175, 180), seed, 8);
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x)
                    if ((x + (y / 16 % 2) * 8) % 16 == 0 || y % 16 == 0) c.Set(x, y, Rgb(110, 100, 110));
            return c;
        }
        if (style == "grass") return Noisy(Rgb(96, 170, 70), Rgb(130, 200, 85), seed, 32);
        if (style == "mud") return Noisy(Rgb(110, 80, 55), Rgb(140, 100, 65), seed, 16);
        if (style == "ash") return Noisy(Rgb(60, 55, 60), Rgb(85, 78, 80), seed, 32);
        if (style == "gravel") return Noisy(Rgb(160, 150, 140), Rgb(200, 190, 175), seed, 64);
        if (style == "ice") return Noisy(Rgb(170, 215, 245), Rgb(215, 240, 255), seed, 8);
        if (style == "kerb") return Stripes(Rgb(230, 50, 50), Rgb(250, 250, 250), 32, true);
        if (style == "checker") return Checker();
        if (style == "ramp") return Ramp();
        if (style == "turbo") return Turbo();
        if (style == "water") return Splotch(Rgb(80, 170, 240, 220), Rgb(120, 200, 255, 160), seed, true);
        if (style == "oil") return Splotch(Rgb(25, 20, 35, 240), Rgb(90, 60, 120, 200), seed, true);
        if (style == "seaweed") return Splotch(Rgb(40, 120, 60, 240), Rgb(90, 170, 70, 200), seed, false);
        if (style == "icepatch") return Splotch(Rgb(200, 240, 255, 230), Rgb(150, 210, 250, 170), seed, true);
        if (style == "lava") return Splotch(Rgb(255, 230, 80, 255), Rgb(255, 80, 20, 230), seed, false);
        if (style == "quicksand")
            return Splotch(Rgb(190, 140, 80, 240), Rgb(220, 180, 110, 200), seed, false);
        if (style == "mudsplotch") return Splotch(Rgb(100, 70, 45, 240), Rgb(140, 100, 60, 200), seed, true);
        if (style == "slush") return Splotch(Rgb(180, 200, 220, 230), Rgb(220, 235, 250, 180), seed, false);
        return Noisy(Rgb(128, 128, 128), Rgb(160, 160, 160), seed, 16);
    }();
    if (!(tint == Color::white()))
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                // The tint scales red, green and blue and leaves alpha alone, so a tinted splotch
                // keeps its soft edge. The tint's own alpha has no effect.
                Color c = img.Get(x, y);
                img.Set(x, y, {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a});
            }
    return img;
}

} // namespace models
