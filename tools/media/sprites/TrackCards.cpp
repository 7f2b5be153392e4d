// Track cards (track key + "Card") for the track selection buttons: a little landscape of each track's
// world under its sky, with the road winding through it. Painted in a 512 x 256 design space.
#include "tools/media/image/Ink.h"
#include "tools/media/sprites/Sprite.h"

#include <array>
#include <cmath>
#include <string>

namespace media {

namespace {

// Paints six track cards as layered scenes and lists them as sprites. TrackCards pairs each name
// with a painter; when that painter runs, it wraps the canvas in an Ink, calls Landscape for the
// shared backdrop, adds its own scenery on top and ends with the chequered flag at the same spot.
// Later shapes cover earlier ones, so the order of calls is the depth order, from sky to
// foreground. Coordinates are design units with y growing downwards, and nothing is kept between
// calls.
constexpr int kWidth = 512, kHeight = 256;
constexpr int kCardWidth = 256, kCardHeight = 128;
// The cast keeps this from being an integer division, which would give 0. Here 256 / 512 = 0.5,
// and one factor serves both axes because the design space and the card are both twice as wide as
// high.
constexpr double kScale = static_cast<double>(kCardWidth) / kWidth;

// The painters fill this by position, so reordering the fields would silently swap colours in all
// six scenes.
struct Scene {
    Rgba skyTop, skyBottom, ground, groundDark, road;
};

// Sky, sun, far hills, ground and the road snaking towards the viewer.
void Landscape(Ink& ink, const Scene& scene, bool sun, const Rgba& hill) {
    // The rectangle fills the whole card, but the gradient stops at 170 because the ground covers
    // everything lower down.
    ink.Flat(Path::RoundedRect(0, 0, kWidth, kHeight, 0),
             Paint::Vertical(0, 170, scene.skyTop, scene.skyBottom));
    if (sun) {
        // The glow holds its strongest colour out to 0.3 * 56, about 17 units, which the 28-unit
        // disc drawn next hides. What stays visible is the part fading to fully transparent at the
        // edge.
        ink.Flat(Path::Circle(410, 62, 56),
                 Paint::Radial({410, 62}, 56,
                               {{0.3f, Rgba::Hex(0xFFF6B0, 0.8f)}, {1.0f, Rgba::Hex(0xFFF6B0, 0.0f)}}));
        ink.Detail(Path::Circle(410, 62, 28),
                   Paint::Vertical(34, 90, Rgba::Hex(0xFFF7A0), Rgba::Hex(0xFFC23A)), 3);
    }
    Path hills;
    // The crest is three humps. The middle point of each QuadTo is a control point that the curve
    // only leans towards: the first hump rises to about 120, not 96. The lower corners run to the
    // card's bottom, where the ground covers them.
    hills.MoveTo(0, 150)
        .QuadTo(90, 96, 180, 140)
        .QuadTo(270, 90, 360, 136)
        .QuadTo(440, 100, 512, 130)
        .LineTo(512, 256)
        .LineTo(0, 256)
        .Close();
    ink.Detail(hills, Paint::Vertical(96, 170, hill.Shade(0.15f), hill.Shade(-0.1f)), 3);
    Path ground;
    ground.MoveTo(0, 166).QuadTo(256, 150, 512, 168).LineTo(512, 256).LineTo(0, 256).Close();
    ink.Detail(ground, Paint::Vertical(150, 256, scene.ground, scene.groundDark), 3);
    Path road;
    // Traced down the left edge, across the bottom and back up the right edge. The width grows
    // from 26 units at the horizon (236 to 262) to 140 at the bottom (210 to 350), which gives the
    // perspective.
    road.MoveTo(236, 158)
        .QuadTo(300, 172, 250, 196)
        .QuadTo(170, 226, 210, 256)
        .LineTo(350, 256)
        .QuadTo(300, 226, 340, 200)
        .QuadTo(384, 170, 262, 158)
        .Close();
    ink.Detail(road, Paint::Vertical(158, 256, scene.road.Shade(0.15f), scene.road.Shade(-0.1f)), 3);
    // The dashes follow the road's bends by hand and thicken from 3 to 5 towards the viewer, so
    // they must be moved along with the road's outline.
    ink.Line({{250, 162}, {285, 176}}, 3, kWhite.WithAlpha(0.8f));
    ink.Line({{283, 194}, {262, 206}}, 4, kWhite.WithAlpha(0.8f));
    ink.Line({{250, 226}, {258, 244}}, 5, kWhite.WithAlpha(0.8f));
}

// (x, y) is the centre of the left puff, not of the cloud, which reaches from x - 16s to x + 57s.
// At x = 150 and s = 1 that is 134 to 207. The rounded bar fills the gaps below the puffs and
// gives a flat base.
void Cloud(Ink& ink, double x, double y, double s) {
    Path cloud = Path::Circle(x, y, 16 * s);
    cloud.Add(Path::Circle(x + 20 * s, y - 8 * s, 20 * s))
        .Add(Path::Circle(x + 42 * s, y, 15 * s))
        .Add(Path::RoundedRect(x, y - 4 * s, 42 * s, 20 * s, 10 * s));
    ink.Detail(cloud, Paint::Vertical(y - 28 * s, y + 16 * s, kWhite, Rgba::Hex(0xDDE8F8)), 2.5);
}

// (x, y) is the foot of the pole. The cloth starts at x + 2, the edge of the 4-unit pole, and
// hangs from its top as 4 by 3 squares of 8 units, with a dark one in the corner where r + c is 0.
void Flag(Ink& ink, double x, double y) {
    ink.Line({{x, y}, {x, y - 50}}, 4);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            ink.Flat(Path::RoundedRect(x + 2 + c * 8.0, y - 50 + r * 8.0, 8, 8, 0),
                     (r + c) % 2 ? kWhite : kInk);
}

// (x, y) is the foot and s scales the whole tree. The trunk goes first so that the crown, which
// reaches down to y - 7s, hides its top end at y - 14s.
void Tree(Ink& ink, double x, double y, double s, const Rgba& leaves) {
    ink.Detail(Path::RoundedRect(x - 4 * s, y - 14 * s, 8 * s, 16 * s, 2 * s), Rgba::Hex(0x8A5A34), 2);
    Path crown = Path::Circle(x, y - 28 * s, 16 * s);
    crown.Add(Path::Circle(x - 12 * s, y - 18 * s, 11 * s)).Add(Path::Circle(x + 12 * s, y - 18 * s, 11 * s));
    ink.Detail(crown, Paint::Vertical(y - 44 * s, y - 8 * s, leaves.Shade(0.25f), leaves.Shade(-0.15f)), 2.5);
}

// Three tiers are stacked from the bottom up, so each overlaps the one below. With snow set, just
// the top tier turns white.
void Pine(Ink& ink, double x, double y, double s, bool snow) {
    ink.Detail(Path::RoundedRect(x - 3 * s, y - 10 * s, 6 * s, 12 * s, 1), Rgba::Hex(0x7A4A2C), 2);
    for (int layer = 0; layer < 3; ++layer) {
        // At s = 1 the tiers' tips are at y - 26, y - 40 and y - 54, with half-widths 24, 18 and
        // 12. Each is 22 high but only 14 above the last, so they overlap by 8 and leave no gap.
        const double top = y - (26 + layer * 14) * s, width = (24 - layer * 6) * s;
        ink.Detail(Path::Polygon({{x - width, top + 22 * s}, {x, top}, {x + width, top + 22 * s}}),
                   snow && layer == 2
                       ? Paint(kWhite)
                       : Paint::Vertical(top, top + 22 * s, Rgba::Hex(0x3FAF5A), Rgba::Hex(0x1F7A44)),
                   2.5);
    }
}

void City(Image& canvas, const Font&) {
    Ink ink(canvas, kScale, 3);
    Landscape(ink,
              {Rgba::Hex(0x6EC8FF), Rgba::Hex(0xCFF0FF), Rgba::Hex(0x8AD46A), Rgba::Hex(0x4FA84A),
               Rgba::Hex(0x6B6B80)},
              true, Rgba::Hex(0x9FD8F0));
    // Each row is centre x, height before the extra 40 units, and colour. The colour shares the
    // array as a double, which holds a 24-bit value exactly, so the cast below restores it.
    const double towers[][3] = {{30, 60, 0xFF8A5C},  {80, 40, 0xFFD23C},  {118, 76, 0x8E7CF0},
                                {380, 50, 0x5CD6A0}, {432, 84, 0xFF6B8A}, {480, 46, 0x5CA8FF}};
    for (const auto& tower : towers) {
        const double x = tower[0], height = tower[1] + 40;
        const Rgba colour = Rgba::Hex(static_cast<std::uint32_t>(tower[2]));
        ink.Detail(Path::RoundedRect(x - 20, 160 - height, 40, height, 4),
                   Paint::Vertical(160 - height, 160, colour.Shade(0.2f), colour.Shade(-0.15f)), 3);
        // Rows start 10 units under the roof. The first tower is 100 high, so wy runs 70, 84 and
        // so on to 140, six rows. The limit of 150 keeps the 7-unit windows above the base at 160.
        for (double wy = 170 - height; wy < 150; wy += 14)
            for (int wx = 0; wx < 3; ++wx)
                ink.Flat(Path::RoundedRect(x - 14 + wx * 10.0, wy, 6, 7, 1.5), Rgba::Hex(0xFFF6C0, 0.9f));
    }
    Cloud(ink, 150, 50, 1.0);
    Cloud(ink, 300, 34, 0.8);
    Flag(ink, 360, 196);
}

void Beach(Image& canvas, const Font&) {
    Ink ink(canvas, kScale, 3);
    Landscape(ink,
              {Rgba::Hex(0x4FC3FF), Rgba::Hex(0xBFF2FF), Rgba::Hex(0xFFE3A0), Rgba::Hex(0xF0C070),
               Rgba::Hex(0x8A8A9E)},
              true, Rgba::Hex(0x3ED0E0));
    for (int w = 0; w < 5; ++w)
        ink.Line({{40.0 + w * 40, 146}, {52.0 + w * 40, 142}, {64.0 + w * 40, 146}}, 2.5,
                 kWhite.WithAlpha(0.8f));
    for (double x : {90.0, 430.0}) {
        Path trunk;
        trunk.MoveTo(x, 200).QuadTo(x + 6, 150, x + 20, 110);
        // The same curve is stroked twice: 13 wide in ink, then 8 wide in brown, which leaves a
        // 2.5-unit outline on both sides.
        ink.Line(trunk.contours().front(), 13, kInk);
        ink.Line(trunk.contours().front(), 8, Rgba::Hex(0xC98A52));
        for (int leaf = 0; leaf < 5; ++leaf) {
            // Angles run from -150 to -30 degrees, which point upwards as y grows downwards, so
            // the leaves fan out over the trunk's top at (x + 20, 110). The sine and cosine need
            // radians; the ellipse gets the same angle in degrees to tilt the leaf outwards.
            const double a = -150 + leaf * 30;
            ink.Detail(Path::Ellipse(x + 20 + 24 * std::cos(a * 3.14159 / 180),
                                     110 + 14 * std::sin(a * 3.14159 / 180), 24, 7, a),
                       Rgba::Hex(0x3FBF5A), 2.5);
        }
    }
    ink.Detail(Path::Ellipse(150, 220, 22, 8), Rgba::Hex(0xFF6B6B), 2.5);
    Cloud(ink, 220, 40, 0.9);
    Flag(ink, 360, 196);
}

void Forest(Image& canvas, const Font&) {
    Ink ink(canvas, kScale, 3);
    Landscape(ink,
              {Rgba::Hex(0x7ED6FF), Rgba::Hex(0xE0F8FF), Rgba::Hex(0x6FC85A), Rgba::Hex(0x3E9A44),
               Rgba::Hex(0x9A7A5A)},
              true, Rgba::Hex(0x4FAF6A));
    const double trees[][3] = {
        {40, 180, 1.2}, {110, 168, 0.9}, {170, 176, 1.0}, {400, 172, 1.1}, {460, 186, 1.3}};
    for (const auto& t : trees)
        Tree(ink, t[0], t[1], t[2], Rgba::Hex(0x4FC35A));
    for (double x : {70.0, 440.0}) {
        ink.Detail(Path::RoundedRect(x - 2, 226, 4, 10, 1), kWhite, 1.5);
        ink.Detail(Path::Ellipse(x, 226, 9, 6), Rgba::Hex(0xFF4757), 2);
        ink.Flat(Path::Circle(x - 3, 224, 1.6), kWhite);
    }
    Cloud(ink, 180, 44, 0.8);
    Flag(ink, 360, 196);
}

// The flakes are scattered by remainders instead of random numbers, so the card comes out the same
// on every run. Flake 6, for example, lands at x = 583.8 - 512 = 71.8 and y = 322.2 - 300 = 22.2.
// Centres stay above y = 150.
void Snow(Image& canvas, const Font&) {
    Ink ink(canvas, kScale, 3);
    Landscape(ink,
              {Rgba::Hex(0x8EC8F0), Rgba::Hex(0xE8F6FF), Rgba::Hex(0xFFFFFF), Rgba::Hex(0xC8DEF5),
               Rgba::Hex(0x8A98B8)},
              false, Rgba::Hex(0xB8D0F0));
    // Each entry is peak x, peak y and half the base width, with the foot at y = 150. The element
    // type is spelled out because the loop cannot deduce it from nested braces.
    for (const auto& m : {std::array<double, 3>{120, 60, 110}, std::array<double, 3>{300, 30, 130},
                          std::array<double, 3>{450, 70, 100}}) {
        ink.Detail(Path::Polygon({{m[0] - m[2], 150}, {m[0], m[1]}, {m[0] + m[2], 150}}),
                   Paint::Vertical(m[1], 150, Rgba::Hex(0xA8B8E0), Rgba::Hex(0x7A88B8)), 3);
        // The last two points dip to 24 and 34 units below the peak, making the snow line jagged.
        ink.Detail(Path::Polygon({{m[0] - m[2] * 0.3, m[1] + 30},
                                  {m[0], m[1]},
                                  {m[0] + m[2] * 0.3, m[1] + 30},
                                  {m[0] + 8, m[1] + 24},
                                  {m[0] - 6, m[1] + 34}}),
                   kWhite, 2.5);
    }
    for (const auto& p : {std::array<double, 2>{60, 190}, std::array<double, 2>{120, 176},
                          std::array<double, 2>{420, 180}, std::array<double, 2>{475, 196}})
        Pine(ink, p[0], p[1], 1.0, true);
    // Falling snow.
    for (int f = 0; f < 40; ++f)
        ink.Flat(Path::Circle(std::fmod(f * 97.3, 512.0), std::fmod(f * 53.7, 150.0), 2 + f % 3),
                 kWhite.WithAlpha(0.85f));
    Flag(ink, 360, 196);
}

void Desert(Image& canvas, const Font&) {
    Ink ink(canvas, kScale, 3);
    Landscape(ink,
              {Rgba::Hex(0xFFB35C), Rgba::Hex(0xFFE8B0), Rgba::Hex(0xF8C878), Rgba::Hex(0xE09A50),
               Rgba::Hex(0xA8825A)},
              true, Rgba::Hex(0xF0A860));
    // Each entry is x, foot y and scale. The column is 70s high, so the first cactus, at scale
    // 1.2, reaches from 196 up to 112.
    for (const auto& c : {std::array<double, 3>{70, 196, 1.2}, std::array<double, 3>{440, 190, 1.0},
                          std::array<double, 3>{140, 170, 0.7}}) {
        const double x = c[0], y = c[1], s = c[2];
        const Paint green = Paint::Vertical(y - 70 * s, y, Rgba::Hex(0x5CD66A), Rgba::Hex(0x2E9A4A));
        ink.Detail(Path::RoundedRect(x - 8 * s, y - 70 * s, 16 * s, 70 * s, 8 * s), green, 3);
        ink.Detail(Path::RoundedRect(x - 26 * s, y - 48 * s, 10 * s, 26 * s, 5 * s), green, 3);
        ink.Detail(Path::RoundedRect(x + 16 * s, y - 56 * s, 10 * s, 24 * s, 5 * s), green, 3);
        // These bars join the arms to the column. They have no outline and come last, so they
        // paint over the ink lines between the parts; drawn earlier, they would leave the arms
        // looking detached.
        ink.Flat(Path::RoundedRect(x - 26 * s, y - 28 * s, 20 * s, 8 * s, 4 * s), Rgba::Hex(0x2E9A4A));
        ink.Flat(Path::RoundedRect(x + 6 * s, y - 36 * s, 20 * s, 8 * s, 4 * s), Rgba::Hex(0x2E9A4A));
    }
    Flag(ink, 360, 196);
}

void Volcano(Image& canvas, const Font&) {
    Ink ink(canvas, kScale, 3);
    Landscape(ink,
              {Rgba::Hex(0x5A3A7A), Rgba::Hex(0xFF8A5C), Rgba::Hex(0x6A5A6A), Rgba::Hex(0x3E3448),
               Rgba::Hex(0x2E2A38)},
              false, Rgba::Hex(0x7A5A6A));
    ink.Detail(Path::Polygon({{150, 160}, {230, 44}, {290, 44}, {380, 160}}),
               Paint::Vertical(44, 160, Rgba::Hex(0x8A6A7A), Rgba::Hex(0x4A3A50)), 3);
    Path lava;
    // The flow starts 2 units inside the crater's edge, which spans 230 to 290 at y = 44, and its
    // lower edge splits into uneven tongues.
    lava.MoveTo(232, 46)
        .LineTo(288, 46)
        .QuadTo(280, 70, 296, 100)
        .QuadTo(284, 104, 272, 84)
        .QuadTo(262, 120, 248, 96)
        .QuadTo(238, 76, 232, 46)
        .Close();
    ink.Detail(lava, Paint::Vertical(44, 120, Rgba::Hex(0xFFE35C), Rgba::Hex(0xFF4A1F)), 2.5);
    // Four puffs drift right and upwards while growing from radius 10 to 19; the last one runs
    // past the card's top edge.
    for (int p = 0; p < 4; ++p)
        ink.Detail(Path::Circle(250 + p * 14.0, 30 - p * 6.0, 10 + p * 3.0), Rgba::Hex(0x8A7A8A, 0.9f), 2);
    for (int e = 0; e < 6; ++e)
        ink.Flat(Path::Circle(200 + e * 26.0, 20 + (e % 3) * 14.0, 3), Rgba::Hex(0xFFB020));
    Flag(ink, 360, 196);
}

} // namespace

std::vector<Sprite> TrackCards() {
    // The painters are plain functions that capture nothing, so the sprites can outlive this call.
    // The empty braces leave the border at zero, as cards do not stretch.
    auto card = [](const std::string& track, void (*paint)(Image&, const Font&)) {
        return Sprite{track + "Card", kCardWidth, kCardHeight, {}, paint};
    };
    return {card("CityTrack1", City), card("BeachTrack1", Beach),   card("ForestTrack1", Forest),
            card("SnowTrack1", Snow), card("DesertTrack1", Desert), card("VolcanoTrack1", Volcano)};
}

} // namespace media
