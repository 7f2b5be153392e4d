// Colour tags for log lines.
#include "game/core/ColorExtensions.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Checks that colours built from 0-255 channels come out as the six-digit hex text that the log's
// colour tags carry.
TEST(ColorExtensions, TagColoursAsHex) {
    engine::Color any = engine::Color::black();
    EXPECT_EQ(ColorExtensions::ToHex(ColorExtensions::RGB(any, 252, 189, 90)), "#FCBD5A");
    EXPECT_EQ(ColorExtensions::ToHex(ColorExtensions::RGB(any, 0, 156, 255)), "#009CFF");
}

TEST(ColorExtensions, ChannelsAbove255CountAs255AndTheColourArgumentIsIgnored) {
    engine::Color c = ColorExtensions::RGB(engine::Color(0.1f, 0.2f, 0.3f, 0.4f), 300, 255, 1000);
    EXPECT_EQ(c, engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(ColorExtensions::ToHex(c), "#FFFFFF");
}

TEST(ColorExtensions, HexClampsChannels) {
    // Half of 255 is 127.5 and comes out as 80 hex (128), so channels are rounded, not truncated;
    // alpha is left out.
    EXPECT_EQ(ColorExtensions::ToHex(engine::Color(-0.5f, 2.0f, 0.5f, 0.0f)), "#00FF80");
}

} // namespace
} // namespace game
