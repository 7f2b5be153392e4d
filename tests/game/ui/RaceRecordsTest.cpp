// Track records across races: every start, a retry included, races against the record as it stands; a slower
// time never replaces a faster one; only races of the standard length keep records; the time shown at the
// finish is the time stored; the banner of a defeat shows no cup.
#include "InterfaceTestSupport.h"
#include "game/core/GenericFunctionsScript.h"
#include "game/items/PickupsManager.h"

namespace game::testing {
namespace {

class RaceRecordsTest : public InterfaceTest {
protected:
    RaceRecordsTest() {
        StoreRecord(150.0f);
        GameData::setTrackRecords.clear();
    }

    static void StoreRecord(float aTime) {
        GameData::trackRecords->Set("CityTrack1", std::make_shared<DicEntry>(aTime));
    }
    static float Record() { return (*GameData::trackRecords)["CityTrack1"]->f(); }
    static std::string IntroTarget(const InterfaceScript& anInterface) {
        return Widgets::Text(anInterface.timeToBeat.get());
    }

    // Ends the race as the player's kart would report it, with this time and place.
    static void Finish(float aTime, int aPlace) {
        PlayerData& player = GameData::playerData[0];
        player.playerControllerRaceTime = aTime;
        player.playerControllerRacePosition = aPlace;
        player.playerControllerIsFinished = true;
        LevelScript* level = Scripts::levelScript.get();
        level->levelState = LevelScript::RACE;
        if (aPlace < 4)
            level->FinishRace(0);
        else
            level->FailRace(0);
    }

    // The Retry button of the results, through the fade, until the new race is built.
    InterfaceScript* Retry(InterfaceScript& anInterface) {
        anInterface.OnButton("RetryButton");
        for (int i = 0; i < 200 && Scripts::levelScript && Scripts::levelScript->levelLoaded; ++i)
            Frames(1);
        for (int i = 0; i < 40 && !(Scripts::levelScript && Scripts::levelScript->levelLoaded); ++i)
            Frames(1);
        Frames(2);
        return Scripts::interfaceScript.get();
    }
};

TEST_F(RaceRecordsTest, ARetryRacesAgainstTheRecordTheLastRaceSet) {
    InterfaceScript* interface = EnterRaceWithInterface();
    ASSERT_TRUE(interface);
    EXPECT_FLOAT_EQ(GameData::timeToBeat, 150.0f);
    EXPECT_EQ(IntroTarget(*interface), "2:30.00");
    Finish(36.378f, 1);
    EXPECT_FLOAT_EQ(Record(), 36.378f);

    interface = Retry(*interface);
    ASSERT_TRUE(interface && Scripts::levelScript && Scripts::levelScript->levelLoaded);
    EXPECT_FLOAT_EQ(GameData::timeToBeat, 36.378f) << "the retry reads the record the last race stored";
    EXPECT_EQ(IntroTarget(*interface), "0:36.37");
    Finish(37.484f, 7);
    EXPECT_FLOAT_EQ(Record(), 36.378f) << "a slower time never replaces a faster one";
    EXPECT_EQ(GameData::setTrackRecords, (std::vector<std::string>{"CityTrack1"}));
}

TEST_F(RaceRecordsTest, OnlyARaceOfTheStandardLengthKeepsARecord) {
    GameData::raceLaps = 1;
    InterfaceScript* interface = EnterRaceWithInterface();
    ASSERT_TRUE(interface);
    EXPECT_EQ(IntroTarget(*interface), "-:--.--") << "a short race has no target";
    Finish(12.5f, 1);
    EXPECT_FLOAT_EQ(Record(), 150.0f);
    EXPECT_TRUE(GameData::setTrackRecords.empty());
    EXPECT_EQ(engine::PlayerPrefs::GetString("Save").find("#CityTrack1:12.5"), std::string::npos);
}

TEST_F(RaceRecordsTest, TheStageTimeIsThePlayersTimeAndTheCheatsSetTheirStars) {
    InterfaceScript* interface = EnterRaceWithInterface();
    ASSERT_TRUE(interface);
    LevelScript* level = Scripts::levelScript.get();
    const struct {
        bool win;
        int stars;
        const char* log;
    } cases[] = {{true, 10, "Finished RallyStage! Rallystage Time: 1:23.45"},
                 {false, 7, "Failed RallyStage! Rallystage Time: 1:23.45"}};
    for (const auto& c : cases) {
        GameData::playerData[0].playerControllerRaceTime = 83.456f;
        level->levelState = LevelScript::RACE;
        PickupsManager::starsCollected = 0;
        if (c.win)
            level->CheatWin();
        else
            level->CheatLose();
        EXPECT_EQ(PickupsManager::starsCollected, c.stars);
        EXPECT_FLOAT_EQ(GameData::rallyStageTime, 83.456f);
        EXPECT_TRUE(Logged(c.log)) << c.log;
    }
}

// Second place wins silver on the finish banner; fourth shows the race-over banner without a cup.
TEST_F(RaceRecordsTest, TheEndBannerShowsTheCupOfAWinningPlaceOnly) {
    const struct {
        int place;
        const char* cup; // empty: no cup shown
    } cases[] = {{2, "CupSilverBig"}, {4, ""}, {8, ""}};
    for (const auto& c : cases) {
        InterfaceScript* interface = EnterRaceWithInterface();
        ASSERT_TRUE(interface && Scripts::interfacePanel);
        Finish(100.0f, c.place);
        const InterfacePanel::PlayerElements& element = Scripts::interfacePanel->playerElement[0];
        GameObject* banner = c.place < 4 ? element.finished.get() : element.raceOver.get();
        EXPECT_TRUE(Widgets::IsActive(banner)) << c.place;
        GameObject* cup = Widgets::Child(banner, "CupSprite");
        EXPECT_EQ(Widgets::IsActive(cup), *c.cup != '\0') << c.place;
        if (*c.cup) {
            EXPECT_EQ(Widgets::SpriteName(cup), c.cup);
        }
    }
}

} // namespace
} // namespace game::testing
