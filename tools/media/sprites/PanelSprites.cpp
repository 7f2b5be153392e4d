// Nine-slice panels, buttons, bars and frames the interface stretches to any size, the touch controls,
// a plain white for fades and tints, and the game's logo.
#include "tools/media/image/Ink.h"
#include "tools/media/sprites/Sprite.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace media {

namespace {

// Pixel-space ink: nine-slice sprites keep their outline width exact at their corners.
void RoundedBox(Image& canvas, double radius, double outline, const Paint& body, bool shadow = true) {
    Ink ink(canvas, 1.0, outline);
    // The inset leaves room for the outline, plus 3 pixels with a shadow or 1 without. A 96 pixel
    // panel with outline 5 gets an inset of 8 and a box 80 wide and 78 high, the 2 missing pixels
    // being left below for the shadow.
    const double inset = outline + (shadow ? 3 : 1);
    ink.Shape(Path::RoundedRect(inset, inset, canvas.width() - 2 * inset,
                                canvas.height() - 2 * inset - (shadow ? 2 : 0), radius),
              body, shadow);
}

void Panel(Image& canvas, const Font&) {
    const double h = canvas.height();
    RoundedBox(canvas, 26, 5, Paint::Vertical(8, h - 8, Rgba::Hex(0xFFF8E8), Rgba::Hex(0xFFE2A8)));
    // A second ink with no outline is enough here, because only flat shapes follow.
    Ink ink(canvas, 1.0, 0);
    // The rim runs 6 pixels inside the box on all four sides: the box spans 8 to 88 across and 8
    // to 86 down, the rim 14 to 82 and 14 to 80. It depends on the inset computed in RoundedBox.
    ink.Flat(Path::RoundedRect(14, 14, canvas.width() - 28, h - 30, 18).Outline(2.5), kWhite.WithAlpha(0.7f));
}

// Same geometry as Panel, with a slightly see-through body and a fainter rim. Keep the two in step
// if one is to replace the other without a shift.
void PanelDark(Image& canvas, const Font&) {
    const double h = canvas.height();
    RoundedBox(canvas, 26, 5,
               Paint::Vertical(8, h - 8, Rgba::Hex(0x3A2E6E, 0.92f), Rgba::Hex(0x1E1840, 0.92f)));
    Ink ink(canvas, 1.0, 0);
    ink.Flat(Path::RoundedRect(14, 14, canvas.width() - 28, h - 30, 18).Outline(2.5),
             kWhite.WithAlpha(0.25f));
}

// Draws both the normal and the hover button, which share size and borders, so switching between
// them changes nothing but the colours.
void Button(Image& canvas, const Rgba& top, const Rgba& bottom) {
    const double w = canvas.width(), h = canvas.height();
    RoundedBox(canvas, (h - 14) / 2, 4.5, Paint::Vertical(6, h - 8, top, bottom));
    Ink ink(canvas, 1.0, 0);
    // The corner radius is half the strip's height, which makes it a pill: at h = 72 it is 20.5
    // high with a radius of 10.3.
    ink.Flat(Path::RoundedRect(18, 10, w - 36, (h - 18) * 0.38, (h - 18) * 0.19), kWhite.WithAlpha(0.4f));
}

void HeaderBackground(Image& canvas, const Font&) {
    const double w = canvas.width(), h = canvas.height();
    Ink ink(canvas, 1.0, 4.5);
    const Rgba ribbon = Rgba::Hex(0xF0453A);
    for (int side : {-1, 1}) {
        // At w = 256 the left tail runs from x = 4 to 44 and the right one from 212 to 252. The
        // point at 18 or w - 18 cuts the notch into the outer end.
        const double edge = side < 0 ? 4 : w - 4, inner = side < 0 ? 44 : w - 44;
        ink.Shape(
            Path::Polygon(
                {{inner, 18}, {edge, 18}, {side < 0 ? 18.0 : w - 18, 40}, {edge, h - 10}, {inner, h - 10}}),
            Ink::Shaded(ribbon.Shade(-0.25f), 18, h - 10));
    }
    // Drawn after the tails, whose inner 14 pixels it covers. It ends at h - 18 while they end at
    // h - 10, so they hang 8 pixels lower and seem to lie behind.
    ink.Shape(Path::RoundedRect(30, 8, w - 60, h - 26, 10),
              Paint::Vertical(8, h - 18, ribbon.Shade(0.25f), ribbon.Shade(-0.1f)));
    ink.Flat(Path::RoundedRect(40, 13, w - 80, 10, 5), kWhite.WithAlpha(0.35f));
}

void Selector(Image& canvas, const Font&) {
    const double w = canvas.width(), h = canvas.height();
    Ink ink(canvas, 1.0, 0);
    // The 7 pixel inset is half of the widest stroke, so the glow just reaches the canvas edge.
    // Strokes of 14, 10 and 6 must go from wide to narrow, each leaving 2 pixels of the one before
    // on either side. The middle stays unpainted.
    const Path ring = Path::RoundedRect(7, 7, w - 14, h - 14, 24);
    ink.Flat(ring.Outline(14), Rgba::Hex(0xFFF06A, 0.35f));
    ink.Flat(ring.Outline(10), kInk);
    ink.Flat(ring.Outline(6), Paint::Vertical(0, h, Rgba::Hex(0xFFF7B0), Rgba::Hex(0xFFB020)));
}

// The radius is one pixel less than half the box's height. For h = 40 and outline 3 the box is 32
// high and the radius 15.
void Pill(Image& canvas, const Paint& body, double outline) {
    RoundedBox(canvas, (canvas.height() - 2 * outline - 4) / 2, outline, body, false);
}

void LoadingBarFill(Image& canvas, const Font&) {
    const double w = canvas.width(), h = canvas.height();
    // Uses the same outline as the LoadingBar sprite, which also has the same size and borders, so
    // the fill lies exactly over its track.
    Pill(canvas, Paint::Vertical(0, h, Rgba::Hex(0x9CFF6A), Rgba::Hex(0x2EB84A)), 3);
    Ink ink(canvas, 1.0, 0);
    // Candy stripes inside the bar's straight middle, so stretching keeps them intact at the ends.
    for (double x = h * 0.5; x < w - h; x += 18)
        ink.Flat(Path::Polygon({{x, 6}, {x + 9, 6}, {x + 3, h - 6}, {x - 6, h - 6}}),
                 kWhite.WithAlpha(0.25f));
    ink.Flat(Path::RoundedRect(h * 0.4, 6, w - h * 0.8, 5, 2.5), kWhite.WithAlpha(0.45f));
}

void TrophyPanel(Image& canvas, const Font&) {
    const double h = canvas.height();
    RoundedBox(canvas, 28, 5, Paint::Vertical(8, h - 8, Rgba::Hex(0xFFF3A0), Rgba::Hex(0xF2A516)));
    Ink ink(canvas, 1.0, 0);
    // Leaves an even 8 pixels of the gold box showing as a frame around the pale field.
    ink.Flat(Path::RoundedRect(16, 16, canvas.width() - 32, h - 34, 18),
             Paint::Vertical(16, h - 18, Rgba::Hex(0xFFFCEE), Rgba::Hex(0xFFEBC0)));
}

void White(Image& canvas, const Font&) {
    // Fills right to the canvas edge with no outline or corner rounding, so no transparent fringe
    // appears when it is stretched.
    canvas.Fill(Path::RoundedRect(0, 0, canvas.width(), canvas.height(), 0), kWhite);
}

// Works in 100 units across the canvas, so one drawing serves the 96, 128 and 160 pixel controls.
// Opacity falls to 60% of alpha at the rim, for example from 0.75 to 0.45.
void Touch(Image& canvas, double alpha, bool ring) {
    Ink ink(canvas, canvas.width() / 100.0, 0);
    ink.Flat(Path::Circle(50, 50, 47),
             Paint::Radial({50, 44}, 50,
                           {{0.0f, kWhite.WithAlpha(static_cast<float>(alpha))},
                            {1.0f, Rgba::Hex(0xD8E8FF, static_cast<float>(alpha * 0.6))}}));
    // A stroke of 4 on radius 45 ends at 47, flush with the disc.
    if (ring) ink.Flat(Path::Circle(50, 50, 45).Outline(4), kWhite.WithAlpha(0.8f));
}

// "WILDKART": bouncing letters in a warm gradient with an ink outline, over a checkered swoosh.
void Logo(Image& canvas, const Font& font) {
    const double w = canvas.width(), h = canvas.height();
    Ink ink(canvas, 1.0, 8.0);
    Path swoosh;
    swoosh.MoveTo(30, h * 0.78)
        .QuadTo(w * 0.5, h * 0.52, w - 24, h * 0.7)
        .LineTo(w - 40, h * 0.86)
        .QuadTo(w * 0.5, h * 0.72, 40, h * 0.92)
        .Close();
    ink.Shape(swoosh, Paint::Vertical(h * 0.55, h * 0.92, Rgba::Hex(0x5CD6FF), Rgba::Hex(0x2E6FF0)));
    const std::string word = "WILDKART";
    // Takes the smaller of a height limit (124 pixels at h = 200) and the size at which the word
    // fits in w - 70. The factor 1.04 is the letter spacing; it must match the one used for the
    // starting x and the advance in the loop, or the word drifts off centre.
    const double size = std::min(h * 0.62, (w - 70) / (font.Width(word, 1.0) * 1.04));
    double x = (w - font.Width(word, size) * 1.04) / 2;
    const Rgba colours[] = {Rgba::Hex(0xFF5E3A), Rgba::Hex(0xFFA21F), Rgba::Hex(0xFFD23C),
                            Rgba::Hex(0x7ED957)};
    for (std::size_t i = 0; i < word.size(); ++i) {
        const std::string letter(1, word[i]);
        const double advance = font.Width(letter, size);
        // Shifts letters by up to 5% of the height, 10 pixels at h = 200. The first stays put and
        // the second moves down by about 9.6.
        const double bounce = std::sin(static_cast<double>(i) * 1.3) * h * 0.05;
        const double cx = x + advance / 2, cy = h * 0.44 + bounce;
        // Even letters tilt one way and odd ones the other, each about its own centre, so the tilt
        // does not disturb the spacing.
        const Path glyph = font.Centred(letter, cx, cy, size).Rotated((i % 2 ? 6.0 : -6.0), cx, cy);
        const Rgba base = colours[(i / 2) % 4];
        ink.Shape(glyph,
                  Paint::Vertical(cy - size * 0.4, cy + size * 0.4, base.Shade(0.5f), base.Shade(-0.1f)));
        ink.Gloss(cx - advance * 0.1, cy - size * 0.22, advance * 0.25, size * 0.07, 0.6f, -20);
        x += advance * 1.04;
    }
    ink.Flat(Path::Star(w - 30, h * 0.16, 16, 5, 4), kWhite);
    ink.Flat(Path::Star(34, h * 0.2, 11, 3.5, 4), kWhite.WithAlpha(0.9f));
}

} // namespace

