// One lap on the city track from the start to the player's result, with the computer driving player one.
#include "RaceFlowSupport.h"

namespace game::testing {
namespace {

TEST_F(RaceFlowTest, TheAutopilotFinishesALapAndTheResultIsKept) {
    GameData::raceLaps = 1;
    const float record = (*GameData::trackRecords)["CityTrack1"]->f();
    KartPlayer::autopilot = true;
    LevelScript* level = EnterRace();
    ASSERT_NE(level, nullptr);
    level->levelState = LevelScript::COUNTDOWN;
    Frames(1);
    level->StartRace();
    KartController* player = TrackData::kartList.back()->controller.get();
    // Two minutes at most for one lap.
    for (int frame = 0; frame < 6000 && level->levelState != LevelScript::FINISHED; ++frame)
        Frames(1);
    ASSERT_EQ(level->levelState, LevelScript::FINISHED);
    EXPECT_TRUE(player->isFinished);
    EXPECT_EQ(player->laps, 2);
    EXPECT_TRUE(GameData::playerData[0].playerControllerIsFinished);
    const float time = GameData::playerData[0].playerControllerRaceTime;
    EXPECT_GT(time, 10.0f);
    // One time everywhere: the finish list, the player data the result and the record read, the stage time.
    float listed = -1.0f;
    for (const auto& [key, kart] : GameData::finishList)
        if (kart.get() == player) listed = key;
    EXPECT_FLOAT_EQ(listed, player->raceTime);
    EXPECT_FLOAT_EQ(time, player->raceTime);
    EXPECT_FLOAT_EQ(GameData::rallyStageTime, player->raceTime);
    // A one-lap race keeps no record; the place counts.
    EXPECT_FLOAT_EQ((*GameData::trackRecords)["CityTrack1"]->f(), record);
    EXPECT_EQ((*GameData::trackFinishPositions)["CityTrack1"]->i(), player->racePosition);
    EXPECT_TRUE(Logged(player->racePosition < 4 ? "Finished RallyStage!" : "Failed RallyStage!"));
}

} // namespace
} // namespace game::testing
