// Saved progress: first start, version changes, missing keys, damaged saves and stable saves.
#include "game/persistence/UserData.h"

#include "../support/GameTestSupport.h"
#include "game/core/DicEntry.h"
#include "game/core/GameData.h"

#include <algorithm>
#include <fstream>
#include <limits>

namespace game::testing {
namespace {

// Checks that progress written by UserData::Save comes back through UserData::Load, and what Load
// does when the stored text is absent, of another version, cut short or damaged. The progress is
// one text under the preference key Save, with a line for each entry, which tests edit as a string
// before loading it. A restart is imitated by calling Data::Init again, which puts the defaults
// back in memory, so a value that differs from its default afterwards must have come from the
// save. After a failed or partial load the store is rewritten, and several tests read it again to
// confirm that.
class UserDataTest : public GameTest {
protected:
    UserDataTest() { Data::Init(ReadAsset("Globals.txt"), ReadAsset("SharedData.txt")); }
    static std::string Stored() { return engine::PlayerPrefs::GetString("Save"); }
};

TEST_F(UserDataTest, FirstStartResetsAndStoresTheWholeState) {
    UserData::Load();
    EXPECT_TRUE(Logged("Loading: failed."));
    std::string stored = Stored();
    // The space after the key demands an entry with a value, not just a mention of the name.
    for (const std::string& key : Data::saveList)
        EXPECT_NE(stored.find(key + " "), std::string::npos) << key;
}

TEST_F(UserDataTest, ProgressSurvivesARestart) {
    GameData::stars = 5;
    GameData::unlockedTracks.push_back("SnowTrack1");
    Data::kartPlayerOne = "Parrot";
    UserData::Save();

    // Overwritten in memory so that the 5 can come from nowhere but the save.
    GameData::stars = 0;
    Data::Init(ReadAsset("Globals.txt"), ReadAsset("SharedData.txt")); // a new run reads the texts again
    UserData::Load();
    EXPECT_EQ(GameData::stars, 5);
    EXPECT_EQ(GameData::unlockedTracks.back(), "SnowTrack1");
    EXPECT_EQ(Data::kartPlayerOne, "Parrot");
}

TEST_F(UserDataTest, AnotherVersionIsReplacedByTheCurrentState) {
    GameData::stars = 9;
    UserData::Save();
    std::string old = Stored();
    // 14 is the length of "VersionNumber " with its space; adding the length of the version
    // replaces the whole value and leaves the line ending alone.
    old.replace(old.find("VersionNumber " + Data::versionNumber), 14 + Data::versionNumber.size(),
                "VersionNumber 0.9.a");
    engine::PlayerPrefs::SetString("Save", old);
    GameData::stars = 1;
    UserData::Load();
    EXPECT_TRUE(
        Logged("Loading: Version number did not match. Should be " + Data::versionNumber + " but is 0.9.a"));
    // The state in memory wins over both the old save's 9 and the default of 0.
    EXPECT_EQ(GameData::stars, 1);
    // The line ending is part of the search so that a value such as 10 does not match.
    EXPECT_NE(Stored().find("Stars 1\r\n"), std::string::npos);
}

TEST_F(UserDataTest, AMissingKeyResetsAfterTakingTheKeysBeforeIt) {
    GameData::stars = 42;
    GameData::unlockedCharacters.push_back("Parrot");
    UserData::Save();
    std::string text = Stored();
    // A custom record before the cut survives; everything from "TrackRecords" on is gone.
    text.replace(text.find("#CityTrack1:99.0"), 16, "#CityTrack1:99.5");
    // The cut falls at the start of the TrackFinishPositions line, so the records line with 99.5
    // before it stays whole.
    text = text.substr(0, text.find("TrackFinishPositions"));
    engine::PlayerPrefs::SetString("Save", text);
    // Brings the record in memory back to 99.0, so reading 99.5 later proves that the entry was
    // taken from the cut save.
    Data::Init(ReadAsset("Globals.txt"), ReadAsset("SharedData.txt")); // a new run
    UserData::Load();
    EXPECT_TRUE(Logged("Loading: Property TrackFinishPositions not found in loaded text"));
    EXPECT_FLOAT_EQ(Data::GetGlobals()["TrackRecords"]->d()["CityTrack1"]->f(), 99.5f);
    EXPECT_NE(Stored().find("TrackFinishPositions"), std::string::npos);
    // Typed entries before the cut keep their loaded values too, in the fields and in the rewritten save.
    EXPECT_EQ(GameData::stars, 42);
    EXPECT_EQ(GameData::unlockedCharacters.back(), "Parrot");
    EXPECT_NE(Stored().find("Stars 42\r\n"), std::string::npos);
}

TEST_F(UserDataTest, ASaveTheReaderRejectsIsResetNotFatal) {
    engine::PlayerPrefs::SetString("Save", "VersionNumber 1.0.0\r\nStars [#\r\n");
    // The bracket opened after Stars is not closed, so the text cannot be parsed; Load has to
    // handle that itself and fall back to the defaults.
    EXPECT_NO_THROW(UserData::Load());
    EXPECT_TRUE(Logged("Loading: the saved text could not be read"));
    EXPECT_NE(Stored().find("Stars 0\r\n"), std::string::npos);
}

// A save with progress worth keeping: 42 stars, a record and an unlocked character.
class DamagedSaveTest : public UserDataTest {
protected:
    DamagedSaveTest() {
        GameData::stars = 42;
        GameData::unlockedCharacters.push_back("Parrot");
        UserData::Save();
        good = Stored();
        // 99.5 differs from the default 99.0, which lets a test tell a loaded record from a reset
        // one. The text replaced is 16 characters long, from the # to the last digit.
        good.replace(good.find("#CityTrack1:99.0"), 16, "#CityTrack1:99.5");
        Restart();
    }
    // A new run: the texts are read again and the stored preferences come from the file.
    void Restart() {
        engine::PlayerPrefs::SetDataDirectory(saveFolder);
        Data::Init(ReadAsset("Globals.txt"), ReadAsset("SharedData.txt"));
    }
    // The good save with the line of aKey replaced.
    std::string WithLine(const std::string& aKey, const std::string& aLine) const {
        // The leading line feed ties the match to the start of a line, and + 1 steps over it. The
        // key must be present and not on the first line: otherwise npos + 1 wraps to 0 and the
        // first line is replaced.
        std::string text = good;
        const std::size_t start = text.find("\n" + aKey + " ") + 1;
        // The end lies past the line ending, so aLine has to bring its own.
        const std::size_t end = text.find("\r\n", start) + 2;
        return text.replace(start, end - start, aLine);
    }
    void Store(const std::string& aText) {
        // Stored before the restart, so that the text goes through the file as it would between
        // two runs.
        engine::PlayerPrefs::SetString("Save", aText);
        Restart();
    }
    float Record(const std::string& aTrack) const {
        return Data::GetGlobals()["TrackRecords"]->d()[aTrack]->f();
    }
    bool DamagedCopyHolds(int aNumber, const std::string& aText) const {
        // Binary mode keeps the carriage returns, which the lines compared here contain. A copy
        // that does not exist reads as an empty text, so the search fails instead of throwing.
        std::ifstream copy(saveFolder / ("prefs.damaged." + std::to_string(aNumber)), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(copy), {}).find(aText) != std::string::npos;
    }

