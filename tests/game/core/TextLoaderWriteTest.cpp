// Configuration writer: the example write-back, number formats, key lists and the writer's failures.
#include "game/core/ConfigError.h"
#include "game/core/TextLoader.h"
#include "tests/game/core/LogCapture.h"
#include "tests/game/core/TreeDescription.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using test::Describe;

// Builds small trees in memory, writes them with TextLoader::SaveText and compares the exact text,
// including the CRLF after each entry. WriteOne stores a node under the key v and names that key
// for saving, so the expected output starts with "v ". Several tests read the text back to show
// that the kinds of values survive. The later tests deal with which keys are written: a list
// passed in, the tree's own SaveList, or neither.
std::string WriteOne(std::shared_ptr<DicEntry> aNode) {
    Dictionary tree;
    tree.Set("v", std::move(aNode));
    return TextLoader::SaveText(tree, {"v"});
}

// Wraps the nodes in the shared pointer that a list entry takes; an empty argument gives an empty
// list.
std::shared_ptr<EntryList> ListOf(std::vector<std::shared_ptr<DicEntry>> aNodes) {
    return std::make_shared<EntryList>(std::move(aNodes));
}

TEST(TextLoaderWrite, ExampleWritesBackOnFiveLinesAndReadsBackEqual) {
    Dictionary tree;
    TextLoader::LoadText(
        "Stars 12\nSFX true\nUnlockedCharacters [Rhino, Croc]\nTrackRecords [#CityTrack1:75.5]\n"
        "// comment line\nMisc_Begin\n    MusicVolume 0.5\n    MusicPauseVolume 0.2\nMisc_End\n",
        tree);
    std::string text =
        TextLoader::SaveText(tree, {"Stars", "SFX", "UnlockedCharacters", "TrackRecords", "Misc"});
    // The comment is gone and the set comes back as a bracketed dictionary on one line, since the
    // writer does not restore the _Begin and _End form.
    EXPECT_EQ(text, "Stars 12\r\n"
                    "SFX true\r\n"
                    "UnlockedCharacters [Rhino,Croc]\r\n"
                    "TrackRecords [#CityTrack1:75.5]\r\n"
                    "Misc [#MusicVolume:0.5,#MusicPauseVolume:0.2]\r\n");

    // Equal descriptions show that the set form and the bracket form load into the same tree.
    Dictionary reread;
    TextLoader::LoadText(text, reread);
    EXPECT_EQ(Describe(reread), Describe(tree));
}

struct FloatCase {
    float value;
    const char* text;
};

