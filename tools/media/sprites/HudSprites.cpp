// Race display and option-strip sprites: the position digits ("FontA" + digit, with gold, silver and
// bronze podium variants), the countdown lights, the player markers and the round icon buttons.
#include "tools/media/image/Ink.h"
#include "tools/media/sprites/Sprite.h"

#include <cmath>
#include <numbers>
#include <string>

namespace media {

namespace {

// The two ends of a digit's vertical gradient.
struct Fill {
    Rgba top, bottom;
};

// Works in pixels, since the ink scale is 1, but places things by fractions of the canvas. The
// outline, star sizes and two-pixel nudge are fixed and would not grow with a larger sprite.
void Digit(Image& canvas, const Font& font, const std::string& digit, const Fill& fill, bool sparkle) {
    Ink ink(canvas, 1.0, 7.0);
    const double w = canvas.width(), h = canvas.height();
    // Turned about the canvas centre, so the tilt does not push the digit off to one side.
    const Path glyph = font.Centred(digit, w / 2, h / 2 + 2, h * 1.02).Rotated(-6, w / 2, h / 2);
    ink.Shape(glyph, Paint::Vertical(h * 0.12, h * 0.88, fill.top, fill.bottom));
    ink.Gloss(w * 0.42, h * 0.3, w * 0.16, h * 0.08, 0.55f, -30);
    if (sparkle) {
        ink.Flat(Path::Star(w * 0.8, h * 0.16, 11, 3, 4), kWhite);
        ink.Flat(Path::Star(w * 0.2, h * 0.78, 7, 2, 4), kWhite.WithAlpha(0.9f));
    }
}

// Drawn in a 100-unit box from back to front: glow, housing, lamp, gloss.
void Light(Image& canvas, const Rgba& lamp, bool lit) {
    Ink ink(canvas, canvas.width() / 100.0, 3.0);
    // The glow reaches radius 50 and the housing covers it up to 36, so what shows is a ring that
    // fades out at the sprite's edge.
    if (lit)
        ink.Flat(Path::Circle(50, 50, 50),
                 Paint::Radial({50, 50}, 50, {{0.4f, lamp.WithAlpha(0.7f)}, {1.0f, lamp.WithAlpha(0.0f)}}));
    ink.Shape(Path::Circle(50, 50, 36), Paint::Vertical(14, 86, Rgba::Hex(0x4A4A5E), Rgba::Hex(0x1E1E2A)),
              false);
    // An unlit lamp keeps its hue in dark shades, so it still reads as coloured glass.
    const Rgba core = lit ? lamp.Shade(0.55f) : lamp.Shade(-0.55f);
    const Rgba edge = lit ? lamp : lamp.Shade(-0.75f);
    ink.Detail(Path::Circle(50, 50, 27), Paint::Radial({46, 44}, 30, {{0.0f, core}, {1.0f, edge}}), 1.6);
    ink.Gloss(42, 38, 11, 6, lit ? 0.8f : 0.35f, -30);
}

// A player tag: a rounded badge, with a pointer underneath for the big ones that sit above a portrait.
void PlayerTag(Image& canvas, const Font& font, const std::string& text, const Rgba& colour, bool pointer) {
    const double w = canvas.width(), h = canvas.height();
    Ink ink(canvas, 1.0, pointer ? 4.0 : 3.0);
    // The big tag leaves room below for the pointer: at 84 pixels high the body takes about 60.
    // The small one gives up just 8 pixels for margin and shadow.
    const double bodyH = pointer ? h * 0.72 : h - 8;
    Path badge = Path::RoundedRect(5, 3, w - 10, bodyH, bodyH * 0.45);
    // The pointer's base lies 5 pixels above the badge's lower edge, so the two overlap. Being one
    // path, they are painted with one gradient in a single call.
    if (pointer) badge.Add(Path::Polygon({{w / 2 - 12, bodyH - 2}, {w / 2 + 12, bodyH - 2}, {w / 2, h - 5}}));
    ink.Shape(badge, Paint::Vertical(3, bodyH, colour.Shade(0.3f), colour.Shade(-0.2f)));
    // A tag without text gets a star; HudSprites uses that for the P0 sprites.
    if (text.empty()) {
        ink.Detail(Path::Star(w / 2, 3 + bodyH / 2, bodyH * 0.36, bodyH * 0.15, 5),
                   Paint::Vertical(0, bodyH, kWhite, Rgba::Hex(0xFFF0A0)), 2.0);
    } else {
        ink.Detail(font.Centred(text, w / 2, 3 + bodyH / 2, bodyH * 0.78),
                   Paint::Vertical(0, bodyH, kWhite, Rgba::Hex(0xE8F4FF)), pointer ? 3.0 : 2.2);
    }
    ink.Gloss(w * 0.35, 3 + bodyH * 0.25, w * 0.22, bodyH * 0.14, 0.45f);
}

// The round, glossy base of every icon button.
void ButtonBase(Ink& ink) {
    // Must come before the icon, which it would otherwise cover.
    ink.Shape(Path::Circle(50, 50, 44), Paint::Vertical(6, 94, Rgba::Hex(0xFFD84D), Rgba::Hex(0xFF8A1F)));
    ink.Flat(Path::Circle(50, 50, 38).Outline(2.0), kWhite.WithAlpha(0.35f));
}

// Shared by both sound icons. It ends at x 50, leaving the right half for waves or a cross.
void Speaker(Ink& ink) {
    ink.Detail(Path::Polygon({{24, 40}, {36, 40}, {50, 26}, {50, 74}, {36, 60}, {24, 60}}), kWhite, 2.6);
}

void SoundOn(Ink& ink) {
    Speaker(ink);
    // Two arcs of radius 12 and 22 around (52, 50), each 13 points from -50 to 50 degrees. The
    // middle point of the inner one is (64, 50).
    for (int wave = 0; wave < 2; ++wave) {
        std::vector<Point> arc;
        const double r = 12 + wave * 10;
        for (int i = 0; i <= 12; ++i) {
            const double a = (-50 + 100.0 * i / 12) * std::numbers::pi / 180;
            arc.push_back({52 + r * std::cos(a), 50 + r * std::sin(a)});
        }
        // Line adds no outline, so a wide ink stroke goes under a narrower white one. Here that
        // leaves a 2.3-unit border on each side; the other line icons use the same trick.
        ink.Line(arc, 8.6);
        ink.Line(arc, 4.0, kWhite);
    }
}

void SoundOff(Ink& ink) {
    Speaker(ink);
    // Each diagonal is finished before the next begins, so the second one's ink crosses over the
    // first and the strokes stay distinct.
    for (int d : {-1, 1}) {
        ink.Line({{58, 50 - d * 10.0}, {78, 50 + d * 10.0}}, 9.5);
        ink.Line({{58, 50 - d * 10.0}, {78, 50 + d * 10.0}}, 5.0, Rgba::Hex(0xFF4757));
    }
}

// Three stars for high quality, the middle one alone for low.
void QualityStars(Ink& ink, int filled) {
    for (int s = 0; s < 3; ++s) {
        const double x = 28 + s * 22, y = s == 1 ? 44 : 54;
        // The middle star is lit for any count; the outer two need exactly 3, so passing 2 looks
        // the same as 1.
        const bool lit = filled == 3 || s == 1;
        ink.Detail(Path::Star(x, y, 12, 5.2, 5), lit ? kWhite : Rgba::Hex(0xC8661A, 0.55f), 2.2);
    }
}

// The direction flips both the corner's offset and the way its arms run. On the right side,
// outward puts the corner at x 76 with an arm back to 63; inward puts it at 64 with an arm out to
// 77.
void Corners(Ink& ink, bool outward) {
    for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
            const double cx = 50 + sx * 20, cy = 50 + sy * 20;
            const double tip = outward ? 6 : -6;
            const Point corner{cx + sx * tip, cy + sy * tip};
            const std::vector<Point> arm = {{corner.x - sx * 13 * (outward ? 1 : -1), corner.y},
                                            corner,
                                            {corner.x, corner.y - sy * 13 * (outward ? 1 : -1)}};
            ink.Line(arm, 10.0);
            ink.Line(arm, 5.0, kWhite);
        }
}

// The bars span 32 to 44 and 56 to 68, which centres the pair on 50 with a gap as wide as a bar.
void PauseBars(Ink& ink) {
    ink.Detail(Path::RoundedRect(32, 28, 12, 44, 4), kWhite, 2.4);
    ink.Detail(Path::RoundedRect(56, 28, 12, 44, 4), kWhite, 2.4);
}

// Has the signature IconButton expects, so it is passed directly; the other icons need no font and
// are wrapped in lambdas.
void Question(Ink& ink, const Font& font) {
    ink.Detail(font.Centred("?", 50, 50, 62), kWhite, 2.6);
}

void Gear(Ink& ink) {
    std::vector<Point> teeth;
    for (int i = 0; i < 32; ++i) {
        const double a = 2 * std::numbers::pi * (i + 0.5) / 32;
        // Neighbouring points share a radius in pairs, 30, 30, 22, 22, which gives flat tips and
        // flat gaps. Thirty-two points make eight teeth.
        const double r = (i / 2) % 2 == 0 ? 30 : 22;
        teeth.push_back({50 + r * std::cos(a), 50 + r * std::sin(a)});
    }
    ink.Detail(Path::Polygon(teeth), kWhite, 2.6);
    // This orange lies between the two colours of the button's gradient, so the hub looks like a
    // hole through the gear.
    ink.Detail(Path::Circle(50, 50, 9), Rgba::Hex(0xFFA92E), 2.2);
}

// The ribbons come first: they reach down to y 48 and the disc starts at 41, hiding their ends.
void MedalIcon(Ink& ink) {
    ink.Detail(Path::Polygon({{38, 22}, {48, 22}, {52, 46}, {44, 48}}), Rgba::Hex(0xE8363B), 2.2);
    ink.Detail(Path::Polygon({{62, 22}, {52, 22}, {48, 46}, {56, 48}}), Rgba::Hex(0x3C8CF0), 2.2);
    ink.Detail(Path::Circle(50, 58, 17), kWhite, 2.4);
    ink.Detail(Path::Star(50, 58, 9, 4, 5), Rgba::Hex(0xFFC72C), 1.4);
}

// The three blocks share a floor at y 74: each top and height add up to that, so a change to one
// needs the other.
void Podium(Ink& ink) {
    ink.Detail(Path::RoundedRect(40, 30, 20, 44, 2), kWhite, 2.4);
    ink.Detail(Path::RoundedRect(22, 44, 18, 30, 2), kWhite, 2.4);
    ink.Detail(Path::RoundedRect(60, 52, 18, 22, 2), kWhite, 2.4);
    ink.Detail(Path::Star(50, 20, 7, 3, 5), Rgba::Hex(0xFFF3A0), 1.4);
}

// Listed from the tip around the outline, mirrored about y 50.
void BackArrow(Ink& ink) {
    ink.Detail(Path::Polygon({{22, 50}, {46, 26}, {46, 40}, {76, 40}, {76, 60}, {46, 60}, {46, 74}}), kWhite,
               2.6);
}

void Power(Ink& ink) {
    std::vector<Point> arc;
    for (int i = 0; i <= 24; ++i) {
        const double a = (-60 + 300.0 * i / 24 - 90) * std::numbers::pi / 180;
        arc.push_back({50 + 22 * std::cos(a + std::numbers::pi), 52 + 22 * std::sin(a + std::numbers::pi)});
    }
    ink.Line(arc, 12.0);
    ink.Line(arc, 6.5, kWhite);
    // Drawn after the finished arc, so the bar's ink keeps the two apart where they meet.
    ink.Line({{50, 22}, {50, 48}}, 12.0);
    ink.Line({{50, 22}, {50, 48}}, 6.5, kWhite);
}

// The painter keeps its own copy of the icon function, because it runs long after this call has
// returned.
Sprite IconButton(const char* name, std::function<void(Ink&, const Font&)> icon) {
    return {name, 96, 96, {}, [icon](Image& canvas, const Font& font) {
                // Icons are drawn on a 100-unit box; a 96-pixel canvas gives a scale of 0.96.
                Ink ink(canvas, canvas.width() / 100.0, 3.0);
                ButtonBase(ink);
                icon(ink, font);
                // The sheen goes on last and lies over the icon as well as the base.
                ink.Gloss(40, 26, 22, 9, 0.5f, -10);
            }};
}

} // namespace

