// Sprite quads against hand-worked atlas coordinates: stretched, nine-sliced (also when too small for
// its borders) and filled bars.
#include "engine/render/Texture2D.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIGeometry.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/ui/UITestSupport.h"

namespace engine::testing {
namespace {

// Checks the quads a sprite generates without rendering anything. The constructor puts a 100 × 60
// sprite at the root's centre, so its area starts at (-50, -30). Each test changes the sprite's
// fields, collects position and uv rects through Quads and compares them with ExpectQuad. Every
// call to Quads fills a new geometry, so nothing carries over from an earlier setting.
class SpriteGeometryTest : public UITest {
protected:
    // A 100 × 100 atlas with one sprite at (10, 20) from the top-left, 40 × 30, borders l5 b6 r7 t8.
    SpriteGeometryTest() {
        atlas = UIAtlas::Parse(
            R"({"sprites": {"Box": {"x": 10, "y": 20, "w": 40, "h": 30, "border": [5, 6, 7, 8]}}})",
            std::make_shared<Texture2D>(100, 100, false), "test atlas");
        sprite = Add<UISprite>("Sprite", 0, 0, 100, 60);
        sprite->atlas = atlas;
        sprite->spriteName = "Box";
    }
    std::vector<std::pair<Rect, Rect>> Quads() const {
        UIGeometry geometry;
        sprite->Fill(geometry, 1.0f);
        std::vector<std::pair<Rect, Rect>> quads;
        const auto& v = geometry.vertices();
        // Four vertices make a quad, and the first and third are opposite corners, so their
        // difference is the size. Writing the bound as i + 3 < size also copes with an empty list,
        // where size - 3 would wrap round.
        for (std::size_t i = 0; i + 3 < v.size(); i += 4)
            quads.push_back(
                {Rect(v[i].position.x, v[i].position.y, v[i + 2].position.x - v[i].position.x,
                      v[i + 2].position.y - v[i].position.y),
                 Rect(v[i].uv.x, v[i].uv.y, v[i + 2].uv.x - v[i].uv.x, v[i + 2].uv.y - v[i].uv.y)});
        return quads;
    }
    // One loop checks the area and then the uv rect, and `kind` says in the message which of the
    // two was wrong.
    static void ExpectQuad(const std::pair<Rect, Rect>& quad, Rect area, Rect uv, const char* what) {
        for (auto [got, want, kind] :
             {std::tuple{quad.first, area, "area"}, std::tuple{quad.second, uv, "uv"}}) {
            EXPECT_NEAR(got.x, want.x, 1e-4f) << what << " " << kind;
            EXPECT_NEAR(got.y, want.y, 1e-4f) << what << " " << kind;
            EXPECT_NEAR(got.width, want.width, 1e-4f) << what << " " << kind;
            EXPECT_NEAR(got.height, want.height, 1e-4f) << what << " " << kind;
        }
    }
    std::shared_ptr<UIAtlas> atlas;
    UISprite* sprite = nullptr;
};

TEST_F(SpriteGeometryTest, SimpleSpritesStretchTheWholeSprite) {
    const auto quads = Quads();
    // An ASSERT, since quads[0] must exist before it is read. The uv x and width are 10 / 100 and
    // 40 / 100.
    ASSERT_EQ(quads.size(), 1u);
    // Rows 20..50 from the top are 0.5..0.8 from the bottom.
    ExpectQuad(quads[0], {-50, -30, 100, 60}, {0.1f, 0.5f, 0.4f, 0.3f}, "whole");
}

TEST_F(SpriteGeometryTest, SlicedSpritesKeepTheirBorders) {
    sprite->type = UISprite::Type::Sliced;
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 9u);
    // The quads run from the bottom-left corner to the top-right, with the middle at index 4.
    // Borders are drawn at one unit per atlas pixel, so the middle is 100 - 5 - 7 = 88 by 60 - 6 -
    // 8 = 46 units, while its uv covers only 28 × 16 pixels.
    ExpectQuad(quads[0], {-50, -30, 5, 6}, {0.10f, 0.50f, 0.05f, 0.06f}, "bottom-left corner");
    ExpectQuad(quads[4], {-45, -24, 88, 46}, {0.15f, 0.56f, 0.28f, 0.16f}, "stretched middle");
    ExpectQuad(quads[8], {43, 22, 7, 8}, {0.43f, 0.72f, 0.07f, 0.08f}, "top-right corner");

