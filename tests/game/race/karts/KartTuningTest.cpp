// Karts built with the tuning a race set-up hands the track set-up, not only with the game's own numbers.
#include "game/race/KartTuning.h"

#include "KartTestSupport.h"
#include "game/race/RaceSetup.h"

namespace game::testing {
namespace {

class KartTuningRace : public RingTest {
protected:
    ~KartTuningRace() override { TrackManager::kartTuning = {}; }

    // The fastest any kart goes over some seconds of a race on the ring, every driver the computer.
    float FastestOfARace(const KartTuning& aTuning) {
        RaceSetup setup;
        setup.track = "TestRing";
        setup.autopilot = true;
        setup.tuning = aTuning;
        setup.Apply();
        BuildRace(LevelScript::RACE);
        float fastest = 0.0f;
        for (int frame = 0; frame < 300; ++frame) {
            Frames(1);
            for (const auto& kart : TrackData::kartList)
                fastest = std::max(fastest, kart->currentSpeed);
        }
        return fastest;
    }
};

TEST_F(KartTuningRace, TheGamesTopSpeedIsTheDefault) {
    EXPECT_FLOAT_EQ(KartTuning{}.driving.maxSpeed, 40.0f);
    EXPECT_GT(FastestOfARace({}), 30.0f);
}

TEST_F(KartTuningRace, ARaceSetUpWithAnotherTopSpeedBuildsEveryKartWithIt) {
    KartTuning slow;
    slow.driving.maxSpeed = 15.0f;
    slow.computer.closeBonus = 0.0f;
    const float fastest = FastestOfARace(slow);
    ASSERT_EQ(TrackData::kartList.size(), 8u);
    for (const auto& kart : TrackData::kartList) {
        EXPECT_FLOAT_EQ(kart->pMaxSpeed, 15.0f);
        EXPECT_FLOAT_EQ(kart->controller->tuning.computer.closeBonus, 0.0f);
    }
    EXPECT_GT(fastest, 5.0f);
    EXPECT_LT(fastest, 20.0f);
}

} // namespace
} // namespace game::testing