// Nothing is painted here: each entry pairs a name and a pixel size with a function that is called
// later. Those functions therefore capture loop variables and colours by value, as the locals are
// gone by then.
std::vector<Sprite> HudSprites() {
    std::vector<Sprite> sprites;
    const Fill plain{Rgba::Hex(0xFFFFFF), Rgba::Hex(0x8FD8FF)};
    for (int d = 0; d <= 9; ++d)
        sprites.push_back({"FontA" + std::to_string(d), 96, 120, {}, [d, plain](Image& c, const Font& f) {
                               Digit(c, f, std::to_string(d), plain, false);
                           }});
    const std::pair<const char*, Fill> podium[] = {
        {"FontA1Gold", {Rgba::Hex(0xFFF7B0), Rgba::Hex(0xF2A516)}},
        {"FontA2Silver", {Rgba::Hex(0xFFFFFF), Rgba::Hex(0x9AA6BC)}},
        {"FontA3Bronze", {Rgba::Hex(0xFFD8B0), Rgba::Hex(0xC06A2E)}}};
    // The digit is the index plus one, so the table must stay in order of place for the picture to
    // match its name.
    for (int p = 0; p < 3; ++p) {
        const Fill fill = podium[p].second;
        sprites.push_back({podium[p].first, 96, 120, {}, [p, fill](Image& c, const Font& f) {
                               Digit(c, f, std::to_string(p + 1), fill, true);
                           }});
    }
    sprites.push_back({"CountDownLightRed", 96, 96, {}, [](Image& c, const Font&) {
                           Light(c, Rgba::Hex(0xFF3B3B), true);
                       }});
    sprites.push_back({"CountDownLightGreen", 96, 96, {}, [](Image& c, const Font&) {
                           Light(c, Rgba::Hex(0x3BFF6A), true);
                       }});
    // Uses the red lamp unlit; there is no separate off state for green.
    sprites.push_back({"CountDownLightOff", 96, 96, {}, [](Image& c, const Font&) {
                           Light(c, Rgba::Hex(0xFF3B3B), false);
                       }});
    // One colour per player, shared by the small and big tags so the two sizes match.
    const Rgba green = Rgba::Hex(0x2EC45A), blue = Rgba::Hex(0x2E8FF0), red = Rgba::Hex(0xF0453A);
    sprites.push_back(
        {"P0Small", 64, 40, {}, [green](Image& c, const Font& f) { PlayerTag(c, f, "", green, false); }});
    sprites.push_back(
        {"P1Small", 64, 40, {}, [blue](Image& c, const Font& f) { PlayerTag(c, f, "P1", blue, false); }});
    sprites.push_back(
        {"P2Small", 64, 40, {}, [red](Image& c, const Font& f) { PlayerTag(c, f, "P2", red, false); }});
    sprites.push_back(
        {"P0Big", 112, 84, {}, [green](Image& c, const Font& f) { PlayerTag(c, f, "", green, true); }});
    sprites.push_back(
        {"P1Big", 112, 84, {}, [blue](Image& c, const Font& f) { PlayerTag(c, f, "P1", blue, true); }});
    sprites.push_back(
        {"P2Big", 112, 84, {}, [red](Image& c, const Font& f) { PlayerTag(c, f, "P2", red, true); }});
    sprites.push_back(IconButton("SoundOnBtn", [](Ink& ink, const Font&) { SoundOn(ink); }));
    sprites.push_back(IconButton("SoundOffBtn", [](Ink& ink, const Font&) { SoundOff(ink); }));
    sprites.push_back(IconButton("HighQualityBtn", [](Ink& ink, const Font&) { QualityStars(ink, 3); }));
    sprites.push_back(IconButton("LowQualityBtn", [](Ink& ink, const Font&) { QualityStars(ink, 1); }));
    sprites.push_back(IconButton("FullScreenBtn", [](Ink& ink, const Font&) { Corners(ink, true); }));
    sprites.push_back(IconButton("WindowedBtn", [](Ink& ink, const Font&) { Corners(ink, false); }));
    sprites.push_back(IconButton("PauseBtn", [](Ink& ink, const Font&) { PauseBars(ink); }));
    sprites.push_back(IconButton("HelpBtn", Question));
    sprites.push_back(IconButton("SettingsBtn", [](Ink& ink, const Font&) { Gear(ink); }));
    sprites.push_back(IconButton("AchievementsBtn", [](Ink& ink, const Font&) { MedalIcon(ink); }));
    sprites.push_back(IconButton("LeaderboardsBtn", [](Ink& ink, const Font&) { Podium(ink); }));
    sprites.push_back(IconButton("BackBtn", [](Ink& ink, const Font&) { BackArrow(ink); }));
    sprites.push_back(IconButton("ExitBtn", [](Ink& ink, const Font&) { Power(ink); }));
    return sprites;
}

} // namespace media
