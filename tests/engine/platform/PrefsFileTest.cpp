// The prefs file reads back exactly what was written and rejects anything incomplete or malformed.
#include "engine/platform/PrefsFile.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace engine {
namespace {

PrefsTable Awkward() {
    return {
        {"Save", std::string("VersionNumber 1.0.3\r\nSFX true\r\n")},
        {"", std::string()},
        {"key with spaces\nand a line break", std::string("end 0\n")},
        {"Header", std::string("WildkartPrefs 1\ns 3 3\nabcdef\n")},
        {"Binary", std::string("\x01\x7f\xff\xfe", 4)},
        {"Language", std::string("English (US) Lumo")},
        {"Min", std::numeric_limits<int>::min()},
        {"Max", std::numeric_limits<int>::max()},
        {"Tenth", 0.1f},
        {"NegativeZero", -0.0f},
        {"Tiny", std::numeric_limits<float>::denorm_min()},
    };
}

TEST(PrefsFileTest, ReadsBackWhatItWrote) {
    const PrefsTable written = Awkward();
    const auto read = PrefsFile::Read(PrefsFile::Write(written));
    ASSERT_TRUE(read.table) << read.problem;
    EXPECT_EQ(*read.table, written);
    EXPECT_TRUE(std::signbit(std::get<float>(read.table->at("NegativeZero"))));
}

TEST(PrefsFileTest, EmptyTableRoundTrips) {
    EXPECT_EQ(PrefsFile::Write({}), "WildkartPrefs 1\nend 0\n");
    const auto read = PrefsFile::Read("WildkartPrefs 1\nend 0\n");
    ASSERT_TRUE(read.table);
    EXPECT_TRUE(read.table->empty());
}

TEST(PrefsFileTest, EveryCutOffFileIsRejected) {
    const std::string text = PrefsFile::Write(Awkward());
    for (std::size_t length = 0; length < text.size(); ++length)
        EXPECT_FALSE(PrefsFile::Read(std::string_view(text).substr(0, length)).table) << "cut at " << length;
}

TEST(PrefsFileTest, RejectsMalformedFiles) {
    const char* const cases[] = {
        "",
        "WildkartPrefs 2\nend 0\n",                      // a newer format
        "WildkartPrefs 1\nend 0\nextra",                 // bytes after the end
        "WildkartPrefs 1\nend 1\n",                      // count disagrees
        "WildkartPrefs 1\nend 00\n",                     // count with a leading zero
        "WildkartPrefs 1\nx 1 1\nab\nend 1\n",           // unknown tag
        "WildkartPrefs 1\ni 1 3\na12x\nend 1\n",         // not a number
        "WildkartPrefs 1\ni 1 2\na+5\nend 1\n",          // sign not allowed
        "WildkartPrefs 1\ni 1 10\na9999999999\nend 1\n", // beyond 32 bits
        "WildkartPrefs 1\nf 1 0\na\nend 1\n",            // empty float
        "WildkartPrefs 1\ns 1 05\nabcdef\nend 1\n",      // length with a leading zero
        "WildkartPrefs 1\ns 1 -1\na\nend 1\n",           // negative length
        "WildkartPrefs 1\ns 1 99999999999999999999999\na\nend 1\n",
        "WildkartPrefs 1\ns 1 1\nab\ns 1 1\nab\nend 2\n", // the same key twice
        "WildkartPrefs 1\ns 1 1\nabX\nend 1\n",           // entry not closed by a line break
    };
    for (const char* text : cases) {
        const auto read = PrefsFile::Read(text);
        EXPECT_FALSE(read.table) << text;
        EXPECT_FALSE(read.problem.empty()) << text;
    }
}

} // namespace
} // namespace engine
