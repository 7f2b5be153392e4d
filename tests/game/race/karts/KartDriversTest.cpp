// The drivers: the computer's catch-up and lanes, the player's result report, the split-screen catch-up
// and the autopilot.
#include "KartTestSupport.h"

namespace game::testing {
namespace {

// Track lengths and progressions that are exact in binary, so the band edges are met exactly.
constexpr float kLength = 128.0f;

// Drive is 3 when the driver is at least 10 behind or more than 5 ahead, else 1.5. The bonus is 10
// when close, otherwise -0.4 × the lead held between -10 and 25; twice the place then comes off,
// with first place counted as second. 50 behind in fifth: 20 - 10 = 10.
TEST_F(KartTest, TheCatchUpRuleSpeedsUpDriversFarFromTheLeadingPlayerAndHoldsBackThoseAhead) {
    TrackData::trackLength = kLength;
    GameData::playerData[0].playerControllerTrackProgression = 0.5f;
    GameData::playerData[0].playerControllerLaps = 1;
    struct Case {
        const char* name;
        float ahead; // world units ahead of the player
        int place;
        float drive, topSpeedBonus;
    };
    // The caps show at 200 units: 200 behind would give 80 and is held to 25, 200 ahead would give
    // -80 and is held to -10. The row at 200 ahead must stay last, because the check after the
    // loop relies on the bonus it leaves.
    const Case cases[] = {
        {"exactly 10 behind is far", -10, 5, 3, 4 - 10}, {"close behind", -9, 2, 1.5f, 10 - 4},
        {"5 ahead is close", 5, 8, 1.5f, 10 - 16},       {"5.1 ahead is far", 5.1f, 1, 3, -0.4f * 5.1f - 4},
        {"50 behind in fifth", -50, 5, 3, 20 - 10},      {"20 ahead in first", 20, 1, 3, -8 - 4},
        {"far behind is capped", -200, 3, 3, 25 - 6},    {"far ahead is capped", 200, 1, 3, -10 - 4},
    };
    auto* driver = GameObject::Create("Driver")->AddComponent<KartAI>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver->laps = 1;
        // Progression is a fraction of a lap, so a lead in world units is divided by the track
        // length: 10 behind is 0.5 - 10 / 128. Driver and player are on the same lap, so only this
        // fraction separates them.
        driver->trackProgression = 0.5f + c.ahead / kLength;
        driver->racePosition = c.place;
        driver->CalculateSpeed();
        EXPECT_FLOAT_EQ(driver->pAISpeed, c.drive);
        EXPECT_NEAR(driver->pRubberbandHandicap, c.topSpeedBonus, 1e-4f);
    }