// Whole numbers get ".0", because a bare 3 would be read back as an int. 1234567 fits in seven
// digits and stays plain, while 12345678 needs eight and is rounded to 1.234568E+07. On the small
// side, 0.00001 is still plain and 0.000001 switches to an exponent. An exponent alone is enough
// to mark a float, so 1E+20 needs no point.
const FloatCase kFloatCases[] = {
    {3.0f, "3.0"},
    {0.0f, "0.0"},
    {-0.0f, "-0.0"},
    {1234567.0f, "1234567.0"},
    {0.1f, "0.1"},
    {75.5f, "75.5"},
    {-2.5f, "-2.5"},
    {1.0f / 3.0f, "0.3333333"},
    {123456.7f, "123456.7"},
    {0.00001f, "0.00001"},
    {0.000001f, "1E-06"},
    {1e-7f, "1E-07"},
    {-1.5e-7f, "-1.5E-07"},
    {12345678.0f, "1.234568E+07"},
    {9999999.0f, "9999999.0"},
    {1e20f, "1E+20"},
    {std::numeric_limits<float>::max(), "3.402823E+38"},
    {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
};

TEST(TextLoaderWrite, FloatsHaveSevenSignificantDigitsAndAlwaysReadBackAsFloats) {
    for (const auto& c : kFloatCases) {
        SCOPED_TRACE(c.text);
        std::string text = WriteOne(std::make_shared<DicEntry>(c.value));
        EXPECT_EQ(text, std::string("v ") + c.text + "\r\n");

        Dictionary reread;
        TextLoader::LoadText(text, reread);
        // Only the kind is compared, because seven digits do not always restore the same float:
        // 0.3333333 reads back slightly below the stored third.
        ASSERT_EQ(reread["v"]->type, EntryType::FLOAT);
    }
}

// These words do not keep their kind: the reader takes NaN as a string.
TEST(TextLoaderWrite, NonFiniteFloatsAreWrittenAsWords) {
    EXPECT_EQ(WriteOne(std::make_shared<DicEntry>(std::numeric_limits<float>::quiet_NaN())), "v NaN\r\n");
    EXPECT_EQ(WriteOne(std::make_shared<DicEntry>(-std::numeric_limits<float>::infinity())),
              "v -Infinity\r\n");
}

TEST(TextLoaderWrite, BaseValuesAndContainers) {
    EXPECT_EQ(WriteOne(std::make_shared<DicEntry>(-42)), "v -42\r\n");
    EXPECT_EQ(WriteOne(std::make_shared<DicEntry>(false)), "v false\r\n");
    EXPECT_EQ(WriteOne(std::make_shared<DicEntry>("Audio/Music/Menu_MSC")), "v Audio/Music/Menu_MSC\r\n");
    EXPECT_EQ(WriteOne(std::make_shared<DicEntry>(ListOf({}))), "v []\r\n");

    auto inner = std::make_shared<Dictionary>();
    inner->Set("d", std::make_shared<DicEntry>("x"));
    auto outer = std::make_shared<Dictionary>();
    outer->Set("a", std::make_shared<DicEntry>(1));
    // 2 and 2.5f choose different DicEntry constructors, so the list mixes an int and a float.
    outer->Set("b", std::make_shared<DicEntry>(
                        ListOf({std::make_shared<DicEntry>(2), std::make_shared<DicEntry>(2.5f)})));
    outer->Set("c", std::make_shared<DicEntry>(inner));
    EXPECT_EQ(WriteOne(std::make_shared<DicEntry>(outer)), "v [#a:1,#b:[2,2.5],#c:[#d:x]]\r\n");
}

TEST(TextLoaderWrite, EmptyDictionaryFailsAtAnyDepth) {
    auto outer = std::make_shared<Dictionary>();
    outer->Set("empty", std::make_shared<DicEntry>(std::make_shared<Dictionary>()));
    // The first dictionary is empty itself; the second has an entry whose value is empty, so the
    // failure must also come from the nested level.
    for (const auto& dictionary : {std::make_shared<Dictionary>(), outer}) {
        try {
            WriteOne(std::make_shared<DicEntry>(dictionary));
            // Records the failure without leaving the test, so the nested case still runs.
            ADD_FAILURE() << "empty dictionary was written";
        } catch (const ConfigError& error) {
            EXPECT_STREQ(error.what(),
                         "Attempted to write an empty dictionary, this is currently not possible.");
        }
    }
}

TEST(TextLoaderWrite, OwnSaveListNamesTheKeysInItsOrder) {
    Dictionary tree;
    TextLoader::LoadText("Stars 3\nVersionNumber 7\nMusic true\nSaveList [Music, Stars]", tree);
    // The order comes from SaveList, not from the tree, where Stars is first. VersionNumber is not
    // listed and is left out, as is SaveList itself.
    EXPECT_EQ(TextLoader::SaveText(tree), "Music true\r\nStars 3\r\n");
}

TEST(TextLoaderWrite, WithoutSaveListFails) {
    Dictionary tree;
    tree.Set("Stars", std::make_shared<DicEntry>(3));
    try {
        TextLoader::SaveText(tree);
        ADD_FAILURE() << "written without a save list";
    } catch (const ConfigError& error) {
        EXPECT_STREQ(error.what(), "TextLoader::saveText, no save list was given or found");
    }

    // A SaveList holding a string instead of a list is refused too, even though it names an
    // existing key.
    tree.Set("SaveList", std::make_shared<DicEntry>("Stars"));
    EXPECT_THROW(TextLoader::SaveText(tree), ConfigError);
}

TEST(TextLoaderWrite, MissingKeyIsLoggedAndSkipped) {
    // Must exist before SaveText runs, since it turns on game logging and collects the lines; its
    // destructor undoes both.
    test::LogCapture log;
    Dictionary tree;
    tree.Set("Stars", std::make_shared<DicEntry>(3));
    tree.Set("SFX", std::make_shared<DicEntry>(true));

    // Medals is not in the tree; the keys on either side of it are still written.
    EXPECT_EQ(TextLoader::SaveText(tree, {"Stars", "Medals", "SFX"}), "Stars 3\r\nSFX true\r\n");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error);
    EXPECT_EQ(
        log.lines[0].message,
        "TextLoader::saveText, property Medals was not found in given dictionary! Saving of this property is "
        "skipped.");
}

// A second call returns the same single line, so no text is carried over from the first. An empty
// key list is valid and gives an empty text.
TEST(TextLoaderWrite, EachWriteStartsAfresh) {
    Dictionary tree;
    tree.Set("a", std::make_shared<DicEntry>(1));
    EXPECT_EQ(TextLoader::SaveText(tree, {"a"}), "a 1\r\n");
    EXPECT_EQ(TextLoader::SaveText(tree, {"a"}), "a 1\r\n");
    EXPECT_EQ(TextLoader::SaveText(tree, {}), "");
}

} // namespace
} // namespace game
