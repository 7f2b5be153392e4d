// The interface atlas holds every listed sprite inside its image, without overlaps, each painted and
// carried on into its gutter; the portraits stay tellable apart as silhouettes; the track cards are opaque;
// the font is in place.
#include "MediaFiles.h"
#include "tools/media/FileBytes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace media::testing {
namespace {

struct Rect {
    int x, y, w, h;
};

class AtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        table = new nlohmann::json(
            nlohmann::json::parse(ReadFileBytes(Generated("BundleAssets/Shared/Textures/UI/Atlas.json"))));
        atlas = new Image(ReadPng(Generated("BundleAssets/Shared/Textures/UI/Atlas.png")));
    }
    static void TearDownTestSuite() {
        delete table;
        delete atlas;
    }
    static Rect RectOf(const std::string& name) {
        const auto& s = (*table)["sprites"][name];
        return {s["x"].get<int>(), s["y"].get<int>(), s["w"].get<int>(), s["h"].get<int>()};
    }
    // Pixels of a sprite that are more than half opaque.
    static std::vector<bool> Mask(const Rect& r) {
        std::vector<bool> mask(static_cast<std::size_t>(r.w) * r.h);
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x)
                mask[static_cast<std::size_t>(y) * r.w + x] = atlas->Alpha(r.x + x, r.y + y) > 128;
        return mask;
    }

    static inline nlohmann::json* table = nullptr;
    static inline Image* atlas = nullptr;
};

TEST_F(AtlasTest, ListsExactlyTheManifestSpritesInsideTheImage) {
    ASSERT_GT(atlas->width, 0);
    EXPECT_EQ((*table)["width"].get<int>(), atlas->width);
    EXPECT_EQ((*table)["height"].get<int>(), atlas->height);
    const auto& listed = TheManifest().Names("sprite");
    EXPECT_EQ((*table)["sprites"].size(), listed.size());
    for (const std::string& name : listed) {
        SCOPED_TRACE(name);
        ASSERT_TRUE((*table)["sprites"].contains(name));
        const Rect r = RectOf(name);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_GT(r.w, 0);
        EXPECT_GT(r.h, 0);
        EXPECT_LE(r.x + r.w, atlas->width);
        EXPECT_LE(r.y + r.h, atlas->height);
        const auto border = (*table)["sprites"][name]["border"].get<std::vector<int>>();
        ASSERT_EQ(border.size(), 4u);
        EXPECT_LE(border[0] + border[2], r.w) << "left and right slices wider than the sprite";
        EXPECT_LE(border[1] + border[3], r.h) << "bottom and top slices taller than the sprite";
    }
}

TEST_F(AtlasTest, SpritesDoNotOverlapAndEachIsPainted) {
    const auto& names = TheManifest().Names("sprite");
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Rect a = RectOf(names[i]);
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            const Rect b = RectOf(names[j]);
            const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << names[i] << " overlaps " << names[j];
        }
        // Touch controls are see-through by design, but nothing may be blank.
        bool visible = false;
        for (int y = a.y; y < a.y + a.h && !visible; ++y)
            for (int x = a.x; x < a.x + a.w && !visible; ++x)
                visible = atlas->Alpha(x, y) >= 64;
        EXPECT_TRUE(visible) << names[i] << " is blank";
    }
}

// Locked characters are shown as black silhouettes of their portraits: no two may look alike.
TEST_F(AtlasTest, PortraitSilhouettesDifferFromEachOther) {
    const std::vector<std::string> keys = {"Rhino",     "Flamingo", "Cat", "Croc",   "Dog",
                                           "GuineaPig", "Baboon",   "Pig", "Parrot", "Dragon"};
    std::vector<std::vector<bool>> masks;
    for (const std::string& key : keys)
        masks.push_back(Mask(RectOf("Character" + key)));
    for (std::size_t i = 0; i < keys.size(); ++i)
        for (std::size_t j = i + 1; j < keys.size(); ++j) {
            ASSERT_EQ(masks[i].size(), masks[j].size());
            std::size_t both = 0, either = 0;
            for (std::size_t p = 0; p < masks[i].size(); ++p) {
                both += masks[i][p] && masks[j][p];
                either += masks[i][p] || masks[j][p];
            }
            EXPECT_LT(static_cast<double>(both) / static_cast<double>(either), 0.85)
                << keys[i] << " and " << keys[j];
        }
}

TEST_F(AtlasTest, TrackCardsAreOpaqueLandscapes) {
    for (const char* track :
         {"CityTrack1", "BeachTrack1", "ForestTrack1", "SnowTrack1", "DesertTrack1", "VolcanoTrack1"}) {
        SCOPED_TRACE(track);
        const Rect r = RectOf(std::string(track) + "Card");
        EXPECT_EQ(r.w, 2 * r.h);
        for (int y = r.y; y < r.y + r.h; y += 7)
            for (int x = r.x; x < r.x + r.w; x += 7)
                ASSERT_EQ(atlas->Alpha(x, y), 255);
    }
}

// A sprite stretched far past its size (the full-screen fade and dims from "White") is filtered at its edge
// with the texel beside it: every sprite's edge must carry on into its gutter, not fade into clear.
TEST_F(AtlasTest, EachSpritesEdgeCarriesOnPastIt) {
    for (const std::string& name : TheManifest().Names("sprite")) {
        const Rect r = RectOf(name);
        for (int x = r.x; x < r.x + r.w; ++x) {
            ASSERT_EQ(atlas->Alpha(x, r.y - 1), atlas->Alpha(x, r.y)) << name << " above";
            ASSERT_EQ(atlas->Alpha(x, r.y + r.h), atlas->Alpha(x, r.y + r.h - 1)) << name << " below";
        }
        for (int y = r.y; y < r.y + r.h; ++y) {
            ASSERT_EQ(atlas->Alpha(r.x - 1, y), atlas->Alpha(r.x, y)) << name << " left";
            ASSERT_EQ(atlas->Alpha(r.x + r.w, y), atlas->Alpha(r.x + r.w - 1, y)) << name << " right";
        }
    }
}

TEST(Fonts, TheInterfaceFontIsTheBoldFaceTheAtlasWasDrawnWith) {
    for (const std::string& name : TheManifest().Names("font"))
        EXPECT_EQ(ReadFileBytes(Generated("BundleAssets/Shared/Fonts/" + name + ".ttf")),
                  ReadFileBytes(WK_MEDIA_FONT));
}

} // namespace
} // namespace media::testing