    driver->controllerState = ControllerState::HITPUDDLE;
    driver->CalculateSpeed();
    EXPECT_FLOAT_EQ(driver->pAISpeed, 1.0f) << "no catch-up outside racing";
    // -14 is the -10 - 4 from the last row. Outside racing only the drive value is set, and the
    // bonus is not worked out again.
    EXPECT_NEAR(driver->pRubberbandHandicap, -14.0f, 1e-4f) << "the bonus stays as it was";
}

// The two players are put at different gaps so that the drive value tells which one is followed.
// Player two is level with the driver, which gives 1.5; player one is (0.75 - 0.25) × 128 = 64
// behind it, which counts as far and gives 3.
TEST_F(KartTest, OnASplitScreenTheComputerDriversFollowTheBetterPlacedPlayer) {
    GameData::splitScreen = true;
    TrackData::trackLength = kLength;
    auto& players = GameData::playerData;
    players[1] = {};
    players[1].playerControllerTrackProgression = 0.25f;
    players[1].playerControllerRacePosition = 3;
    players[2] = {};
    players[2].playerControllerTrackProgression = 0.75f;
    players[2].playerControllerRacePosition = 2;
    auto* driver = GameObject::Create("Driver")->AddComponent<KartAI>();
    driver->trackProgression = 0.75f;
    driver->racePosition = 1;
    driver->CalculateSpeed();
    EXPECT_FLOAT_EQ(driver->pAISpeed, 1.5f) << "level with player two";
    // Only the place changes, not the progression: the choice goes by race position, not by who is
    // nearer to the driver.
    players[1].playerControllerRacePosition = 1;
    driver->CalculateSpeed();
    EXPECT_FLOAT_EQ(driver->pAISpeed, 3.0f) << "64 ahead of player one";
}

TEST_F(KartTest, SplitScreenPlayersCatchUpOnlyWhenTrailingByMoreThanThirtyUnits) {
    GameData::splitScreen = true;
    TrackData::trackLength = kLength;
    struct Case {
        const char* name;
        int place, otherPlace;
        float ahead; // world units ahead of the other player
        float bonus;
    };
    // The bonus of 8 starts at exactly 30 behind. A leader gets none whatever the gap says, and a
    // player placed second but measured 25 ahead is held back by 8.
    const Case cases[] = {
        {"31 behind", 2, 1, -31, 8},  {"exactly 30 behind", 2, 1, -30, 8},
        {"29 behind", 2, 1, -29, 0},  {"12.5 behind", 2, 1, -12.5f, 0},
        {"the leader", 1, 2, -31, 0}, {"placed behind yet 25 ahead", 2, 1, 25, -8},
    };
    auto* player = GameObject::Create("Player")->AddComponent<KartPlayer>();
    // On a split screen the players use slots 1 and 2 of playerData, so the other player of this
    // one is slot 2. Slot 0 belongs to the single player.
    player->playerID = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData::playerData[2].playerControllerTrackProgression = 0.5f;
        GameData::playerData[2].playerControllerRacePosition = c.otherPlace;
        player->trackProgression = 0.5f + c.ahead / kLength;
        player->racePosition = c.place;
        // A value the rule never gives: the rows that expect 0 pass only if UpdateSpecific really
        // writes it.
        player->pRubberbandHandicap = 99.0f;
        player->UpdateSpecific();
        EXPECT_FLOAT_EQ(player->pRubberbandHandicap, c.bonus);
        // The same call also publishes the player's progress to its slot, which is where the
        // computer drivers and the other player read it.
        EXPECT_FLOAT_EQ(GameData::playerData[1].playerControllerTrackProgression, player->trackProgression);
    }

    GameData::splitScreen = false;
    player->playerID = 0;
    player->pRubberbandHandicap = 0.0f;
    player->racePosition = 8;
    player->UpdateSpecific();
    EXPECT_FLOAT_EQ(player->pRubberbandHandicap, 0.0f) << "no catch-up for a single player";
}

