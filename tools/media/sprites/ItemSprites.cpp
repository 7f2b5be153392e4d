// The eight item icons ("Item" + item name) shown in the race display's item slots.
#include "tools/media/image/Ink.h"
#include "tools/media/sprites/Sprite.h"

#include <cmath>

namespace media {

namespace {

constexpr int kSize = 128;
// Dividing by 100.0 rather than 100 keeps the fraction: 1.28 pixels per design unit, so the centre
// (50, 50) lands on pixel 64.
constexpr double kScale = kSize / 100.0;
constexpr double kOutline = 2.6;

// A rocket standing up in a 100-unit box, turned by the caller.
Path RocketBody() {
    // The outline is mirrored about x = 50, from the tip at y = 6 down to sides that end at y =
    // 70. A quadratic curve goes only halfway to its control point, so the base bulges to 73, not
    // 76.
    Path body;
    body.MoveTo(38, 34)
        .QuadTo(38, 14, 50, 6)
        .QuadTo(62, 14, 62, 34)
        .LineTo(62, 70)
        .QuadTo(50, 76, 38, 70)
        .Close();
    return body;
}

// Paints from back to front: flame, fins, body, then the details on the body. Only the paths go
// through t; the gradient coordinates are those of the upright rocket.
void Rocket(Ink& ink, const Rgba& body, const Rgba& fins, double turn) {
    auto t = [turn](const Path& p) { return p.Rotated(turn, 50, 50); };
    Path flame;
    flame.MoveTo(42, 72).QuadTo(50, 100, 58, 72).Close();
    ink.Shape(t(flame), Paint::Vertical(70, 98, Rgba::Hex(0xFFF26B), Rgba::Hex(0xFF6B2B)), false);
    for (int side : {-1, 1}) {
        // The inner edge sits 11 units from the centre line, one unit inside the body's half-width
        // of 12, so the body drawn next hides the join. The .0 is needed: side is an int, and a
        // non-constant int in braces would be a narrowing conversion to a double, which C++
        // rejects.
        Path fin = Path::Polygon(
            {{50 + side * 11.0, 50}, {50 + side * 24.0, 70}, {50 + side * 24.0, 80}, {50 + side * 11.0, 68}});
        ink.Shape(t(fin), Ink::Shaded(fins, 50, 80));
    }
    ink.Shape(t(RocketBody()),
              Paint::Linear({38, 0}, {62, 0},
                            {{0.0f, body.Shade(0.35f)}, {0.5f, body}, {1.0f, body.Shade(-0.25f)}}));
    Path nose;
    nose.MoveTo(41, 24).QuadTo(42, 12, 50, 6).QuadTo(58, 12, 59, 24).QuadTo(50, 27, 41, 24).Close();
    ink.Detail(t(nose), Paint::Vertical(6, 26, kWhite, Rgba::Hex(0xD8DEE8)), 1.6);
    Path window = Path::Circle(50, 42, 7);
    ink.Detail(t(window),
               Paint::Radial({48, 40}, 8, {{0.0f, Rgba::Hex(0xBFF3FF)}, {1.0f, Rgba::Hex(0x3AA0E0)}}), 1.8);
    ink.Flat(t(Path::Circle(48, 40, 2.2)), kWhite.WithAlpha(0.9f));
    // The band is 24 wide, exactly the body's width from 38 to 62, and repeats the fins' colour.
    ink.Flat(t(Path::RoundedRect(38, 58, 24, 5, 2)), fins.Shade(0.1f));
}

void ItemRocket(Image& canvas, const Font&) {
    Ink ink(canvas, kScale, kOutline);
    Rocket(ink, Rgba::Hex(0xF23B3B), Rgba::Hex(0x2FB8E8), 40);
}

// Shares the rocket and its 40 degree turn with ItemRocket, so a change to Rocket alters both
// icons.
void ItemHoming(Image& canvas, const Font&) {
    Ink ink(canvas, kScale, kOutline);
    Rocket(ink, Rgba::Hex(0x38C25C), Rgba::Hex(0xFFC83A), 40);
    // The seeker's target reticle.
    const Rgba red = Rgba::Hex(0xFF3355);
    // The wide ink stroke goes down first and the narrower red one over it, leaving (7 - 3.6) / 2
    // = 1.7 units of ink on either side.
    ink.Flat(Path::Circle(50, 50, 44).Outline(7), kInk);
    ink.Flat(Path::Circle(50, 50, 44).Outline(3.6), red);
    for (int k = 0; k < 4; ++k) {
        // Quarter turns give four ticks running from radius 36 to 50 across the ring at 44. For k
        // = 0 the tick goes from (86, 50) to (100, 50), the edge of the box.
        const double a = k * 3.14159265 / 2;
        const Point from{50 + 36 * std::cos(a), 50 + 36 * std::sin(a)},
            to{50 + 50 * std::cos(a), 50 + 50 * std::sin(a)};
        ink.Line({from, to}, 7, kInk);
        ink.Line({from, to}, 3.6, red);
    }
}

void ItemBalloon(Image& canvas, const Font&) {
    Ink ink(canvas, kScale, kOutline);
    const Rgba paint = Rgba::Hex(0x9B5CF0);
    ink.Line({{50, 76}, {46, 84}, {54, 90}, {50, 98}}, 2.2);
    // The knot's point at y = 72 reaches above the balloon's lowest point at 76, so the balloon
    // must be drawn afterwards to cover it.
    ink.Shape(Path::Polygon({{45, 80}, {55, 80}, {50, 72}}), paint.Shade(-0.2f));
    Path balloon;
    // Control points on the left have mirror images about x = 50 on the right (20 and 80, 14 and
    // 86, 34 and 66); move them in pairs to keep the balloon even.
    balloon.MoveTo(50, 76)
        .CubicTo(20, 70, 14, 40, 24, 24)
        .CubicTo(34, 8, 66, 8, 76, 24)
        .CubicTo(86, 40, 80, 70, 50, 76)
        .Close();
    ink.Shape(
        balloon,
        Paint::Radial({40, 30}, 52, {{0.0f, paint.Shade(0.45f)}, {0.6f, paint}, {1.0f, paint.Shade(-0.3f)}}));
    // Paint already leaking out of it.
    for (int d = 0; d < 3; ++d) {
        // The drops sit at (30, 66), (48, 74) and (66, 66), the middle one hanging lower.
        const double x = 30 + d * 18, y = 62 + (d == 1 ? 12 : 4);
        Path drop;
        drop.MoveTo(x, y - 8).QuadTo(x + 5, y, x, y + 4).QuadTo(x - 5, y, x, y - 8).Close();
        ink.Detail(drop, paint.Shade(0.1f), 1.6);
    }
    ink.Gloss(38, 28, 9, 13, 0.75f, 25);
}

void ItemTurbo(Image& canvas, const Font&) {
    Ink ink(canvas, kScale, kOutline);
    // Each streak is 4 units shorter than the one above, ending at x = 26, 22 and 18, which keeps
    // all three clear of the bolt's slanted left side.
    for (int l = 0; l < 3; ++l)
        ink.Line({{8.0, 40.0 + l * 12}, {26.0 - l * 4, 40.0 + l * 12}}, 4.5, Rgba::Hex(0x3AC7FF));
    Path bolt = Path::Polygon({{58, 4}, {26, 56}, {48, 56}, {38, 96}, {78, 38}, {56, 38}, {70, 4}});
    ink.Shape(bolt, Paint::Vertical(4, 96, Rgba::Hex(0xFFF59A), Rgba::Hex(0xFF9A1F)));
    ink.Gloss(56, 24, 5, 12, 0.7f, 30);
}

void ItemTank(Image& canvas, const Font&) {
    Ink ink(canvas, kScale, kOutline);
    const Rgba army = Rgba::Hex(0x6DBE45);
    // The barrel turns about (52, 34), close to its left end, and that end is later covered by the
    // turret.
    ink.Shape(Path::RoundedRect(52, 30, 42, 9, 4).Rotated(-14, 52, 34),
              Ink::Shaded(army.Shade(-0.1f), 26, 40));
    ink.Shape(Path::RoundedRect(10, 62, 80, 26, 13), Ink::Shaded(Rgba::Hex(0x5A5A6E), 62, 88));
    // Wheel centres run from x = 20 to 80 in steps of 15, at y = 75, the middle of the track.
    for (int w = 0; w < 5; ++w)
        ink.Detail(Path::Circle(20 + w * 15, 75, 6), Ink::Shaded(Rgba::Hex(0xB9BCCB), 69, 81), 1.4);
    ink.Shape(Path::Polygon({{14, 64}, {86, 64}, {78, 48}, {22, 48}}), Ink::Shaded(army, 48, 64));
    Path turret;
    turret.MoveTo(30, 50).QuadTo(30, 24, 50, 24).QuadTo(70, 24, 70, 50).Close();
    ink.Shape(turret, Ink::Shaded(army, 24, 50));
    ink.Detail(Path::Star(50, 38, 6, 2.6, 5), Rgba::Hex(0xFFE14D), 1.0);
    ink.Gloss(42, 32, 8, 4, 0.5f, -15);
}

void ItemHammer(Image& canvas, const Font&) {
    Ink ink(canvas, kScale, kOutline);
    const double turn = -35;
    auto t = [turn](const Path& p) { return p.Rotated(turn, 50, 50); };
    ink.Shape(t(Path::RoundedRect(45, 34, 10, 64, 5)),
              Paint::Linear({45, 0}, {55, 0}, {{0.0f, Rgba::Hex(0xE8B06A)}, {1.0f, Rgba::Hex(0xA8682E)}}));
    ink.Detail(t(Path::RoundedRect(43, 86, 14, 12, 4)), Rgba::Hex(0x3A7BD5), 1.6);
    ink.Shape(t(Path::RoundedRect(14, 10, 72, 34, 12)),
              Paint::Vertical(10, 44, Rgba::Hex(0xFF6B6B), Rgba::Hex(0xC92A3A)));
    // The bands cover x = 18 to 28 and 72 to 82, and stand 2 units proud of the head above and
    // below.
    for (int side : {-1, 1})
        ink.Detail(t(Path::RoundedRect(50 + side * 27 - 5.0, 8, 10, 38, 4)),
                   Ink::Shaded(Rgba::Hex(0xFFD23C), 8, 46), 1.6);
    // The gloss does not pass through t, so it is given the turn as its own angle.
    ink.Gloss(48, 20, 20, 5, 0.55f, turn);
}

void ItemTornado(Image& canvas, const Font&) {
    Ink ink(canvas, kScale, kOutline);
    const Rgba air = Rgba::Hex(0xA8D8F0);
    Path funnel;
    funnel.MoveTo(10, 14)
        .QuadTo(50, 2, 90, 14)
        .QuadTo(72, 40, 64, 56)
        .QuadTo(54, 76, 56, 94)
        .QuadTo(46, 96, 44, 90)
        .QuadTo(44, 70, 36, 56)
        .QuadTo(26, 38, 10, 14)
        .Close();
    ink.Shape(funnel, Paint::Linear({10, 0}, {90, 0},
                                    {{0.0f, air.Shade(0.4f)}, {0.5f, air}, {1.0f, air.Shade(-0.3f)}}));
    // Each row holds a height, a reach to the left and a reach to the right. The first gives a
    // stroke through (14, 22), (39.2, 26), (68, 24) and (76, 19).
    const double bands[][3] = {{22, 36, 26}, {40, 26, 20}, {58, 18, 14}, {76, 10, 8}};
    for (const auto& band : bands)
        ink.Line({{50 - band[1], band[0]},
                  {50 - band[1] * 0.3, band[0] + 4},
                  {50 + band[1] * 0.5, band[0] + 2},
                  {50 + band[2], band[0] - 3}},
                 2.4, air.Shade(-0.45f));
    ink.Detail(Path::RoundedRect(76, 40, 8, 8, 2).Rotated(30, 80, 44), Rgba::Hex(0xC98A52), 1.4);
    ink.Detail(Path::Circle(20, 52, 3.5), Rgba::Hex(0x6DBE45), 1.2);
    ink.Gloss(34, 14, 16, 4, 0.6f);
}

void ItemBlock(Image& canvas, const Font&) {
    Ink ink(canvas, kScale, kOutline);
    const Rgba stone = Rgba::Hex(0xF0903C);
    ink.Shape(Path::Polygon({{14, 30}, {30, 12}, {88, 12}, {72, 30}}),
              Ink::Shaded(stone.Shade(0.35f), 12, 30));
    ink.Shape(Path::Polygon({{72, 30}, {88, 12}, {88, 72}, {72, 90}}),
              Ink::Shaded(stone.Shade(-0.25f), 12, 90));
    // The front face comes last so that it covers the seams with the top and side faces, whose far
    // edges are shifted by 16 right and 18 up.
    ink.Shape(Path::RoundedRect(14, 30, 58, 60, 3), Ink::Shaded(stone, 30, 90));
    const Rgba mortar = stone.Shade(-0.45f);
    for (int row = 1; row < 3; ++row)
        ink.Line({{15, 30.0 + row * 20}, {71, 30.0 + row * 20}}, 2.0, mortar);
    for (int row = 0; row < 3; ++row) {
        // Alternate courses are staggered: rows 0 and 2 have one joint at x = 43, the middle of
        // the face, while row 1 has joints at 28 and 57.
        const double x = row % 2 == 0 ? 43 : 28;
        ink.Line({{x, 31.0 + row * 20}, {x, 49.0 + row * 20}}, 2.0, mortar);
        if (row % 2 == 1) ink.Line({{x + 29, 31.0 + row * 20}, {x + 29, 49.0 + row * 20}}, 2.0, mortar);
    }
    ink.Gloss(32, 38, 12, 4, 0.45f);
}

} // namespace

std::vector<Sprite> ItemSprites() {
    // Stores only a pointer to the painter, so building the list draws nothing. The empty field is
    // where PanelSprites gives its nine-slice borders.
    auto item = [](const char* name, void (*paint)(Image&, const Font&)) {
        return Sprite{name, kSize, kSize, {}, paint};
    };
    return {item("ItemRocket", ItemRocket),   item("ItemHoming", ItemHoming),
            item("ItemBalloon", ItemBalloon), item("ItemTurbo", ItemTurbo),
            item("ItemTank", ItemTank),       item("ItemHammer", ItemHammer),
            item("ItemTornado", ItemTornado), item("ItemBlock", ItemBlock)};
}

} // namespace media
