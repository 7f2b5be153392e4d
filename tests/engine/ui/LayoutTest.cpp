// Anchors and the virtual screen at several aspect ratios, and how labels break their text.
#include "engine/ui/UIFont.h"
#include "engine/ui/UILabel.h"
#include "tests/engine/ui/UITestSupport.h"

#include <algorithm>

namespace engine::testing {
namespace {

using LayoutTest = UITest;

// Each side is checked on its own, so a failure shows which one is off, and `what` tells the
// widget and resolution apart inside a loop.
void ExpectRect(const Rect& actual, float x, float y, float width, float height, const std::string& what) {
    EXPECT_NEAR(actual.x, x, 0.01f) << what;
    EXPECT_NEAR(actual.y, y, 0.01f) << what;
    EXPECT_NEAR(actual.width, width, 0.01f) << what;
    EXPECT_NEAR(actual.height, height, 0.01f) << what;
}

TEST_F(LayoutTest, AnchoredWidgetsFollowTheScreenAtEveryAspect) {
    // A corner badge, the two halves of a split screen with a marker in the left one, and a framed panel.
    auto* badge = Add("Badge", 0, 0, 64, 64);
    // Only the right and top sides are anchored, so the badge keeps its 64 × 64 size and just its
    // corner follows the screen. At 1280 × 720 that corner lies at (640 - 16, 360 - 16), which
    // puts the bottom-left at (560, 280).
    badge->pivot = UIPivot::TopRight;
    badge->rightAnchor.Set(1.0f, -16.0f);
    badge->topAnchor.Set(1.0f, -16.0f);
    auto* leftHalf = Add("LeftHalf", 0, 0, 10, 10);
    // With all four sides anchored the 10 × 10 size given above no longer counts. The first number
    // is a fraction of the parent's size, the second an offset in units, so a right side at 0.5
    // lands on the centre line.
    leftHalf->leftAnchor.Set(0.0f, 0.0f);
    leftHalf->rightAnchor.Set(0.5f, 0.0f);
    leftHalf->bottomAnchor.Set(0.0f, 0.0f);
    leftHalf->topAnchor.Set(1.0f, 0.0f);
    auto* rightHalf = Add("RightHalf", 0, 0, 10, 10);
    rightHalf->AnchorToParent(0, 0, 0, 0);
    // This has to follow AnchorToParent, which places all four sides and would put the left one
    // back on the screen's edge.
    rightHalf->leftAnchor.Set(0.5f, 0.0f);
    auto* marker = Add("Marker", 0, 0, 50, 30, leftHalf->gameObject());
    marker->pivot = UIPivot::BottomLeft;
    // The marker hangs from the left half, not the root, so its place depends on a rect that is
    // itself anchored: 10 right of -half and 20 above -360, which gives y = -340.
    marker->leftAnchor.Set(0.0f, 10.0f);
    marker->bottomAnchor.Set(0.0f, 20.0f);
    auto* frame = Add("Frame", 0, 0, 10, 10);
    // Positive offsets push the left and bottom sides in, negative ones the right and top. At 1280
    // × 720 the frame is 1200 × 640.
    frame->AnchorToParent(40, 40, -40, -40);

    // The same layout as the window changes shape: 16:9, 4:3, ultra-wide and a doubled 16:9.
    const struct {
        int pixelsWide, pixelsHigh;
        float width; // of the virtual screen, 720 high
    } screens[] = {{1280, 720, 1280.0f},
                   {960, 720, 960.0f},
                   {2560, 1080, 2560.0f * 720.0f / 1080.0f},
                   {2560, 1440, 1280.0f}};
    // The virtual screen stays 720 high and its width follows the aspect: 2560 × 1080 gives about
    // 1706.67, while 2560 × 1440 gives 1280 again, so its rects must equal those of the first row.
    for (const auto& screen : screens) {
        Screen::SetResolution(screen.pixelsWide, screen.pixelsHigh, false);
        // The new size gets a frame to reach the anchors before any rect is read.
        Frames(1);
        const float w = screen.width, half = w * 0.5f;
        const std::string at = std::to_string(screen.pixelsWide) + "x" + std::to_string(screen.pixelsHigh);
        // Root space has its origin in the middle of the screen with y pointing up, hence the
        // bottom-left corner at (-half, -360).
        ExpectRect(root->rect(), -half, -360, w, 720, at + " screen");
        ExpectRect(badge->rootRect(), half - 16 - 64, 360 - 16 - 64, 64, 64, at + " badge");
        ExpectRect(leftHalf->rootRect(), -half, -360, half, 720, at + " left half");
        ExpectRect(rightHalf->rootRect(), 0, -360, half, 720, at + " right half");
        ExpectRect(marker->rootRect(), -half + 10, -340, 50, 30, at + " marker");
        ExpectRect(frame->rootRect(), -half + 40, -320, w - 80, 640, at + " frame");
    }
}

TEST_F(LayoutTest, AnchorsMeasureInTheParentsScaledUnits) {
    // Under a parent scaled by 2 a stretched child needs half the units to cover the same screen.
    auto* holder = Add("Holder", 100, 0, 200, 100);
    holder->transform()->setLocalScale({2, 2, 1});
    auto* child = Add("Child", 0, 0, 10, 10, holder->gameObject());
    // The expected rect shows the offsets of 10 counting in root units, not doubled by the holder:
    // its span of -100 to 300 becomes -90 to 290. Those 380 units are 190 of the child's own, the
    // width checked below.
    child->AnchorToParent(10, 10, -10, -10);
    Frames(1);
    ExpectRect(holder->rootRect(), -100, -100, 400, 200, "holder");
    ExpectRect(child->rootRect(), -90, -90, 380, 180, "child");
    EXPECT_NEAR(child->width, 190.0f, 0.01f);
}

TEST_F(LayoutTest, ARotatedWidgetTurnsCounterClockwise) {
    auto* turned = Add("Turned", 10, 0, 100, 60);
    turned->transform()->setLocalEulerAngles({0, 0, 90});
    // Corners keep their order as the widget turns, so corner 0 is still the widget's own
    // bottom-left although it now lies at the bottom right on screen.
    const auto corners = turned->rootCorners();
    // Bottom-left (-50, -30) turns a quarter counter-clockwise to (30, -50), then moves 10 right.
    EXPECT_NEAR(corners[0].x, 40.0f, 1e-3f);
    EXPECT_NEAR(corners[0].y, -50.0f, 1e-3f);
    // The rect is the upright box around the turned corners, so 100 × 60 comes out as 60 × 100.
    const Rect box = turned->rootRect();
    EXPECT_NEAR(box.width, 60.0f, 1e-3f);
    EXPECT_NEAR(box.height, 100.0f, 1e-3f);
}

TEST_F(LayoutTest, WindowPixelsMapToTheVirtualScreen) {
    const struct {
        int wide, high;
        Vector2 pixel, point;
    } cases[] = {
        {1280, 720, {0, 0}, {-640, -360}},      {1280, 720, {640, 360}, {0, 0}},
        {2560, 1440, {2560, 1440}, {640, 360}}, {800, 600, {400, 0}, {0, -360}},
        {800, 600, {800, 300}, {480, 0}},
    };
    // Pixels count from the window's bottom-left. At 800 × 600 the virtual screen is 960 wide and
    // a pixel is 1.2 units, so pixel (800, 300) maps to (800 * 1.2 - 480, 300 * 1.2 - 360) = (480,
    // 0). No frame runs between the resize and the conversion.
    for (const auto& c : cases) {
        Screen::SetResolution(c.wide, c.high, false);
        const Vector2 point = root->ScreenToRoot(c.pixel);
        EXPECT_NEAR(point.x, c.point.x, 0.01f) << c.wide << "x" << c.high;
        EXPECT_NEAR(point.y, c.point.y, 0.01f) << c.wide << "x" << c.high;
        const Vector2 back = root->RootToScreen(point);
        EXPECT_NEAR(back.x, c.pixel.x, 0.01f);
        EXPECT_NEAR(back.y, c.pixel.y, 0.01f);
    }
}

TEST_F(LayoutTest, LabelsBreakAndWrapTheirText) {
    auto* label = Add<UILabel>("Label", 0, 0, 400, 100);
    label->fontSize = 24;
    // At 720 pixels high one unit is one pixel, so widths come straight from the 24-pixel face.
    const UIFont::Face& face = label->font->GetFace(24);
    auto wide = [&](const char* text) { return face.Measure(UIFont::Decode(text)); };
    // The wider of the two expected lines sets the limit, with one unit to spare so that rounding
    // cannot push a fitting pair onto another line.
    const float twoWords = std::max(wide("alpha beta"), wide("gamma delta")) + 1.0f;
    const struct {
        const char* text;
        bool wrap;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"One line", false, 400, {"One line"}},
        {"First\nSecond\r\nThird", false, 400, {"First", "Second", "Third"}},
        {"alpha beta gamma delta", true, twoWords, {"alpha beta", "gamma delta"}},
        {"alpha beta gamma delta", true, wide("alpha beta gamma") + 1, {"alpha beta gamma", "delta"}},
        {"Unbreakablewordthatistoolong end", true, 100, {"Unbreakablewordthatistoolong", "end"}},
        {"alpha beta gamma delta", false, twoWords, {"alpha beta gamma delta"}},
    };
    // The cases fix these rules: "\r\n" is a single break and leaves no stray character, a word
    // wider than the label stays whole on a line of its own, and without wrap the width breaks
    // nothing.
    for (const auto& c : cases) {
        label->text = c.text;
        label->wrap = c.wrap;
        label->width = c.width;
        // The lines are read straight after the fields change, so they must follow text, wrap and
        // width without a frame in between.
        EXPECT_EQ(label->lines(), c.lines) << c.text;
    }
    // Three lines print three line heights tall; a wrapped line never runs past the width.
    label->text = "alpha beta gamma delta epsilon";
    label->wrap = true;
    label->width = twoWords;
    const Vector2 size = label->printedSize();
    EXPECT_LE(size.x, twoWords);
    // Five words at two a line leave "epsilon" alone on the third. The height below is only
    // meaningful once this count holds.
    ASSERT_EQ(label->lines().size(), 3u);
    EXPECT_NEAR(size.y, 3 * face.lineHeight, 0.01f);
}

TEST_F(LayoutTest, TextDecodesUtf8AndReplacesBrokenBytes) {
    // A lead byte whose sequence is cut short becomes one U+FFFD and decoding resumes at the next
    // byte. In the last case 0x28 cannot continue 0xE2, so it survives as "(", and the 0xA1 after
    // it, now without a lead, is replaced too.
    const struct {
        std::string utf8;
        std::u32string expected;
    } cases[] = {
        {"Abc", U"Abc"},
        {"Caf\xC3\xA9 \xE2\x82\xAC", U"Caf\u00E9 \u20AC"},
        {"\xF0\x9F\x8F\x81", U"\U0001F3C1"},
        {"a\xC3", U"a\uFFFD"},
        {"\xFF\x41", U"\uFFFD\x41"},
        {"\xE2\x28\xA1", U"\uFFFD(\uFFFD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UIFont::Decode(c.utf8), c.expected);
}

} // namespace
} // namespace engine::testing
