// One lap on the city track from the start to the player's result, with the computer driving player one.
#include "RaceFlowSupport.h"

namespace game::testing {
namespace {

TEST_F(RaceFlowTest, TheAutopilotFinishesALapAndTheResultIsKept) {
    GameData::raceLaps = 1;
    GameData::timeToBeat = 1000.0f;
    KartPlayer::autopilot = true;
    LevelScript* level = EnterRace();
    ASSERT_NE(level, nullptr);
    level->levelState = LevelScript::COUNTDOWN;
    Frames(1);
    level->StartRace();
    KartController* player = TrackData::kartList.back()->controller;
    // Two minutes at most for one lap.
    for (int frame = 0; frame < 6000 && level->levelState != LevelScript::FINISHED; ++frame)
        Frames(1);
    ASSERT_EQ(level->levelState, LevelScript::FINISHED);
    EXPECT_TRUE(player->isFinished);
    EXPECT_EQ(player->laps, 2);
    EXPECT_TRUE(GameData::playerData[0].playerControllerIsFinished);
    const float time = GameData::playerData[0].playerControllerRaceTime;
    EXPECT_GT(time, 10.0f);
    // The finish list holds the player under its race time; the record and the place were stored.
    bool listed = false;
    for (const auto& [key, kart] : GameData::finishList)
        listed = listed || kart.get() == player;
    EXPECT_TRUE(listed);
    // The record is the time the player data showed when the result was reported, a frame before the last.
    EXPECT_NEAR((*GameData::trackRecords)["CityTrack1"]->f(), time, 0.021f);
    EXPECT_EQ((*GameData::trackFinishPositions)["CityTrack1"]->i(), player->racePosition);
    EXPECT_TRUE(Logged(player->racePosition < 4 ? "Finished RallyStage!" : "Failed RallyStage!"));
}

} // namespace
} // namespace game::testing