    // Too small for its borders: they shrink evenly and the middle row and column vanish.
    sprite->width = 6;
    sprite->height = 7;
    // The borders need 12 × 14 units and get 6 × 7, so each is halved: 5 and 7 become 2.5 and 3.5
    // across, 6 and 8 become 3 and 4 upwards. Their uv rects stay whole, so the corners are
    // squeezed, not cropped.
    quads = Quads();
    ASSERT_EQ(quads.size(), 4u);
    ExpectQuad(quads[0], {-3, -3.5f, 2.5f, 3}, {0.10f, 0.50f, 0.05f, 0.06f}, "small bottom-left");
    ExpectQuad(quads[3], {-0.5f, -0.5f, 3.5f, 4}, {0.43f, 0.72f, 0.07f, 0.08f}, "small top-right");
}

TEST_F(SpriteGeometryTest, FilledSpritesShowTheirShare) {
    sprite->type = UISprite::Type::Filled;
    const struct {
        float amount;
        UISprite::FillDirection direction;
        bool invert;
        Rect area, uv;
    } cases[] = {
        {0.25f, UISprite::FillDirection::Horizontal, false, {-50, -30, 25, 60}, {0.1f, 0.5f, 0.1f, 0.3f}},
        {0.25f, UISprite::FillDirection::Horizontal, true, {25, -30, 25, 60}, {0.4f, 0.5f, 0.1f, 0.3f}},
        {0.5f, UISprite::FillDirection::Vertical, false, {-50, -30, 100, 30}, {0.1f, 0.5f, 0.4f, 0.15f}},
        {0.5f, UISprite::FillDirection::Vertical, true, {-50, 0, 100, 30}, {0.1f, 0.65f, 0.4f, 0.15f}},
        {1.5f, UISprite::FillDirection::Horizontal, false, {-50, -30, 100, 60}, {0.1f, 0.5f, 0.4f, 0.3f}},
    };
    // A fill cuts area and uv by the same share, so the picture is cropped and not squashed.
    // Inverting keeps the far end: a quarter of the width starts at 50 - 25 = 25, and its uv at
    // 0.1 + 0.75 * 0.4 = 0.4. An amount of 1.5 acts as 1.
    for (const auto& c : cases) {
        sprite->fillAmount = c.amount;
        sprite->fillDirection = c.direction;
        sprite->invertFill = c.invert;
        const auto quads = Quads();
        ASSERT_EQ(quads.size(), 1u);
        ExpectQuad(quads[0], c.area, c.uv, "fill");
    }
    // An empty bar gives no quad at all, not one of zero width.
    sprite->fillAmount = 0.0f;
    EXPECT_TRUE(Quads().empty());
}

TEST_F(SpriteGeometryTest, UnknownSpritesAndBadAtlasEntriesDrawNothing) {
    sprite->spriteName = "Missing";
    EXPECT_TRUE(Quads().empty());
    // The atlas does have a texture, yet a sprite it cannot find reports none.
    EXPECT_EQ(sprite->mainTexture(), nullptr);
    // The capture must exist before the parse whose errors it counts.
    LogCapture logs;
    auto partial = UIAtlas::Parse(R"({"sprites": {"Good": {"x": 0, "y": 0, "w": 4, "h": 4},
        "NoSize": {"x": 0, "y": 0}, "Negative": {"x": -1, "y": 0, "w": 4, "h": 4}, "Text": "x"}})",
                                  std::make_shared<Texture2D>(8, 8, false), "partial atlas");
    // One bad entry must not cost the atlas its good ones. A missing size, a negative position and
    // a value that is no object are each dropped alone.
    ASSERT_NE(partial, nullptr);
    EXPECT_NE(partial->GetSprite("Good"), nullptr);
    for (const char* bad : {"NoSize", "Negative", "Text"})
        EXPECT_EQ(partial->GetSprite(bad), nullptr) << bad;
    EXPECT_EQ(logs.errors.size(), 3u) << "each bad sprite is logged";
    // Here the top level itself has the wrong shape, so the result is null and not an empty atlas.
    // It comes after the error count so as not to disturb it.
    EXPECT_EQ(UIAtlas::Parse("[]", nullptr, "not an atlas"), nullptr);
}

} // namespace
} // namespace engine::testing
