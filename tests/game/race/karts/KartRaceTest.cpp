// Laps, the finish, resets and the drivers on the ring track.
#include "KartTestSupport.h"

#include <algorithm>

namespace game::testing {
namespace {

class RingRace : public RingTest {
protected:
    // The race with only some of its karts left on the grid: the first computer drivers of the grid, and
    // player one (last) when asked for.
    std::vector<KartScript*> RaceOf(int aComputerDrivers, bool aPlayer, LevelScript::gameState aState) {
        BuildRace(aState);
        std::vector<KartScript*> kept;
        for (const auto& kart : TrackData::kartList) {
            const bool computer = kart->controller->isAIController;
            if ((computer && aComputerDrivers-- > 0) || (!computer && aPlayer))
                kept.push_back(kart.get());
            else
                engine::Object::Destroy(kart->gameObject());
        }
        Frames(1);
        return kept;
    }
    // Holds the karts at a progression for some frames, as if they drove there, side by side.
    void Visit(const std::vector<KartScript*>& aKarts, float aProgression, int aFrames = 2) {
        const Vector3 path = TrackData::PathPoint(aProgression);
        const Vector3 outwards = Vector3{path.x, 0, path.z}.normalized();
        for (int i = 0; i < aFrames; ++i) {
            for (std::size_t k = 0; k < aKarts.size(); ++k) {
                const float lane =
                    4.0f * static_cast<float>(k) - 2.0f * static_cast<float>(aKarts.size() - 1);
                aKarts[k]->rigidBody->setPosition(path + outwards * lane + Vector3{0, 0.3f, 0});
            }
            Frames(1);
        }
    }
};

TEST_F(RingRace, LapsCountOnlyAfterTheHalfWayBandAndAnNLapRaceEndsAtTheNPlusFirstCrossing) {
    KartScript* kart = RaceOf(1, false, LevelScript::COUNTDOWN).at(0);
    KartController& controller = *kart->controller;
    EXPECT_GT(controller.trackProgression, 0.9f) << "the grid stands behind the line";
    EXPECT_TRUE(controller.pBeenHalfWay);

    struct Step {
        float progression;
        int laps;
    };
    const Step steps[] = {
        {0.003f, 1},                                        // the first crossing starts lap 1
        {0.3f, 1},   {0.995f, 1}, {0.003f, 1},              // back over the line and on again: no lap
        {0.3f, 1},   {0.504f, 1}, {0.8f, 1},   {0.003f, 2}, // through the half-way band
        {0.504f, 2}, {0.003f, 3},                           // the final lap
        {0.2f, 3},   {0.8f, 3},   {0.003f, 3},              // past the band without touching it
    };
    for (const Step& step : steps) {
        Visit({kart}, step.progression);
        EXPECT_EQ(controller.laps, step.laps) << "at " << step.progression;
        EXPECT_FALSE(controller.isFinished);
    }
    Visit({kart}, 0.504f);
    Visit({kart}, 0.003f);
    EXPECT_EQ(controller.laps, 4);
    EXPECT_TRUE(controller.isFinished) << "three laps end at the fourth crossing";
    ASSERT_EQ(GameData::finishList.size(), 1u);
    EXPECT_EQ(GameData::finishList.begin()->second.get(), &controller);
    EXPECT_TRUE(Logged(controller.controllerName + " is Finished "));
}

TEST_F(RingRace, RaceTimeSumsTheLapTimesAndTiesInTheFinishListGetAHundredthMore) {
    GameData::raceLaps = 1;
    const std::vector<KartScript*> karts = RaceOf(2, false, LevelScript::RACE);
    const float startLap = karts[0]->controller->lapTime;
    Visit(karts, 0.98f, 10);
    Visit(karts, 0.003f, 1); // lap 1 begins
    EXPECT_FLOAT_EQ(karts[0]->controller->raceTime, startLap + 11 * 0.02f);
    EXPECT_FLOAT_EQ(karts[0]->controller->lapTime, 0.0f);
    Visit(karts, 0.3f, 20);
    Visit(karts, 0.504f, 5);
    Visit(karts, 0.9f, 20);
    Visit(karts, 0.003f, 1); // the second crossing ends the one-lap race, in the same frame for both
    const float raceTime = startLap + 57 * 0.02f;
    for (KartScript* kart : karts)
        EXPECT_TRUE(kart->controller->isFinished);
    ASSERT_EQ(GameData::finishList.size(), 2u);
    const auto first = GameData::finishList.begin();
    const auto second = std::next(first);
    EXPECT_NEAR(first->first, raceTime, 1e-4f);
    EXPECT_NEAR(second->first, raceTime + 0.01f, 1e-4f);
    EXPECT_NE(first->second.get(), second->second.get());
    EXPECT_FLOAT_EQ(second->second->raceTime, second->first) << "the later kart's time is moved on too";
}

TEST_F(RingRace, AFallenKartIsPutBackOnThePathAtOnce) {
    KartScript* kart = RaceOf(1, false, LevelScript::RACE).at(0);
    Frames(5);
    const Vector3 path = TrackData::PathPoint(kart->controller->trackProgression);
    kart->rigidBody->setPosition(path - Vector3{0, 29, 0});
    Frames(1);
    EXPECT_FALSE(Logged("Reset Vehicle, pfiew!")) << "29 below is not yet a fall";
    kart->rigidBody->setPosition(path - Vector3{0, 31, 0});
    kart->rigidBody->setVelocity({0, -20, 0});
    Frames(1);
    EXPECT_TRUE(Logged("Reset Vehicle, pfiew!"));
    EXPECT_NEAR(kart->rigidBody->position().y, path.y, 0.5f);
    EXPECT_LT(kart->rigidBody->velocity().magnitude(), 2.0f);
    EXPECT_FLOAT_EQ(kart->currentSpeed, 0.0f);
    // Facing along the path, a little ahead of where it stands.
    const Vector3 along =
        TrackData::PathPoint(kart->controller->trackProgression) - kart->transform()->position();
    EXPECT_LT(Vector3::Angle(kart->transform()->forward(), along), 5.0f);
}

TEST_F(RingRace, AKartLyingUpsideDownForASecondIsReset) {
    KartScript* kart = RaceOf(0, true, LevelScript::RACE).at(0);
    Frames(5);
    kart->transform()->setRotation(Quaternion::Euler(0, 0, 180));
    Seconds(0.9f);
    EXPECT_FALSE(Logged("Reset Vehicle, pfiew!"));
    EXPECT_LT(Vector3::Dot(kart->transform()->up(), Vector3::up()), 0.0f);
    Seconds(0.2f);
    EXPECT_TRUE(Logged("Reset Vehicle, pfiew!"));
    EXPECT_GT(Vector3::Dot(kart->transform()->up(), Vector3::up()), 0.99f);
}

TEST_F(RingRace, AKartHeldStillWhileGivingThrottleForTwoSecondsIsReset) {
    KartScript* kart = RaceOf(0, true, LevelScript::RACE).at(0);
    // A crate just ahead in the kart's lane, which is not the path's middle.
    const Vector3 ahead = kart->transform()->position() + kart->transform()->forward() * 2.5f;
    Wall("Crate", ahead + Vector3{0, 1, 0}, {3, 2, 1}, Yaw(*kart));
    Touch().SetAxis("Vertical", 1.0f);
    Seconds(0.6f); // up against the crate by now
    EXPECT_LT(kart->rigidBody->velocity().magnitude(), 2.0f);
    const float stuck = kart->controller->pGetStuckTime;
    EXPECT_GT(stuck, 0.1f);
    Seconds(1.9f - stuck);
    EXPECT_FALSE(Logged("Reset Vehicle, pfiew!"));
    Seconds(0.2f);
    EXPECT_TRUE(Logged("Reset Vehicle, pfiew!"));
    const Vector3 at = kart->rigidBody->position();
    EXPECT_NEAR(std::sqrt(at.x * at.x + at.z * at.z), kRadius, 0.5f) << "on the path";
    Seconds(1.0f);
    EXPECT_GT(kart->currentSpeed, 20.0f) << "and free to drive on";
}

} // namespace
} // namespace game::testing