TEST_F(KartTest, AFinishedPlayerReportsVictoryInTheFirstThreePlacesAndDefeatBelowOnce) {
    struct Case {
        int place;
        const char* logged;
        bool firstPlace;
    };
    // Third and fourth place stand on either side of the line between victory and defeat. Third is
    // a victory too, but only first place enters the track in finishedFirstTracks.
    const Case cases[] = {{1, "Finished RallyStage!", true},
                          {3, "Finished RallyStage!", false},
                          {4, "Failed RallyStage!", false},
                          {8, "Failed RallyStage!", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        lines.clear();
        // The player data and the list of won tracks are global and would carry over from one row
        // to the next. The race flow is new for each row as well, since a finished one silences
        // the report.
        GameData::playerData = {};
        GameData::finishedFirstTracks.clear();
        LevelScript* flow = RaceFlow("TestPad", LevelScript::RACE);
        auto* player = GameObject::Create("Player")->AddComponent<KartPlayer>();
        player->isFinished = true;
        player->racePosition = c.place;
        player->UpdateSpecific();
        EXPECT_TRUE(Logged(c.logged));
        EXPECT_EQ(flow->levelState, LevelScript::FINISHED);
        EXPECT_TRUE(GameData::playerData[0].playerControllerIsFinished);
        EXPECT_EQ(GameData::finishedFirstTracks.size(), c.firstPlace ? 1u : 0u);
        // With the log emptied, a line found after the second call can only come from that call.
        lines.clear();
        player->UpdateSpecific();
        EXPECT_FALSE(Logged("RallyStage!")) << "reported once";
        engine::Object::Destroy(flow->gameObject());
        engine::Object::Destroy(player->gameObject());
        Frames(1);
    }
}

// Second place would report a victory if the race were still on. As it has ended, neither the log
// nor the player's finished flag is touched.
TEST_F(KartTest, ARaceAlreadyEndedIsNotReportedAgainByTheFinishedPlayer) {
    RaceFlow("TestPad", LevelScript::FINISHED);
    auto* player = GameObject::Create("Player")->AddComponent<KartPlayer>();
    player->isFinished = true;
    player->racePosition = 2;
    player->UpdateSpecific();
    EXPECT_FALSE(Logged("RallyStage!"));
    EXPECT_FALSE(GameData::playerData[0].playerControllerIsFinished);
}

TEST_F(KartTest, SplitScreenPlayersReportTheirOwnResultWithoutEndingTheRace) {
    GameData::splitScreen = true;
    LevelScript* flow = RaceFlow("TestPad", LevelScript::RACE);
    auto* player = GameObject::Create("Player")->AddComponent<KartPlayer>();
    player->playerID = 2;
    player->isFinished = true;
    player->racePosition = 5;
    player->UpdateSpecific();
    EXPECT_TRUE(Logged("Failed RallyStage!"));
    EXPECT_TRUE(GameData::playerData[2].playerControllerIsFinished);
    // The race goes on for the other player, so unlike in the single-player case the level state
    // cannot be what keeps the second call below quiet.
    EXPECT_EQ(flow->levelState, LevelScript::RACE);
    lines.clear();
    player->UpdateSpecific();
    EXPECT_FALSE(Logged("RallyStage!"));
}

// Adds nothing to RingTest but gives these tests a suite name of their own to be listed and
// filtered by.
class RingDrivers : public RingTest {};

TEST_F(RingDrivers, ComputerDriversChangeLanesOneStepAtATimeWithinTheRoad) {
    BuildRace(LevelScript::RACE);
    std::vector<KartController*> drivers;
    std::vector<float> lanes;
    for (const auto& kart : TrackData::kartList)
        if (kart->controller->isAIController) {
            // The two lists run in parallel: lanes[i] is the last lane seen of drivers[i]. The
            // players' karts are left out.
            drivers.push_back(kart->controller.get());
            lanes.push_back(kart->controller->pPathOffsetPercentage);
        }
    int changes = 0;
    for (int frame = 0; frame < 1500; ++frame) {
        Frames(1);
        for (std::size_t i = 0; i < drivers.size(); ++i) {
            const KartController& driver = *drivers[i];
            const float lane = driver.pPathOffsetPercentage;
            if (lane != lanes[i]) {
                ++changes;
                EXPECT_LE(std::abs(lane - lanes[i]), 0.25f + 1e-6f);
                // Read in the frame of the lane change, when the count of waypoints to pass before
                // the next change has just been drawn.
                EXPECT_GE(driver.pWaypointsToPass, 10);
                EXPECT_LE(driver.pWaypointsToPass, 14);
                lanes[i] = lane;
            }
            // Lanes are multiples of a quarter, so four times a lane is a whole number: 0.75 × 4 =
            // 3. Quarters are exact in binary, so the remainder is exactly 0.
            EXPECT_FLOAT_EQ(std::fmod(lane * 4.0f, 1.0f), 0.0f);
            const Vector3 target = driver.pTargetPosition;
            // The ring is centred on the origin, so the target's distance from there minus the
            // radius is how far it lies from the middle of the road, to either side.
            const float fromMiddle = std::abs(std::sqrt(target.x * target.x + target.z * target.z) - kRadius);
            EXPECT_LE(fromMiddle, kHalfWidth * 0.8f + 0.5f) << "lane points stay on the usable band";
        }
    }
    // The checks on step size and waypoint count run only when a lane changes; without this they
    // would pass for drivers that never move over.
    EXPECT_GT(changes, 10);
}

TEST_F(RingDrivers, TheAutopilotDrivesPlayerOneFromTheStart) {
    KartPlayer::autopilot = true;
    BuildRace(LevelScript::RACE);
    KartController* player = TrackData::kartList.back()->controller.get();
    // The kart must still count as a player's. No keys or axes are set in this test, so the laps
    // and the full throttle below can only come from the autopilot.
    ASSERT_FALSE(player->isAIController);
    Seconds(25.0f);
    EXPECT_GE(player->laps, 2);
    EXPECT_FLOAT_EQ(player->inputVerAxis, 1.0f);
}

} // namespace
} // namespace game::testing
