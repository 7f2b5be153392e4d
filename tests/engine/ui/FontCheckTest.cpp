// Damaged fonts are refused before the rasteriser reads them, and the sound font still bakes.
#include "engine/ui/FontCheck.h"

#include "engine/platform/Resources.h"
#include "engine/ui/UIFont.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace engine {
namespace {

std::vector<unsigned char> GameFont() {
    const auto path = Resources::ResolvePath("BundleAssets/Shared/Fonts/DejaVuSans-Bold.ttf");
    EXPECT_TRUE(path);
    std::ifstream in(path.value_or(""), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(FontCheckTest, TheGameFontIsSoundAndBakes) {
    const std::vector<unsigned char> bytes = GameFont();
    EXPECT_EQ(FontCheck::Problem(bytes), "");
    auto font = UIFont::FromBytes(bytes, "game font");
    ASSERT_TRUE(font);
    EXPECT_GT(font->GetFace(16).Measure(U"Wildkart"), 0.0f);
}

// A cut font once reached the rasteriser and crashed inside it; every cut is now refused.
TEST(FontCheckTest, ACutOrDamagedFontIsRefused) {
    const std::vector<unsigned char> whole = GameFont();
    for (double part : {0.0, 0.001, 0.1, 0.5, 0.9, 0.99, 0.9999}) {
        std::vector<unsigned char> cut(whole.begin(), whole.begin() + static_cast<long>(part * whole.size()));
        EXPECT_NE(FontCheck::Problem(cut), "") << part;
        EXPECT_FALSE(UIFont::FromBytes(cut, "cut font")) << part;
    }
    // A table directory entry that points past the end.
    std::vector<unsigned char> pointing = whole;
    pointing[12 + 8] = 0x7f;
    EXPECT_NE(FontCheck::Problem(pointing).find("lies outside the file"), std::string::npos);
}

} // namespace
} // namespace engine
