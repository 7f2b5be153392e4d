// List conversions to vectors, colours and copies, and the race-time text.
#include "game/core/GenericFunctionsScript.h"

#include "game/core/ConfigError.h"
#include "game/core/TextLoader.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace game {
namespace {

namespace gfs = GenericFunctionsScript;

// The list under "v" of a one-line text, so the conversions see what the reader makes.
EntryList ListFrom(const std::string& aValue) {
    Dictionary tree;
    TextLoader::LoadText("v " + aValue, tree);
    // The list is returned by value and holds shared pointers, so its nodes outlive the local
    // tree.
    return tree["v"]->l();
}

TEST(GenericFunctionsScript, VectorsReadFloatElements) {
    // Elements beyond the third are ignored, here the 9.0.
    engine::Vector3 v = gfs::VectorFromList(ListFrom("[1.5, -2.0, 0.25, 9.0]"));
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.y, -2.0f);
    EXPECT_EQ(v.z, 0.25f);
    engine::Vector2 w = gfs::Vector2FromList(ListFrom("[3.0, 4.5]"));
    EXPECT_EQ(w.x, 3.0f);
    EXPECT_EQ(w.y, 4.5f);
}

TEST(GenericFunctionsScript, VectorsDoNotConvertIntsAndNeedEnoughElements) {
    try {
        // The reader makes INT nodes of numbers without a decimal point, and the float accessor
        // refuses them; its message comes through unchanged.
        gfs::VectorFromList(ListFrom("[1, 2, 3]"));
        ADD_FAILURE() << "ints were taken for floats";
    } catch (const ConfigError& error) {
        EXPECT_STREQ(error.what(), "Got uninitialized float");
    }
    // A list that is too short ends in ConfigError as well, so callers have one exception type to
    // catch.
    EXPECT_THROW(gfs::VectorFromList(ListFrom("[1.0, 2.0]")), ConfigError);
    EXPECT_THROW(gfs::Vector2FromList(ListFrom("[]")), ConfigError);
}

TEST(GenericFunctionsScript, ColourFromFloatsWithAndWithoutAlpha) {
    engine::Color opaque = gfs::ColorFromList(ListFrom("[0.5, 0.25, 1.0]"));
    EXPECT_EQ(opaque.r, 0.5f);
    EXPECT_EQ(opaque.g, 0.25f);
    EXPECT_EQ(opaque.b, 1.0f);
    EXPECT_EQ(opaque.a, 1.0f);
    EXPECT_EQ(gfs::ColorFromList(ListFrom("[0.5, 0.25, 1.0, 0.75]")).a, 0.75f);
}

TEST(GenericFunctionsScript, ColourFromBytesScalesByTheFloatNearestOneOver255) {
    // A first element of kind INT selects the byte form: 51 becomes about 0.2. The comparisons are
    // exact, so dividing by 255 instead of multiplying by this float could differ in the last bit
    // and fail.
    engine::Color c = gfs::ColorFromList(ListFrom("[255, 0, 51, 102]"));
    EXPECT_EQ(c.r, 255.0f * 0.003921568859368563f);
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_EQ(c.b, 51.0f * 0.003921568859368563f);
    EXPECT_EQ(c.a, 102.0f * 0.003921568859368563f);
    // Without a fourth element alpha is 1.0 in the byte form too.
    EXPECT_EQ(gfs::ColorFromList(ListFrom("[1, 2, 3]")).a, 1.0f);
}

TEST(GenericFunctionsScript, ColourKindIsDecidedByTheFirstElement) {
    // The first element fixes the kind for the whole list: after 1.0 the INT 2 fails, and after 1
    // the FLOAT 0.5 fails. Two elements are too few in either form.
    EXPECT_THROW(gfs::ColorFromList(ListFrom("[1.0, 2, 3]")), ConfigError);
    EXPECT_THROW(gfs::ColorFromList(ListFrom("[1, 0.5, 3]")), ConfigError);
    EXPECT_THROW(gfs::ColorFromList(ListFrom("[1, 2]")), ConfigError);
}

TEST(GenericFunctionsScript, CopyListCopiesNodesAndSharesContainers) {
    auto inner = std::make_shared<EntryList>();
    EntryList source{std::make_shared<DicEntry>(5), std::make_shared<DicEntry>(inner)};

    EntryList copy = gfs::CopyList(source);
    ASSERT_EQ(copy.size(), 2u);
    // The nodes are new objects, so writing 6 to the copy leaves 5 in the source; a nested list is
    // still shared, and the push below shows up in inner.
    EXPECT_NE(copy[0], source[0]);
    copy[0]->i(6);
    EXPECT_EQ(source[0]->i(), 5);
    copy[1]->l().push_back(std::make_shared<DicEntry>(1));
    EXPECT_EQ(inner->size(), 1u);
}

// A race time in seconds and its expected text. Hundredths are cut, not rounded, so 59.999 stays
// 0:59.99 and never turns into a full minute. Negative times show as zero, and from 600 seconds on
// the text stays at 9:59 without hundredths.
struct TimeCase {
    float time;
    const char* text;
};

// The fraction is taken in float arithmetic: 599.99 and 120.07 lie just below their decimals.
const TimeCase kTimeCases[] = {
    {0.0f, "0:00.00"},    {9.05f, "0:09.05"},   {61.0f, "1:01.00"}, {75.5f, "1:15.50"},
    {599.5f, "9:59.50"},  {599.99f, "9:59.98"}, {600.0f, "9:59"},   {1234.5f, "9:59"},
    {59.999f, "0:59.99"}, {120.07f, "2:00.06"}, {-3.5f, "0:00.00"},
};

TEST(GenericFunctionsScript, RaceTimeText) {
    for (const auto& c : kTimeCases)
        EXPECT_EQ(gfs::ConvertTimeToStringMSS(c.time), c.text) << c.time;
}

} // namespace
} // namespace game