    std::string good;
};

TEST_F(DamagedSaveTest, AWrongValueKeepsItsDefaultAndTheRestLoads) {
    struct Case {
        std::string key;
        std::string line;
        int stars;    // expected after loading
        float record; // CityTrack1's record after loading
    };
    // The text stops right before BeachTrack1's value and tail goes on after it, so a case can
    // damage that one record and leave its neighbours intact.
    const std::string records = "TrackRecords [#CityTrack1:99.5, #BeachTrack1:";
    const std::string tail =
        ", #ForestTrack1:85.0, #SnowTrack1:89.0, #DesertTrack1:93.0, #VolcanoTrack1:85.0]\r\n";
    // Damage is confined to the smallest part that can be reset. A bad Stars line costs the stars
    // alone, giving 0 and 99.5; a records line of the wrong shape costs all records, giving 42 and
    // 99.0; one bad record leaves CityTrack1 at 99.5. Even 75 without a decimal point is reported,
    // and 99999999999 is beyond a 32-bit integer.
    const Case cases[] = {
        {"SFX", "SFX 1234\r\n", 42, 99.5f},
        {"Stars", "Stars many\r\n", 0, 99.5f},
        {"Stars", "Stars 4.5\r\n", 0, 99.5f},
        {"Stars", "Stars 99999999999\r\n", 0, 99.5f},
        {"Stars", "Stars -3\r\n", 0, 99.5f},
        {"Stars", "Stars [#a:1]\r\n", 0, 99.5f},
        {"TrackRecords", "TrackRecords fast\r\n", 42, 99.0f},
        {"TrackRecords", "TrackRecords [1,2,3]\r\n", 42, 99.0f},
        {"TrackRecords", records + "75" + tail, 42, 99.5f},
        {"TrackRecords", records + "nan" + tail, 42, 99.5f},
        {"TrackRecords", records + "-5.0" + tail, 42, 99.5f},
        {"TrackRecords", records + "[1]" + tail, 42, 99.5f},
        {"TrackFinishPositions", "TrackFinishPositions [#CityTrack1:0]\r\n", 42, 99.5f},
        {"UnlockedCharacters", "UnlockedCharacters [Rhino, Zebra, 7]\r\n", 42, 99.5f},
        {"UnlockedTracks", "UnlockedTracks [#CityTrack1:1]\r\n", 42, 99.5f},
        {"KartPlayerOne", "KartPlayerOne Zebra\r\n", 42, 99.5f},
        {"MedalProgression", "MedalProgression [#Medal1:0, #\r\n", 42, 99.5f}, // a line the reader rejects
        {"Music", "Music\r\n", 42, 99.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Removes the copies of the previous case, so that the number of the damaged file starts
        // at 1 again. It has to come before Store, which writes into this folder.
        std::filesystem::remove_all(saveFolder);
        const std::string damaged = WithLine(c.key, c.line);
        Store(damaged);
        // Drops earlier messages, so the checks below see just what Load says.
        lines.clear();
        ASSERT_NO_THROW(UserData::Load());
        // Every typed field can be read, as the next start would.
        ASSERT_NO_THROW(Data::CopyFromGlobalsToData());
        EXPECT_EQ(GameData::stars, c.stars);
        EXPECT_FLOAT_EQ(Record("CityTrack1"), c.record);
        // Also fails for NaN, since any ordered comparison with NaN is false, and for the -5.0 of
        // one case.
        EXPECT_GT(Record("BeachTrack1"), 0.0f);
        EXPECT_NE(
            std::find(GameData::unlockedCharacters.begin(), GameData::unlockedCharacters.end(), "Rhino"),
            GameData::unlockedCharacters.end());
        // The bracket is left open in the search because the message may go on after the key.
        EXPECT_TRUE(Logged("the saved progress is damaged (" + c.key)) << (lines.empty() ? "" : lines.back());
        EXPECT_TRUE(Logged("the damaged file is kept as " + (saveFolder / "prefs.damaged.1").string()));
        EXPECT_TRUE(DamagedCopyHolds(1, c.line));

        // The rewritten save is sound: the next start loads it without a word and makes no second copy.
        Restart();
        lines.clear();
        UserData::Load();
        // The last line is read just when the check fails, and then at least one line exists.
        EXPECT_FALSE(Logged("damaged")) << lines.back();
        EXPECT_EQ(GameData::stars, c.stars);
        EXPECT_FALSE(std::filesystem::exists(saveFolder / "prefs.damaged.2"));
    }
}

TEST_F(DamagedSaveTest, ACutOffTextKeepsEveryCompleteEntry) {
    // The carriage return is still there, and this much is accepted as a complete last entry.
    Store(good.substr(0, good.size() - 1)); // the last line's line feed is gone
    UserData::Load();
    EXPECT_FALSE(Logged("damaged"));
    EXPECT_EQ(GameData::stars, 42);

    // Twenty characters from the key reach as far as "TrackRecords [#CityT", in the middle of the
    // first record's name. No record is complete, so CityTrack1 falls back to 99.0, while the
    // stars and characters stored earlier survive.
    Store(good.substr(0, good.find("TrackRecords") + 20)); // cut inside the records
    UserData::Load();
    EXPECT_EQ(GameData::stars, 42);
    EXPECT_EQ(GameData::unlockedCharacters.back(), "Parrot");
    EXPECT_FLOAT_EQ(Record("CityTrack1"), 99.0f);
    EXPECT_TRUE(Logged("the saved progress is damaged"));
}

TEST_F(DamagedSaveTest, ANonFiniteNumberIsNeverWritten) {
    Store(good);
    UserData::Load();
    // Set directly in the globals, past the checks made on loading, so that Save is the one to
    // catch them.
    Data::GetGlobals()["TrackRecords"]->d()["BeachTrack1"]->f(std::numeric_limits<float>::quiet_NaN());
    Data::GetGlobals()["TrackRecords"]->d()["ForestTrack1"]->f(std::numeric_limits<float>::infinity());
    lines.clear();
    UserData::Save();
    const std::string stored = Stored();
    // The search covers the whole text, so a saved name containing one of these letter groups
    // would fail as well.
    for (const char* word : {"nan", "NaN", "inf", "Inf"})
        EXPECT_EQ(stored.find(word), std::string::npos) << word;
    EXPECT_TRUE(Logged("TrackRecords BeachTrack1 is not a finite number"));
    Restart();
    UserData::Load();
    EXPECT_FALSE(Logged("damaged"));
    // The finite record beside the two bad ones is saved unchanged; the bad ones come back as
    // ordinary numbers.
    EXPECT_FLOAT_EQ(Record("CityTrack1"), 99.5f);
    EXPECT_FLOAT_EQ(Record("BeachTrack1"), 80.0f);
    EXPECT_FLOAT_EQ(Record("ForestTrack1"), 85.0f);
}

// The computer drivers' level is kept beside the progress, so a save written before it was a setting loads
// unharmed; a stored name that is no level is said and leaves the level as it was.
TEST_F(DamagedSaveTest, TheDifficultyIsKeptBesideTheSaveAndANameThatIsNoLevelIsSaid) {
    struct Case {
        const char* stored; // nothing: a save from before the setting
        const char* loaded;
        bool said;
    };
    // Case does not matter on reading, so easy becomes Easy without a message. An absent key is
    // silent too, whereas an unknown name such as Insane is reported.
    const Case cases[] = {{"Hard", "Hard", false},
                          {"easy", "Easy", false},
                          {nullptr, "Normal", false},
                          {"Insane", "Normal", true},
                          {"", "Normal", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        // Store replaces just the progress text, so without this the level of the case before
        // would still be there for the case that stores none.
        engine::PlayerPrefs::DeleteKey("Difficulty");
        if (c.stored) engine::PlayerPrefs::SetString("Difficulty", c.stored);
        Store(good);
        // The level in memory is what a rejected name leaves in place, and the previous case may
        // have changed it.
        GameData::difficulty = "Normal";
        lines.clear();
        UserData::Load();
        EXPECT_EQ(GameData::difficulty, c.loaded);
        // The level has to agree in both places, the typed field and the globals.
        EXPECT_EQ(Data::GetGlobals()["Difficulty"]->s(), c.loaded);
        EXPECT_EQ(Logged("is not Easy, Normal or Hard; the computer drivers race at Normal"), c.said);
        EXPECT_FALSE(Logged("the saved progress is damaged")) << "the progress itself is sound";
    }
    GameData::difficulty = "Hard";
    UserData::Save();
    // Changed after saving, so Hard can come back just through the stored preference.
    GameData::difficulty = "Normal";
    Restart();
    UserData::Load();
    EXPECT_EQ(GameData::difficulty, "Hard") << "saved with the progress";
    // The field is static and outlives this test, so it is put back for those that follow.
    GameData::difficulty = "Normal";
}

TEST_F(UserDataTest, SavingTwiceWithoutChangesWritesTheSameText) {
    UserData::Save();
    std::string first = Stored();
    // Equal texts mean that entry order and number format are stable and that saving leaves
    // nothing behind that alters the next save.
    UserData::Save();
    EXPECT_EQ(Stored(), first);
}

} // namespace
} // namespace game::testing
