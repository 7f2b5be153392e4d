// Cups for the podium places (big on the results, small as track badges), the ten medal icons
// ("Achievement" + goal) and the small status badges: new, locked, record stopwatch and star.
#include "tools/media/image/Ink.h"
#include "tools/media/sprites/Sprite.h"

#include <cmath>
#include <numbers>

namespace media {

namespace {

// Paints the cups, medals and status badges, and lists them as sprites. TrophySprites stores a
// painter for each, and the drawing happens when that painter is called with a canvas. The
// painters scale a 100-unit box by the canvas width alone, so the canvases have to be square, as
// the listed sizes are. A medal painter draws ribbon and disc, hands its Ink to a symbol function
// and then lays the gloss over the result. The three metals are shared constants that the painters
// only read.
struct Metal {
    Rgba light, mid, dark;
};
const Metal kGold{Rgba::Hex(0xFFF3A0), Rgba::Hex(0xFFC72C), Rgba::Hex(0xC98210)};
const Metal kSilver{Rgba::Hex(0xFFFFFF), Rgba::Hex(0xC9D2E0), Rgba::Hex(0x8893A8)};
const Metal kBronze{Rgba::Hex(0xFFD2A6), Rgba::Hex(0xE08A4A), Rgba::Hex(0x9A5220)};

// Gives a horizontal sheen between two x positions, normally the shape's own left and right edges.
// For the cup's base, 26 to 74, the highlight falls at 26 + 0.3 * 48 = 40.4 and the darkest tone
// at the right edge, so the light seems to come from the left.
Paint MetalPaint(const Metal& metal, double left, double right) {
    return Paint::Linear({left, 0}, {right, 0},
                         {{0.0f, metal.mid}, {0.3f, metal.light}, {0.65f, metal.mid}, {1.0f, metal.dark}});
}

// A trophy cup in a 100-unit box; small sprites get a heavier outline so they read at 64 pixels.
void Cup(Image& canvas, const Metal& metal, double outline) {
    Ink ink(canvas, canvas.width() / 100.0, outline);
    // The side factor mirrors one handle about x = 50. Handles are painted before the bowl so that
    // it covers their upper ends, which start just inside its edges at x = 24 and 76.
    for (int side : {-1, 1}) {
        Path handle;
        handle.MoveTo(50 + side * 26.0, 18)
            .QuadTo(50 + side * 48.0, 16, 50 + side * 44.0, 36)
            .QuadTo(50 + side * 40.0, 50, 50 + side * 22.0, 54);
        // A stroke has no outline of its own, so a wider ink stroke goes underneath. With an
        // outline of 2.4 it is 12.8 wide, leaving 2.4 on each side of the 8-unit metal.
        ink.Flat(Path::Stroke(handle.contours().front(), 8 + outline * 2, false), kInk);
        // The sheen spans the full box here, not one handle, so the left handle comes out light
        // and the right one dark.
        ink.Flat(Path::Stroke(handle.contours().front(), 8, false), MetalPaint(metal, 0, 100));
    }
    ink.Shape(Path::RoundedRect(26, 84, 48, 12, 4), MetalPaint(metal, 26, 74));
    // The stem reaches 2 units into the base, which starts at 84, so no gap shows between them.
    ink.Shape(Path::Polygon({{42, 64}, {58, 64}, {62, 86}, {38, 86}}), MetalPaint(metal, 38, 62));
    Path bowl;
    bowl.MoveTo(22, 12).LineTo(78, 12).QuadTo(80, 54, 58, 64).LineTo(42, 64).QuadTo(20, 54, 22, 12).Close();
    ink.Shape(bowl, MetalPaint(metal, 22, 78));
    // The ellipse is exactly as wide as the bowl's top, 22 to 78, and runs from dark to mid, so it
    // reads as the opening. If the bowl's corners move, this has to move too.
    ink.Detail(Path::Ellipse(50, 12, 28, 5), Paint::Vertical(7, 17, metal.dark, metal.mid), outline * 0.6);
    ink.Detail(Path::Star(50, 36, 12, 5.5, 5), Paint::Vertical(24, 48, metal.light, metal.mid),
               outline * 0.6);
    ink.Gloss(34, 30, 5, 14, 0.7f, 10);
}

// A medal: two ribbon tails, a rim and a face with the goal's symbol painted by the caller.
template <typename Symbol>
void Medal(Image& canvas, const Rgba& ribbon, const Metal& metal, Symbol symbol) {
    // The tails start at y = 40, behind the disc, which covers y from 4 to 80, so just their lower
    // ends with the notch at y = 90 are seen. Drawing the disc first would put the ribbon over its
    // face.
    Ink ink(canvas, canvas.width() / 100.0, 2.6);
    for (int side : {-1, 1})
        ink.Shape(Path::Polygon({{50 + side * 4.0, 40},
                                 {50 + side * 26.0, 40},
                                 {50 + side * 34.0, 98},
                                 {50 + side * 22.0, 90},
                                 {50 + side * 14.0, 98}}),
                  Ink::Shaded(side < 0 ? ribbon : ribbon.Shade(-0.12f), 40, 98));
    ink.Shape(Path::Circle(50, 42, 38), MetalPaint(metal, 12, 88));
    // The face is a circle of radius 29 around (50, 42). Symbols are drawn in the same box and are
    // placed around that point, so moving the face means moving them as well.
    ink.Detail(Path::Circle(50, 42, 29),
               Paint::Radial({44, 34}, 34, {{0.0f, metal.light}, {1.0f, metal.mid}}), 1.6);
    // The symbol may be anything callable with an Ink&. It goes before the gloss so that the shine
    // lies over it like the rest of the medal.
    symbol(ink);
    ink.Gloss(38, 24, 14, 6, 0.55f, -20);
}

void Flag(Ink& ink) {
    ink.Line({{36, 22}, {36, 64}}, 3.4);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            ink.Flat(Path::RoundedRect(38 + c * 7.0, 22 + r * 7.0, 7, 7, 0), (r + c) % 2 ? kWhite : kInk);
    // The frame matches the cloth, 4 * 7 = 28 by 3 * 7 = 21 units. Without it the white squares
    // would fade into the light face of the medal.
    ink.Flat(Path::RoundedRect(38, 22, 28, 21, 1).Outline(2.4), kInk);
}

void RainCloud(Ink& ink) {
    Path cloud = Path::Circle(40, 38, 10);
    cloud.Add(Path::Circle(54, 33, 13))
        .Add(Path::Circle(64, 42, 9))
        .Add(Path::RoundedRect(32, 38, 38, 12, 6));
    ink.Detail(cloud, Paint::Vertical(20, 50, kWhite, Rgba::Hex(0xB8C6DC)), 2.0);
    for (int d = 0; d < 3; ++d) {
        // The middle drop hangs 4 units lower than its neighbours, at y = 62 instead of 58, so the
        // row looks less regular.
        const double x = 40 + d * 10, y = 58 + (d % 2) * 4;
        Path drop;
        drop.MoveTo(x, y - 5).QuadTo(x + 4, y + 1, x, y + 3).QuadTo(x - 4, y + 1, x, y - 5).Close();
        ink.Detail(drop, Rgba::Hex(0x4FA8FF), 1.4);
    }
}

// Positions and radii are multiples of r, so one routine serves both the medal, with r = 20, and
// the badge, with r = 36. The line widths are fixed and do not grow with r.
void Stopwatch(Ink& ink, double cx, double cy, double r) {
    ink.Detail(Path::RoundedRect(cx - r * 0.22, cy - r * 1.32, r * 0.44, r * 0.3, r * 0.08),
               Rgba::Hex(0xC9D2E0), 1.6);
    // The side button is turned about its own centre: 0.62 + 0.3 / 2 = 0.77 across and 0.95 - 0.22
    // / 2 = 0.84 up, in units of r. Changing its size or place means recalculating both numbers.
    ink.Detail(Path::RoundedRect(cx + r * 0.62, cy - r * 0.95, r * 0.3, r * 0.22, r * 0.06)
                   .Rotated(45, cx + r * 0.77, cy - r * 0.84),
               Rgba::Hex(0xC9D2E0), 1.4);
    ink.Detail(Path::Circle(cx, cy, r),
               Paint::Vertical(cy - r, cy + r, Rgba::Hex(0xFF6B6B), Rgba::Hex(0xC92A3A)), 2.2);
    ink.Detail(Path::Circle(cx, cy, r * 0.74), kWhite, 1.4);
    for (int t = 0; t < 12; ++t) {
        // Twelve ticks, 30 degrees apart. They end at 0.68 r, inside the white dial's radius of
        // 0.74 r, so they do not touch its edge.
        const double a = t * std::numbers::pi / 6;
        ink.Line({{cx + r * 0.6 * std::cos(a), cy + r * 0.6 * std::sin(a)},
                  {cx + r * 0.68 * std::cos(a), cy + r * 0.68 * std::sin(a)}},
                 1.2);
    }
    ink.Line({{cx, cy}, {cx, cy - r * 0.52}}, 2.4);
    ink.Line({{cx, cy}, {cx + r * 0.36, cy + r * 0.12}}, 2.4, Rgba::Hex(0xE8363B));
    ink.Flat(Path::Circle(cx, cy, 2.2), kInk);
}

void ItemCrate(Ink& ink) {
    ink.Detail(Path::RoundedRect(32, 24, 36, 36, 4),
               Paint::Vertical(24, 60, Rgba::Hex(0x8EE8FF), Rgba::Hex(0x2E8FE0)), 2.0);
    ink.Flat(Path::RoundedRect(32, 24, 36, 36, 4).Outline(1.2), kWhite.WithAlpha(0.6f));
    ink.Detail(Path::Circle(50, 42, 10), Rgba::Hex(0xFFD23C), 1.6);
    // A question mark drawn as a bent line, with the circle below as its dot.
    ink.Line({{46, 39}, {47, 36}, {51, 35}, {54, 37}, {53, 41}, {50, 43}, {50, 45}}, 2.2);
    ink.Flat(Path::Circle(50, 49, 1.6), kInk);
}

void Burst(Ink& ink) {
    ink.Detail(Path::Star(50, 42, 26, 13, 8, 10),
               Paint::Radial({50, 42}, 26, {{0.0f, Rgba::Hex(0xFFF59A)}, {1.0f, Rgba::Hex(0xFF7A1F)}}), 2.0);
    ink.Detail(Path::Star(50, 42, 12, 6, 8, 30), kWhite, 1.2);
}

void Chevrons(Ink& ink) {
    for (int c = 0; c < 2; ++c) {
        // The second chevron is shifted by 16 while each arm is 10 wide, which leaves a gap of 6
        // between them. The pair spans x from 34 to 72.
        const double x = 34 + c * 16;
        ink.Detail(Path::Polygon({{x, 24}, {x + 10, 24}, {x + 22, 42}, {x + 10, 60}, {x, 60}, {x + 12, 42}}),
                   Paint::Vertical(24, 60, Rgba::Hex(0x8EF0FF), Rgba::Hex(0x1FB0E8)), 2.0);
    }
}

void MapPin(Ink& ink) {
    // The same points are drawn twice, wide in grey and then thin in white, to make a road with a
    // centre line. Both lists have to stay the same.
    ink.Line({{24, 62}, {36, 54}, {52, 60}, {66, 50}, {78, 56}}, 4.6, Rgba::Hex(0x6B6B80));
    ink.Line({{24, 62}, {36, 54}, {52, 60}, {66, 50}, {78, 56}}, 1.2, kWhite);
    Path pin;
    // The tip at (50, 56) is both start and end of the outline. The pin comes after the road so
    // that it stands on top of it.
    pin.MoveTo(50, 56)
        .QuadTo(36, 40, 36, 32)
        .QuadTo(36, 18, 50, 18)
        .QuadTo(64, 18, 64, 32)
        .QuadTo(64, 40, 50, 56)
        .Close();
    ink.Detail(pin, Paint::Vertical(18, 56, Rgba::Hex(0xFF6B6B), Rgba::Hex(0xC92A3A)), 2.0);
    ink.Detail(Path::Circle(50, 32, 5), kWhite, 1.2);
}

void PawPrint(Ink& ink) {
    const Rgba pad = Rgba::Hex(0x8E5CE0);
    ink.Detail(Path::Ellipse(50, 50, 13, 11), pad, 1.8);
    const double toes[][2] = {{35, 34}, {45, 26}, {57, 26}, {66, 34}};
    for (const auto& toe : toes)
        ink.Detail(Path::Ellipse(toe[0], toe[1], 5.5, 7), pad, 1.6);
}

// A simpler cup than the large one, without handles and with thinner outlines, so that it stays
// legible inside the medal's face. Base, stem and bowl overlap in that order.
void SmallCup(Ink& ink) {
    const Metal& m = kGold;
    ink.Detail(Path::RoundedRect(38, 58, 24, 6, 2), MetalPaint(m, 38, 62), 1.6);
    ink.Detail(Path::Polygon({{46, 48}, {54, 48}, {56, 58}, {44, 58}}), MetalPaint(m, 44, 56), 1.6);
    Path bowl;
    bowl.MoveTo(34, 22).LineTo(66, 22).QuadTo(68, 44, 54, 48).LineTo(46, 48).QuadTo(32, 44, 34, 22).Close();
    ink.Detail(bowl, Paint::Vertical(22, 48, Rgba::Hex(0xFFE37A), Rgba::Hex(0xE0A020)), 1.8);
    ink.Detail(Path::Star(50, 33, 6, 2.6, 5), kWhite, 1.0);
}

void Crown(Ink& ink) {
    Path crown = Path::Polygon({{30, 58}, {28, 28}, {40, 40}, {50, 22}, {60, 40}, {72, 28}, {70, 58}});
    ink.Detail(crown, Paint::Vertical(22, 58, Rgba::Hex(0xFFF3A0), Rgba::Hex(0xE0A020)), 2.0);
    // Jewels sit at x = 38, 50 and 62; the middle one is red and the outer two are blue.
    for (int g = 0; g < 3; ++g)
        ink.Detail(Path::Circle(38 + g * 12, 51, 3), g == 1 ? Rgba::Hex(0xE8363B) : Rgba::Hex(0x3C8CF0), 1.0);
    ink.Flat(Path::Circle(50, 22, 3), Rgba::Hex(0xFFF3A0));
}

void NewIcon(Image& canvas, const Font& font) {
    Ink ink(canvas, canvas.width() / 100.0, 3.0);
    ink.Shape(Path::Star(50, 50, 48, 38, 14, 6),
              Paint::Radial({50, 40}, 50, {{0.0f, Rgba::Hex(0xFF8A5C)}, {1.0f, Rgba::Hex(0xE8234A)}}));
    // The one painter here that uses the font. The text is turned about (50, 50), the point it is
    // centred on, so it stays in the middle of the star.
    const Path text = font.Centred("NEW!", 50, 50, 34).Rotated(-12, 50, 50);
    ink.Detail(text, Paint::Vertical(36, 64, kWhite, Rgba::Hex(0xFFF0A0)), 2.2);
}

void LockedIcon(Image& canvas, const Font&) {
    Ink ink(canvas, canvas.width() / 100.0, 3.0);
    Path shackle;
    shackle.MoveTo(30, 50).LineTo(30, 32).QuadTo(30, 10, 50, 10).QuadTo(70, 10, 70, 32).LineTo(70, 50);
    // As with the cup's handles, a wide ink stroke lies under a narrower metal one: 16 against 10
    // leaves 3 units a side, matching the outline given to Ink above.
    ink.Flat(Path::Stroke(shackle.contours().front(), 16, false), kInk);
    ink.Flat(Path::Stroke(shackle.contours().front(), 10, false),
             Paint::Linear({20, 0}, {80, 0}, {{0.0f, Rgba::Hex(0xE8EDF5)}, {1.0f, Rgba::Hex(0x8893A8)}}));
    // The body comes after the shackle and starts at y = 44, so it hides the open ends of the legs
    // at y = 50.
    ink.Shape(Path::RoundedRect(16, 44, 68, 50, 10), MetalPaint(kGold, 16, 84));
    ink.Detail(Path::Circle(50, 64, 7), kInk, 0);
    ink.Flat(Path::RoundedRect(47, 66, 6, 14, 2), kInk);
    ink.Gloss(32, 52, 12, 4, 0.6f);
}

void StopwatchIcon(Image& canvas, const Font&) {
    Ink ink(canvas, canvas.width() / 100.0, 3.0);
    // The centre sits below the middle to make room for the crown, whose top is at 56 - 1.32 * 36,
    // about 8.5. The case ends at 92.
    Stopwatch(ink, 50, 56, 36);
    ink.Gloss(38, 42, 10, 5, 0.5f, -20);
}

void StarIcon(Image& canvas, const Font&) {
    Ink ink(canvas, canvas.width() / 100.0, 3.2);
    ink.Shape(Path::Star(50, 52, 46, 21, 5),
              Paint::Radial(
                  {44, 40}, 50,
                  {{0.0f, Rgba::Hex(0xFFF7B0)}, {0.6f, Rgba::Hex(0xFFD23C)}, {1.0f, Rgba::Hex(0xF29A1F)}}));
    ink.Flat(Path::Ellipse(41, 50, 3, 5), kInk);
    ink.Flat(Path::Ellipse(59, 50, 3, 5), kInk);
    // The middle point is lower than the ends, since y grows downwards, which makes the mouth
    // smile.
    ink.Line({{44, 62}, {50, 66}, {56, 62}}, 2.4);
    ink.Gloss(40, 36, 10, 5, 0.6f, -30);
}

} // namespace

std::vector<Sprite> TrophySprites() {
    std::vector<Sprite> sprites;
    const std::pair<const char*, const Metal*> metals[] = {
        {"Gold", &kGold}, {"Silver", &kSilver}, {"Bronze", &kBronze}};
    for (const auto& [name, metal] : metals) {
        // The painter captures this copy by value, because it runs after the loop's variables are
        // gone. The same colours serve both sizes.
        const Metal m = *metal;
        sprites.push_back({std::string("Cup") + name + "Big", 160, 160, {}, [m](Image& c, const Font&) {
                               Cup(c, m, 2.4);
                           }});
        sprites.push_back({std::string("Cup") + name + "Small", 64, 64, {}, [m](Image& c, const Font&) {
                               Cup(c, m, 4.0);
                           }});
    }
    struct Goal {
        const char* name;
        Rgba ribbon;
        // A plain function pointer, so an entry must be a function or a lambda that captures
        // nothing. The stopwatch needs a lambda because it also takes a position and a radius.
        void (*symbol)(Ink&);
    };
    const Goal goals[] = {
        {"AchievementFirstRace", Rgba::Hex(0xE8363B), Flag},
        {"AchievementLoseRace", Rgba::Hex(0x6B7FA8), RainCloud},
        {"AchievementTime", Rgba::Hex(0x3C8CF0), [](Ink& ink) { Stopwatch(ink, 50, 44, 20); }},
        {"AchievementCollectItems", Rgba::Hex(0x38C25C), ItemCrate},
        {"AchievementHitOpponents", Rgba::Hex(0xFF7A1F), Burst},
        {"AchievementTurboPads", Rgba::Hex(0x1FB0E8), Chevrons},
        {"AchievementAllTracks", Rgba::Hex(0x8E5CE0), MapPin},
        {"AchievementAllCharacters", Rgba::Hex(0xFF5E8A), PawPrint},
        {"AchievementWinRaces", Rgba::Hex(0xE8363B), SmallCup},
        {"AchievementFirstPlaceTracks", Rgba::Hex(0x3C8CF0), Crown},
    };
    for (const Goal& goal : goals) {
        // The table of goals ends with this call, so each painter keeps its own copy; capturing a
        // reference would leave it dangling. The name inside is a string literal and stays valid.
        const Goal g = goal;
        sprites.push_back(
            {g.name, 128, 128, {}, [g](Image& c, const Font&) { Medal(c, g.ribbon, kGold, g.symbol); }});
    }
    sprites.push_back({"NewIcon", 96, 96, {}, NewIcon});
    sprites.push_back({"LockedIcon", 96, 96, {}, LockedIcon});
    sprites.push_back({"StopwatchIcon", 96, 96, {}, StopwatchIcon});
    sprites.push_back({"StarIcon", 96, 96, {}, StarIcon});
    return sprites;
}

} // namespace media
