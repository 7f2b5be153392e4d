// Reading the configuration through the typed lookup: defaults, one message per bad key, the load-time check.
#include "game/core/ConfigTree.h"

#include "../support/GameTestSupport.h"
#include "LogCapture.h"
#include "game/audio/GlobalAudio.h"
#include "game/core/TextLoader.h"

#include <algorithm>

namespace game::testing {
namespace {

// Feeds configuration texts to Data::Init or straight to a ConfigTree while a LogCapture collects
// the log, then compares the values read with the error lines written. The record of keys already
// reported is shared by all trees, so the fixture clears it before and after each test; otherwise
// a key reported in one test could stay silent in the next. Broken inputs are the game's real
// shared data with one spot edited, so exactly one error is expected from each.
class ConfigTreeTest : public GameTest {
protected:
    ConfigTreeTest() { ConfigTree::ForgetReports(); }
    ~ConfigTreeTest() override { ConfigTree::ForgetReports(); }

    // Matches the text anywhere in an error line, so it takes a bare key or a longer piece of the
    // message; lines of other levels are not counted.
    static std::size_t ErrorsNaming(const test::LogCapture& aLog, const std::string& aKey) {
        return static_cast<std::size_t>(
            std::count_if(aLog.lines.begin(), aLog.lines.end(), [&](const auto& line) {
                return line.level == engine::LogLevel::Error && line.message.find(aKey) != std::string::npos;
            }));
    }
    static std::size_t Errors(const test::LogCapture& aLog) { return ErrorsNaming(aLog, ""); }

    // Edits the first occurrence only. If the text is not found the test is marked failed and the
    // data comes back unedited, because replace() at npos would throw.
    static std::string SharedWith(const std::string& aFrom, const std::string& aTo) {
        std::string text = ReadAsset("SharedData.txt");
        const auto at = text.find(aFrom);
        EXPECT_NE(at, std::string::npos) << aFrom;
        return at == std::string::npos ? text : text.replace(at, aFrom.size(), aTo);
    }
};

TEST_F(ConfigTreeTest, TheGamesSharedDataHasEveryKeyTheGameReads) {
    test::LogCapture log;
    Data::Init(ReadAsset("Globals.txt"), ReadAsset("SharedData.txt"));
    EXPECT_EQ(Errors(log), 0u);
    EXPECT_FLOAT_EQ(GlobalAudio::ConfiguredMusicVolume(), 0.5f);
}

// The race music's volume as a word instead of a number: one line at load names the key and the file, and
// the game keeps playing at its own volume however often it reads the key.
TEST_F(ConfigTreeTest, AMistypedKeyIsReportedOnceByKeyAndFileAndReadsAsTheDefault) {
    test::LogCapture log;
    Data::Init(ReadAsset("Globals.txt"), SharedWith("MusicVolume 0.5", "MusicVolume loud"));
    EXPECT_FLOAT_EQ(GlobalAudio::ConfiguredMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(GlobalAudio::ConfiguredMusicVolume(), 0.5f);
    ASSERT_EQ(Errors(log), 1u);
    EXPECT_EQ(
        log.lines.back().message,
        "SharedData.txt: \"Misc/MusicVolume\" holds a STRING where the game expects a FLOAT; it uses its "
        "default");
}

TEST_F(ConfigTreeTest, AMissingKeyIsReportedAtLoad) {
    test::LogCapture log;
    Data::Init(ReadAsset("Globals.txt"), SharedWith("#Name:BeachTrack1Name, ", ""));
    // The total and the named count together show that the missing name causes this one report and
    // no follow-on errors.
    EXPECT_EQ(Errors(log), 1u);
    EXPECT_EQ(ErrorsNaming(log, "SharedData.txt: \"Tracks/BeachTrack1/Name\" is missing"), 1u);
}

TEST_F(ConfigTreeTest, LookupsTakeTheValueOfTheirKindOrTheDefault) {
    Dictionary root;
    TextLoader::LoadText("Misc_Begin\r\n    Volume 0.5\r\n    Count 3\r\n    On true\r\n    Title Kart\r\n"
                         "    Names [Rhino, 4, Cat]\r\nMisc_End\r\n",
                         root);
    const ConfigTree tree(root, "Test.txt");
    test::LogCapture log;
    EXPECT_FLOAT_EQ(tree.Float({"Misc", "Volume"}, 1.0f), 0.5f);
    EXPECT_EQ(tree.Int({"Misc", "Count"}, 0), 3);
    EXPECT_TRUE(tree.Bool({"Misc", "On"}, false));
    EXPECT_EQ(tree.String({"Misc", "Title"}, ""), "Kart");
    EXPECT_EQ(Errors(log), 0u);

    struct Case {
        float read;
        const char* key;
    };
    // The lookups run while the array is being filled, so their reports are in the log before the
    // loop starts. The default 1.0 differs from the stored 0.5, so a value read by mistake would
    // show. Volume/Left stops at Volume, a FLOAT that cannot be descended into, and the subtree
    // from At still reports the full path Misc/Gain.
    const Case wrong[] = {
        {tree.Float({"Misc", "Count"}, 1.0f), "\"Misc/Count\" holds an INT where the game expects a FLOAT"},
        {tree.Float({"Misc", "Loudness"}, 1.0f), "\"Misc/Loudness\" is missing"},
        {tree.Float({"Misc", "Volume", "Left"}, 1.0f),
         "\"Misc/Volume/Left\" holds a FLOAT where the game expects a DICT"},
        {tree.At({"Misc"}).Float({"Gain"}, 1.0f), "\"Misc/Gain\" is missing"},
    };
    for (const Case& c : wrong) {
        EXPECT_FLOAT_EQ(c.read, 1.0f) << c.key;
        EXPECT_EQ(ErrorsNaming(log, std::string("Test.txt: ") + c.key), 1u) << c.key;
    }

    // An element of the wrong kind is left out and the rest are kept; the report gives its index
    // counted from 0, so the 4 is Names[1].
    EXPECT_EQ(tree.Strings({"Misc", "Names"}), (std::vector<std::string>{"Rhino", "Cat"}));
    EXPECT_EQ(ErrorsNaming(log, "\"Misc/Names[1]\" holds an INT where the game expects a STRING"), 1u);
    // The optional lookups answer a missing key with null and log nothing, unlike the typed ones
    // above.
    EXPECT_EQ(tree.FindOptional({"Misc", "Absent"}, EntryType::FLOAT), nullptr);
    EXPECT_EQ(tree.AtOptional({"Misc", "Absent"}), nullptr);
    EXPECT_EQ(ErrorsNaming(log, "Absent"), 0u);
}

} // namespace
} // namespace game::testing
