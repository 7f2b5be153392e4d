// The ten character portraits ("Character" + key): a face per animal, drawn so its silhouette alone
// tells it apart, because locked characters are shown as black silhouettes of these very sprites. Each
// face is drawn in 100 design units across, so it fills a canvas of any size.
#include "tools/media/image/Ink.h"
#include "tools/media/sprites/Sprite.h"

#include <cmath>

namespace media {

namespace {

// The faces never read this constant; they take their scale from the canvas, which at 160 pixels
// gives 1.6 pixels per unit.
constexpr int kSize = 160;
constexpr double kOutline = 2.2;

const Rgba kBlush = Rgba::Hex(0xFF5E8A, 0.35f);
const Rgba kPink = Rgba::Hex(0xFF9DBB);

// The patch is 0.6 times as high as it is wide, so the default radius of 6 gives a half-height of
// 3.6. The colour is translucent and must be laid over finished skin.
void Blush(Ink& ink, double x, double y, double r = 6) {
    ink.Flat(Path::Ellipse(x, y, r, r * 0.6), kBlush);
}

// The parameter w is half the mouth's width, and depth is how far the middle sags. Rhino's call
// with 50, 86, 9, 3 passes through (41, 86), (45.5, 88.4), (50, 89), (54.5, 88.4) and (59, 86). A
// negative depth would turn the mouth down.
void Smile(Ink& ink, double cx, double cy, double w, double depth = 4, double width = 2.2) {
    ink.Line({{cx - w, cy},
              {cx - w * 0.5, cy + depth * 0.8},
              {cx, cy + depth},
              {cx + w * 0.5, cy + depth * 0.8},
              {cx + w, cy}},
             width);
}

void Rhino(Image& canvas, const Font&) {
    // The scale comes from the width alone, here and in the other faces, so the canvas has to be
    // square for the 100 units to fit its height as well.
    Ink ink(canvas, canvas.width() / 100.0, kOutline);
    const Rgba skin = Rgba::Hex(0x98A2C4);
    // Multiplying offsets and angles by side mirrors a part about x = 50. Paired features in the
    // other front-facing portraits use the same trick.
    for (int side : {-1, 1}) {
        const double x = 50 + side * 29;
        ink.Shape(Path::Ellipse(x, 28, 7, 10, side * 40), Ink::Shaded(skin, 18, 38));
        ink.Flat(Path::Ellipse(x, 29, 3.5, 6, side * 40), kPink);
    }
    // The two numbers given to Shaded are the ellipse's top and bottom, 58 - 30 and 58 + 30. They
    // don't follow the shape by themselves, so moving or resizing it means changing them too. The
    // ears are already down, and the head covers their inner parts.
    ink.Shape(Path::Ellipse(50, 58, 38, 30), Ink::Shaded(skin, 28, 88));
    ink.Detail(Path::Ellipse(50, 76, 27, 17), Ink::Shaded(skin.Shade(0.25f), 60, 93));
    // The horn: a big cream curve rising from the snout, a small one behind it.
    Path small;
    small.MoveTo(44, 50).QuadTo(48, 38, 52, 34).QuadTo(55, 42, 57, 50).Close();
    ink.Detail(small, Ink::Shaded(Rgba::Hex(0xF3E3C3), 34, 50));
    Path horn;
    // The tip at y = 2 rises far above the head's top at 28, which gives the silhouette its mark.
    // The gradient follows the horn from base to tip instead of running straight down.
    horn.MoveTo(36, 70).QuadTo(36, 36, 62, 2).QuadTo(62, 40, 65, 70).QuadTo(50, 75, 36, 70).Close();
    ink.Shape(horn,
              Paint::Linear({40, 70}, {62, 4}, {{0.0f, Rgba::Hex(0xE8D2A6)}, {1.0f, Rgba::Hex(0xFFF8E6)}}),
              false);
    ink.Gloss(55, 28, 2.5, 12, 0.7f, 25);
    // The fourth argument changes sign from one eye to the other, which keeps the pair mirrored
    // about x = 50.
    ink.Eye(28, 52, 7, 0.3, 0);
    ink.Eye(72, 52, 7, -0.3, 0);
    ink.Flat(Path::Ellipse(40, 80, 3.5, 2.5, -20), kInk);
    ink.Flat(Path::Ellipse(60, 80, 3.5, 2.5, 20), kInk);
    Smile(ink, 50, 86, 9, 3);
    Blush(ink, 20, 64);
    Blush(ink, 80, 64);
    ink.Gloss(42, 32, 14, 6, 0.35f, -10);
}

// A side view facing right, so there is one eye and nothing is mirrored.
void Flamingo(Image& canvas, const Font&) {
    Ink ink(canvas, canvas.width() / 100.0, kOutline);
    const Rgba feather = Rgba::Hex(0xFF7DB8);
    // Neck curving down out of the frame.
    ink.Shape(Path::Polygon({{38, 60}, {56, 60}, {60, 100}, {36, 100}}), Ink::Shaded(feather, 60, 100));
    // Crest tuft.
    for (int i = 0; i < 3; ++i)
        ink.Shape(Path::Ellipse(40 + i * 6, 16 - i * 2, 4, 10, -30 + i * 20),
                  Ink::Shaded(feather.Shade(0.15f), 6, 26));
    // Painted after the neck and crest so that it hides their ends: the neck starts at y = 60, ten
    // units above the bottom of the head, and the feathers reach below its top at 14.
    ink.Shape(Path::Circle(46, 42, 28), Ink::Shaded(feather, 14, 70));
    // The bent beak: pale base, black hooked tip.
    Path beak;
    beak.MoveTo(64, 32)
        .QuadTo(86, 30, 96, 48)
        .QuadTo(98, 62, 88, 74)
        .QuadTo(86, 60, 78, 56)
        .QuadTo(70, 54, 64, 52)
        .Close();
    ink.Detail(beak,
               Paint::Linear({64, 40}, {96, 60}, {{0.0f, Rgba::Hex(0xFFE6EF)}, {1.0f, Rgba::Hex(0xFFC9DC)}}));
    Path tip;
    // The tip starts on the beak's upper edge at about (90, 40) and shares its lowest point (88,
    // 74). If the beak's curve changes, these points have to move with it.
    tip.MoveTo(90, 40)
        .QuadTo(98, 50, 96, 60)
        .QuadTo(93, 68, 88, 74)
        .QuadTo(87, 62, 82, 57)
        .QuadTo(88, 50, 90, 40)
        .Close();
    // An outline width of 0 keeps the dark tip from growing past the beak.
    ink.Detail(tip, Rgba::Hex(0x2A1B3D), 0.0);
    ink.Eye(48, 38, 9, 0.5, 0);
    // The lashes start at y = 28, just above the eye's top at 29, and fan out: their feet are 4
    // units apart and their ends 5.
    for (int i = 0; i < 3; ++i)
        ink.Line({{44 + i * 4.0, 28}, {42 + i * 5.0, 24}}, 1.6);
    Blush(ink, 36, 54, 7);
    ink.Gloss(36, 26, 10, 5, 0.4f, -20);
}

void Cat(Image& canvas, const Font&) {
    Ink ink(canvas, canvas.width() / 100.0, kOutline);
    const Rgba fur = Rgba::Hex(0xFFA23E);
    for (int side : {-1, 1}) {
        // For the right side this is (64, 30), (86, 4), (88, 42). The head drawn afterwards covers
        // the inner corner, leaving the point free for the silhouette.
        Path ear = Path::Polygon({{50 + side * 14.0, 30}, {50 + side * 36.0, 4}, {50 + side * 38.0, 42}});
        ink.Shape(ear, Ink::Shaded(fur, 4, 42));
        ink.Flat(Path::Polygon({{50 + side * 20.0, 30}, {50 + side * 34.0, 12}, {50 + side * 34.0, 36}}),
                 kPink);
    }
    ink.Shape(Path::Ellipse(50, 58, 38, 31), Ink::Shaded(fur, 27, 89));
    // The outer two stripes sit 2 units lower than the middle one and lean by 15 degrees in
    // opposite directions, following the curve of the forehead.
    for (int i = -1; i <= 1; ++i)
        ink.Flat(Path::Ellipse(50 + i * 9, 31 + std::abs(i) * 2, 2.5, 7, i * 15), fur.Shade(-0.3f));
    ink.Flat(Path::Ellipse(50, 74, 19, 13), Rgba::Hex(0xFFF4E6));
    for (int side : {-1, 1}) {
        const double x = 50 + side * 16;
        ink.Flat(Path::Ellipse(x, 52, 7, 8.5), Rgba::Hex(0x7ED957));
        ink.Eye(x, 52, 8.5, -side * 0.2, 0);
        // The three whiskers spread from 4 units apart at the cheek to 7 at the ends; on the right
        // they run from y = 68, 72, 76 to 63, 70, 77.
        for (int w = -1; w <= 1; ++w)
            ink.Line({{50 + side * 24.0, 72 + w * 4.0}, {50 + side * 44.0, 70 + w * 7.0}}, 1.3);
    }
    ink.Detail(Path::Polygon({{45, 65}, {55, 65}, {50, 71}}), kPink, 1.2);
    // This stroke includes the short line down from the nose; the next one starts at its fork (50,
    // 75), so both must move together.
    ink.Line({{50, 71}, {50, 75}, {46, 78}, {42, 76}}, 1.8);
    ink.Line({{50, 75}, {54, 78}, {58, 76}}, 1.8);
    Blush(ink, 26, 68);
    Blush(ink, 74, 68);
    ink.Gloss(40, 38, 14, 6, 0.35f, -10);
}

void Croc(Image& canvas, const Font&) {
    Ink ink(canvas, canvas.width() / 100.0, kOutline);
    const Rgba scales = Rgba::Hex(0x56C25A);
    // Ridge scales along the top of the head.
    for (int r = -2; r <= 2; ++r)
        ink.Shape(
            Path::Polygon(
                {{50 + r * 10 - 4.0, 26}, {50 + r * 10.0, 16 + std::abs(r) * 3.0}, {50 + r * 10 + 4.0, 26}}),
            Ink::Shaded(scales.Shade(-0.15f), 16, 26));
    ink.Shape(Path::Ellipse(50, 38, 38, 20), Ink::Shaded(scales, 18, 58));
    // Eyes on low bumps with heavy lids: a croc peeking out of the water.
    for (int side : {-1, 1}) {
        // Bump, eye and lid have to be drawn in this order. The lid reaches down to y = 23.7 while
        // the eye starts at 22, so it cuts off the eye's top and gives the sleepy look.
        ink.Shape(Path::Circle(50 + side * 20, 28, 10), Ink::Shaded(scales, 18, 38));
        ink.Eye(50 + side * 20, 29, 7, -side * 0.2, 0.2);
        ink.Detail(Path::Ellipse(50 + side * 20, 20.5, 9.5, 3.2), Ink::Shaded(scales, 17, 24), 1.2);
    }
    // The long snout running down the frame, a toothy grin along both jaws and nostrils at its end.
    Path snout;
    // Starts at y = 44, well inside the head, which ends at 58, so no gap shows between them. The
    // sides are mirrored about x = 50, and the lowest point at 99 stays just within the frame.
    snout.MoveTo(16, 44).LineTo(84, 44).QuadTo(90, 96, 50, 99).QuadTo(10, 96, 16, 44).Close();
    ink.Shape(snout, Ink::Shaded(scales.Shade(0.1f), 44, 99));
    ink.Flat(Path::Ellipse(50, 74, 26, 14), Rgba::Hex(0xC8F0A0));
    ink.Line({{19, 62}, {34, 70}, {50, 72}, {66, 70}, {81, 62}}, 2.2);
    for (int t = 0; t < 5; ++t) {
        // Half a sine wave makes the teeth follow the sagging mouth line: y is 64, about 69, 71,
        // about 69 and 64 for x = 24, 35.5, 47, 58.5 and 70. The points hang 7 units below.
        const double x = 24 + t * 11.5, y = 64 + 7 * std::sin(3.14159 * t / 4);
        ink.Detail(Path::Polygon({{x, y}, {x + 7, y + 0.5}, {x + 3.5, y + 7}}), kWhite, 0.9);
    }
    for (int side : {-1, 1}) {
        ink.Detail(Path::Circle(50 + side * 8, 89, 4.5), Ink::Shaded(scales.Shade(0.2f), 84, 94), 1.2);
        ink.Flat(Path::Ellipse(50 + side * 8, 89, 1.8, 1.3), kInk);
    }
    for (int b = 0; b < 5; ++b)
        ink.Flat(Path::Circle(30 + b * 10, 52, 1.8), scales.Shade(-0.2f));
    ink.Gloss(36, 32, 12, 4, 0.35f);
}

void Dog(Image& canvas, const Font&) {
    Ink ink(canvas, canvas.width() / 100.0, kOutline);
    const Rgba fur = Rgba::Hex(0xD9A064), ears = Rgba::Hex(0x7C4A2C);
    // The ears go down before the head, which overlaps their inner halves and leaves the outer
    // halves hanging at the sides.
    for (int side : {-1, 1})
        ink.Shape(Path::Ellipse(50 + side * 34, 50, 12, 27, -side * 18), Ink::Shaded(ears, 24, 78));
    ink.Shape(Path::Ellipse(50, 52, 33, 31), Ink::Shaded(fur, 21, 83));
    // The patch is on one side only and shares its centre with the right eye, so the two should be
    // moved together. It must come before the eye, or it would cover it.
    ink.Flat(Path::Ellipse(63, 46, 11, 10, 20), ears.Shade(0.15f));
    ink.Eye(37, 46, 7.5, 0.2, 0);
    ink.Eye(63, 46, 7.5, -0.2, 0);
    ink.Detail(Path::Ellipse(50, 70, 19, 14), Ink::Shaded(Rgba::Hex(0xFFF0DC), 56, 84), 1.5);
    Path tongue;
    // The tongue is drawn over the muzzle, and its flat top at y = 76 is then crossed by the mouth
    // line, which makes it seem to come out of the mouth.
    tongue.MoveTo(44, 76).LineTo(56, 76).QuadTo(57, 90, 50, 90).QuadTo(43, 90, 44, 76).Close();
    ink.Detail(tongue, Ink::Shaded(Rgba::Hex(0xFF6F8E), 76, 90), 1.5);
    ink.Line({{50, 80}, {50, 86}}, 1.2, Rgba::Hex(0xC94767));
    ink.Line({{40, 74}, {45, 77}, {50, 75}, {55, 77}, {60, 74}}, 2.0);
    // The gradient ends in the ink colour, so the nose is drawn without an outline of its own.
    ink.Detail(Path::Ellipse(50, 64, 8, 5.5), Paint::Vertical(58, 70, Rgba::Hex(0x4A3656), kInk), 0.0);
    ink.Gloss(47, 62, 3, 1.6, 0.8f);
    Blush(ink, 26, 62);
    Blush(ink, 74, 62);
    ink.Gloss(40, 30, 13, 5, 0.35f, -10);
}

void GuineaPig(Image& canvas, const Font&) {
    Ink ink(canvas, canvas.width() / 100.0, kOutline);
    const Rgba fur = Rgba::Hex(0xE9A456);
    for (int side : {-1, 1}) {
        ink.Shape(Path::Circle(50 + side * 27, 27, 10), Ink::Shaded(Rgba::Hex(0xC98A52), 17, 37));
        ink.Flat(Path::Circle(50 + side * 27, 28, 5.5), Rgba::Hex(0xF6B5A0));
    }
    // Covers the lower part of the ears: they reach down to y = 37, while the head starts at 26.
    ink.Shape(Path::Ellipse(50, 60, 40, 34), Ink::Shaded(fur, 26, 94));
    // This patch has no partner on the right. It and the white markings are flat, without
    // outlines, so they read as fur colour rather than as separate parts.
    ink.Flat(Path::Ellipse(32, 44, 16, 14, 20), Rgba::Hex(0x8A5A34));
    ink.Flat(Path::Ellipse(50, 66, 15, 27), Rgba::Hex(0xFFF8EE));
    ink.Flat(Path::Ellipse(28, 70, 10, 7), Rgba::Hex(0xFFF8EE));
    ink.Flat(Path::Ellipse(72, 70, 10, 7), Rgba::Hex(0xFFF8EE));
    ink.Eye(33, 52, 6.5, 0.2, 0);
    ink.Eye(67, 52, 6.5, -0.2, 0);
    ink.Detail(Path::Ellipse(50, 64, 4, 3), kPink, 1.2);
    ink.Line({{50, 67}, {50, 70}, {46, 73}}, 1.6);
    ink.Line({{50, 70}, {54, 73}}, 1.6);
    // One rectangle stands for both front teeth. It is centred on x = 50, where the line that
    // follows splits it over its full height from 73 to 80.
    ink.Detail(Path::RoundedRect(46.5, 73, 7, 7, 1.5), kWhite, 1.0);
    ink.Line({{50, 73}, {50, 80}}, 0.8);
    // The inner loop steps by 2, so w is only -1 and 1 and each cheek gets two whiskers. On the
    // right they run from (58, 64.5) to (74, 59) and from (58, 67.5) to (74, 69).
    for (int side : {-1, 1})
        for (int w = -1; w <= 1; w += 2)
            ink.Line({{50 + side * 8.0, 66 + w * 1.5}, {50 + side * 24.0, 64 + w * 5.0}}, 1.0);
    Blush(ink, 24, 64, 7);
    Blush(ink, 76, 64, 7);
    ink.Gloss(44, 34, 16, 6, 0.35f, -10);
}

void Baboon(Image& canvas, const Font&) {
    Ink ink(canvas, canvas.width() / 100.0, kOutline);
    const Rgba fur = Rgba::Hex(0x8E6B4A);
    // A shaggy mane of round tufts, widest at the cheeks.
    Path mane = Path::Ellipse(50, 46, 36, 32);
    // Fourteen circles, about 26 degrees apart, are added to the same path as the ellipse, so the
    // mane is painted by a single Shape call with one gradient. The factor 1.08 widens the ring
    // sideways only.
    for (int i = 0; i < 14; ++i) {
        const double a = 2 * 3.14159265 * i / 14;
        mane.Add(Path::Circle(50 + 38 * std::cos(a) * 1.08, 46 + 32 * std::sin(a), 10));
    }
    // The shading runs from 46 - 32 - 10 = 4 to 46 + 32 + 10 = 88, the limits of the tufts and not
    // of the inner ellipse.
    ink.Shape(mane, Ink::Shaded(fur, 4, 88));
    ink.Detail(Path::Ellipse(50, 44, 25, 17), Ink::Shaded(Rgba::Hex(0xE6C29A), 28, 60), 1.6);
    ink.Line({{28, 36}, {40, 32}, {50, 35}, {60, 32}, {72, 36}}, 3.4, fur.Shade(-0.35f));
    ink.Eye(41, 43, 6.5, 0.3, 0);
    ink.Eye(59, 43, 6.5, -0.3, 0);
    // The long muzzle, pink with a red nose ridge, reaching down past the mane.
    Path muzzle;
    // Starts inside the face and ends near y = 99, about 11 units below the mane, so the muzzle
    // shows in the silhouette. The points are mirrored about x = 50; change them in pairs.
    muzzle.MoveTo(40, 52)
        .LineTo(60, 52)
        .QuadTo(70, 84, 62, 97)
        .QuadTo(50, 101, 38, 97)
        .QuadTo(30, 84, 40, 52)
        .Close();
    ink.Shape(muzzle, Paint::Vertical(52, 98, Rgba::Hex(0xF7B0B4), Rgba::Hex(0xE07A86)));
    // The ridge ends at y = 88, the same height as the tops of the nostrils drawn beside its lower
    // end.
    ink.Flat(Path::RoundedRect(46, 54, 8, 34, 4), Rgba::Hex(0xE23B55));
    ink.Flat(Path::Ellipse(44.5, 90, 2.8, 2), kInk);
    ink.Flat(Path::Ellipse(55.5, 90, 2.8, 2), kInk);
    ink.Gloss(40, 22, 14, 6, 0.3f, -10);
}

void Pig(Image& canvas, const Font&) {
    Ink ink(canvas, canvas.width() / 100.0, kOutline);
    const Rgba skin = Rgba::Hex(0xFFA9C2);
    for (int side : {-1, 1}) {
        Path ear;
        ear.MoveTo(50 + side * 14.0, 30)
            .QuadTo(50 + side * 40.0, 8, 50 + side * 49.0, 26)
            .QuadTo(50 + side * 40.0, 34, 50 + side * 30.0, 44)
            .Close();
        ink.Shape(ear, Ink::Shaded(skin, 10, 44));
        Path fold;
        // The fold shares the ear's outer tip at 49 units from the centre and lies over the ear,
        // so it looks like a flap bent forward. Moving the tip means editing both paths.
        fold.MoveTo(50 + side * 30.0, 22)
            .QuadTo(50 + side * 44.0, 20, 50 + side * 49.0, 26)
            .QuadTo(50 + side * 42.0, 32, 50 + side * 34.0, 34)
            .Close();
        ink.Detail(fold, skin.Shade(-0.12f), 1.2);
    }
    // Comes after the ears so that their inner corners disappear behind the head.
    ink.Shape(Path::Ellipse(50, 57, 38, 33), Ink::Shaded(skin, 24, 90));
    ink.Eye(33, 46, 7, 0.2, 0);
    ink.Eye(67, 46, 7, -0.2, 0);
    // Drawn with its own shading, from 66 - 13 = 53 to 66 + 13 = 79, which sets the snout apart
    // from skin of nearly the same colour. The nostrils and the gloss then go on top.
    ink.Detail(Path::Ellipse(50, 66, 18, 13), Ink::Shaded(skin.Shade(-0.08f), 53, 79));
    ink.Flat(Path::Ellipse(43, 66, 3.5, 5), skin.Shade(-0.55f));
    ink.Flat(Path::Ellipse(57, 66, 3.5, 5), skin.Shade(-0.55f));
    ink.Gloss(46, 59, 8, 3, 0.6f);
    Smile(ink, 50, 82, 8, 3, 2.0);
    Blush(ink, 22, 64, 7);
    Blush(ink, 78, 64, 7);
    ink.Gloss(40, 32, 14, 6, 0.35f, -10);
}

void Parrot(Image& canvas, const Font&) {
    Ink ink(canvas, canvas.width() / 100.0, kOutline);
    const Rgba red = Rgba::Hex(0xF03C3C);
    // Crest of red, yellow and blue feathers.
    ink.Shape(Path::Ellipse(34, 16, 5, 13, -35), Ink::Shaded(Rgba::Hex(0x3C8CF0), 4, 28));
    ink.Shape(Path::Ellipse(42, 12, 5, 13, -15), Ink::Shaded(Rgba::Hex(0xFFD23C), 0, 26));
    ink.Shape(Path::Ellipse(50, 12, 5, 13, 8), Ink::Shaded(red, 0, 26));
    // Covers the roots of the crest: the feathers reach down to about y = 25, while the head
    // begins at 16.
    ink.Shape(Path::Ellipse(46, 52, 32, 36), Ink::Shaded(red, 16, 88));
    ink.Detail(Path::Ellipse(26, 70, 9, 16, 20), Ink::Shaded(Rgba::Hex(0x3C8CF0), 54, 86), 1.4);
    ink.Detail(Path::Ellipse(27, 62, 7, 8, 20), Rgba::Hex(0x4FD16A), 1.2);
    // A white patch laid under the eye, one unit to its left, so more white shows behind the eye
    // than in front of it.
    ink.Detail(Path::Ellipse(42, 42, 12, 11), kWhite, 1.2);
    ink.Eye(43, 42, 7.5, 0.4, 0);
    // The big hooked beak pointing right.
    Path upper;
    // Starts at x = 58, inside the head, whose right edge is at 78, so the beak joins without a
    // gap. The underside returns from (74, 60) to (58, 60).
    upper.MoveTo(58, 38)
        .QuadTo(84, 34, 90, 56)
        .QuadTo(91, 70, 82, 78)
        .QuadTo(84, 64, 74, 60)
        .QuadTo(64, 58, 58, 60)
        .Close();
    ink.Detail(upper,
               Paint::Linear({60, 36}, {88, 76}, {{0.0f, Rgba::Hex(0xFFF1B0)}, {1.0f, Rgba::Hex(0xE8B83A)}}));
    Path lower;
    // The lower half begins on the upper beak's underside at (60, 60) and is drawn after it, so
    // its outline closes the line between the two.
    lower.MoveTo(60, 60).QuadTo(72, 60, 76, 66).QuadTo(70, 74, 60, 70).Close();
    ink.Detail(lower, Rgba::Hex(0x4A3A50));
    ink.Gloss(72, 42, 8, 3, 0.7f, 15);
    ink.Gloss(34, 28, 12, 5, 0.35f, -20);
}

// Symmetric about x = 50 except for the single tooth and the smoke. The puffs move up and to the
// right while growing and fading: radius 3, 4.5 and 6 with opacity 0.8, 0.6 and 0.4.
void Dragon(Image& canvas, const Font&) {
    Ink ink(canvas, canvas.width() / 100.0, kOutline);
    const Rgba scales = Rgba::Hex(0x9A66E0), belly = Rgba::Hex(0xFFB65C);
    // Curling horns and webbed ear-fins.
    for (int side : {-1, 1}) {
        Path horn;
        // The horn ends at y = 4, 36 units from the centre line, well clear of the head's top at
        // 26, so both horns show in the silhouette.
        horn.MoveTo(50 + side * 12.0, 30)
            .QuadTo(50 + side * 22.0, 14, 50 + side * 36.0, 4)
            .QuadTo(50 + side * 30.0, 20, 50 + side * 24.0, 34)
            .Close();
        ink.Shape(horn, Paint::Vertical(4, 34, Rgba::Hex(0xFFF6DE), Rgba::Hex(0xE4CFA0)));
        ink.Shape(Path::Polygon({{50 + side * 30.0, 44},
                                 {50 + side * 48.0, 30},
                                 {50 + side * 44.0, 44},
                                 {50 + side * 48.0, 56}}),
                  Ink::Shaded(belly, 30, 56));
    }
    // The spikes peak at (41, 18), (50, 14) and (59, 18). Their bases are at y = 28, and the head
    // drawn next covers the foot of the middle one.
    for (int s = -1; s <= 1; ++s)
        ink.Shape(
            Path::Polygon(
                {{50 + s * 9 - 5.0, 28}, {50 + s * 9.0, 14 + std::abs(s) * 4.0}, {50 + s * 9 + 5.0, 28}}),
            Ink::Shaded(belly, 14, 28));
    ink.Shape(Path::Ellipse(50, 54, 33, 28), Ink::Shaded(scales, 26, 82));
    ink.Eye(35, 48, 8, 0.2, 0);
    ink.Eye(65, 48, 8, -0.2, 0);
    ink.Detail(Path::Ellipse(50, 72, 23, 15), Ink::Shaded(scales.Shade(0.35f), 57, 87));
    ink.Flat(Path::Ellipse(42, 68, 2.6, 3.4, -15), kInk);
    ink.Flat(Path::Ellipse(58, 68, 2.6, 3.4, 15), kInk);
    Smile(ink, 50, 77, 10, 4, 2.0);
    // The tooth hangs from the right end of the smile, which rises there from (55, 80.2) to (60,
    // 77); it has to move if the smile does.
    ink.Detail(Path::Polygon({{56, 78.5}, {61, 78}, {58.5, 84}}), kWhite, 0.9);
    // A friendly puff of smoke from one nostril.
    for (int p = 0; p < 3; ++p)
        ink.Flat(Path::Circle(70 + p * 7, 62 - p * 7, 3 + p * 1.5), Rgba::Hex(0xE8E0F0, 0.8f - p * 0.2f));
    Blush(ink, 24, 62);
    Blush(ink, 76, 62);
    ink.Gloss(40, 34, 14, 6, 0.35f, -10);
}

} // namespace

// Returns only descriptions with pointers to the painters, which are otherwise out of reach
// outside this file. A new face needs its function above and an entry here. The borders are empty
// because portraits are not nine-sliced.
std::vector<Sprite> PortraitSprites() {
    return {
        {"CharacterRhino", kSize, kSize, {}, Rhino},   {"CharacterFlamingo", kSize, kSize, {}, Flamingo},
        {"CharacterCat", kSize, kSize, {}, Cat},       {"CharacterCroc", kSize, kSize, {}, Croc},
        {"CharacterDog", kSize, kSize, {}, Dog},       {"CharacterGuineaPig", kSize, kSize, {}, GuineaPig},
        {"CharacterBaboon", kSize, kSize, {}, Baboon}, {"CharacterPig", kSize, kSize, {}, Pig},
        {"CharacterParrot", kSize, kSize, {}, Parrot}, {"CharacterDragon", kSize, kSize, {}, Dragon},
    };
}

} // namespace media
