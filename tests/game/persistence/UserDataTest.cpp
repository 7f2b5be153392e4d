// Saved progress: first start, version changes, missing keys, damaged saves and stable saves.
#include "game/persistence/UserData.h"

#include "../support/GameTestSupport.h"
#include "game/core/DicEntry.h"
#include "game/core/GameData.h"

namespace game::testing {
namespace {

class UserDataTest : public GameTest {
protected:
    UserDataTest() { Data::Init(ReadAsset("Globals.txt"), ReadAsset("SharedData.txt")); }
    static std::string Stored() { return engine::PlayerPrefs::GetString("Save"); }
};

TEST_F(UserDataTest, FirstStartResetsAndStoresTheWholeState) {
    UserData::Load();
    EXPECT_TRUE(Logged("Loading: failed."));
    std::string stored = Stored();
    for (const std::string& key : Data::saveList)
        EXPECT_NE(stored.find(key + " "), std::string::npos) << key;
}

TEST_F(UserDataTest, ProgressSurvivesARestart) {
    GameData::stars = 5;
    GameData::unlockedTracks.push_back("SnowTrack1");
    Data::kartPlayerOne = "Parrot";
    UserData::Save();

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
    old.replace(old.find("VersionNumber " + Data::versionNumber), 14 + Data::versionNumber.size(),
                "VersionNumber 0.9.a");
    engine::PlayerPrefs::SetString("Save", old);
    GameData::stars = 1;
    UserData::Load();
    EXPECT_TRUE(
        Logged("Loading: Version number did not match. Should be " + Data::versionNumber + " but is 0.9.a"));
    EXPECT_EQ(GameData::stars, 1);
    EXPECT_NE(Stored().find("Stars 1\r\n"), std::string::npos);
}

TEST_F(UserDataTest, AMissingKeyResetsAfterTakingTheKeysBeforeIt) {
    UserData::Save();
    std::string text = Stored();
    // A custom record before the cut survives; everything from "TrackRecords" on is gone.
    text.replace(text.find("#CityTrack1:150.0"), 17, "#CityTrack1:99.5");
    text = text.substr(0, text.find("TrackFinishPositions"));
    engine::PlayerPrefs::SetString("Save", text);
    UserData::Load();
    EXPECT_TRUE(Logged("Loading: Property TrackFinishPositions not found in loaded text"));
    EXPECT_FLOAT_EQ(Data::GetGlobals()["TrackRecords"]->d()["CityTrack1"]->f(), 99.5f);
    EXPECT_NE(Stored().find("TrackFinishPositions"), std::string::npos);
}

TEST_F(UserDataTest, ASaveTheReaderRejectsIsResetNotFatal) {
    engine::PlayerPrefs::SetString("Save", "VersionNumber 1.0.0\r\nStars [#\r\n");
    EXPECT_NO_THROW(UserData::Load());
    EXPECT_TRUE(Logged("Loading: the saved text could not be read"));
    EXPECT_NE(Stored().find("Stars 0\r\n"), std::string::npos);
}

TEST_F(UserDataTest, SavingTwiceWithoutChangesWritesTheSameText) {
    UserData::Save();
    std::string first = Stored();
    UserData::Save();
    EXPECT_EQ(Stored(), first);
}

} // namespace
} // namespace game::testing