// Fields are name, width, height, nine-slice borders and painter. Opposite borders must add up to
// less than the size, so that a middle is left to stretch: 160 by 72 with 36 and 24 leaves 88 by
// 24. The touch controls and the logo have no borders.
std::vector<Sprite> PanelSprites() {
    return {
        {"Panel", 96, 96, {32, 32, 32, 32}, Panel},
        {"PanelDark", 96, 96, {32, 32, 32, 32}, PanelDark},
        {"Button",
         160,
         72,
         {36, 24, 36, 24},
         [](Image& c, const Font&) { Button(c, Rgba::Hex(0xFFC23A), Rgba::Hex(0xFF7A1F)); }},
        {"ButtonHover",
         160,
         72,
         {36, 24, 36, 24},
         [](Image& c, const Font&) { Button(c, Rgba::Hex(0xFFF07A), Rgba::Hex(0xFFB020)); }},
        {"HeaderBackground", 256, 80, {56, 30, 56, 30}, HeaderBackground},
        {"Selector", 96, 96, {32, 32, 32, 32}, Selector},
        {"TimeBG",
         128,
         48,
         {24, 16, 24, 16},
         [](Image& c, const Font&) {
             Pill(c, Paint::Vertical(0, c.height(), Rgba::Hex(0x3A2E6E, 0.85f), Rgba::Hex(0x1E1840, 0.85f)),
                  3);
         }},
        {"BackgroundBar",
         256,
         96,
         {48, 32, 48, 32},
         [](Image& c, const Font&) {
             Pill(c, Paint::Vertical(0, c.height(), Rgba::Hex(0x4A4A5E), Rgba::Hex(0x1E1E2A)), 4.5);
         }},
        {"LoadingBar",
         256,
         40,
         {20, 12, 20, 12},
         [](Image& c, const Font&) {
             // The darker colour is at the top here, the reverse of TimeBG, which makes the track
             // look sunken.
             Pill(c, Paint::Vertical(0, c.height(), Rgba::Hex(0x1E1840), Rgba::Hex(0x3A2E6E)), 3);
         }},
        {"LoadingBarFill", 256, 40, {20, 12, 20, 12}, LoadingBarFill},
        {"TrophyPanel", 128, 128, {40, 40, 40, 40}, TrophyPanel},
        {"White", 16, 16, {4, 4, 4, 4}, White},
        {"JoystickBase", 160, 160, {}, [](Image& c, const Font&) { Touch(c, 0.28, true); }},
        {"JoystickKnob", 96, 96, {}, [](Image& c, const Font&) { Touch(c, 0.75, false); }},
        {"TouchButton", 128, 128, {}, [](Image& c, const Font&) { Touch(c, 0.4, true); }},
        {"Logo", 560, 200, {}, Logo},
    };
}

} // namespace media
