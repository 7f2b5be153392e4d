// The three levels on the computer drivers: each moves the catch-up bands and the steering limit, worked
// out by hand from the catch-up rule (top-speed bonus = -clamp(0.4 x distance ahead, most behind, most
// ahead) - max(least cut, cut a place x place), or the close bonus less the cut near the player).
#include "KartTestSupport.h"
#include "game/race/DifficultyTuning.h"

namespace game::testing {
namespace {

constexpr float kLength = 128.0f;

TEST_F(KartTest, EachLevelMovesTheCatchUpBandsAroundThePlayer) {
    TrackData::trackLength = kLength;
    GameData::playerData[0].playerControllerTrackProgression = 0.5f;
    GameData::playerData[0].playerControllerLaps = 1;
    struct Case {
        const char* name;
        float ahead; // world units ahead of the player
        int place;
        float easy, normal, hard; // top-speed bonus
    };
    const Case cases[] = {
        {"50 behind in fifth", -50, 5, 6 - 10, 20 - 10, 20 - 10},
        {"100 behind in fifth", -100, 5, 6 - 10, 25 - 10, 28 - 10},
        {"close behind in second", -9, 2, 0 - 6, 10 - 4, 13 - 4},
        {"20 ahead in first", 20, 1, -8 - 6, -8 - 4, -8 - 3},
        {"50 ahead in first", 50, 1, -20 - 6, -10 - 4, -8 - 3},
    };
    auto* driver = GameObject::Create("Driver")->AddComponent<KartAI>();
    for (const Case& c : cases)
        for (const auto& [level, bonus] :
             {std::pair{Difficulty::Easy, c.easy}, std::pair{Difficulty::Normal, c.normal},
              std::pair{Difficulty::Hard, c.hard}}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::string(Difficulties::NameOf(level)));
            driver->tuning = DifficultyTuning::Of(level);
            driver->laps = 1;
            driver->trackProgression = 0.5f + c.ahead / kLength;
            driver->racePosition = c.place;
            driver->CalculateSpeed();
            EXPECT_NEAR(driver->pRubberbandHandicap, bonus, 1e-4f);
        }
}

// A level and the most a computer driver of it turns the wheel.
class SteeringByLevel : public RingTest, public ::testing::WithParamInterface<std::pair<Difficulty, float>> {
protected:
    ~SteeringByLevel() override { TrackManager::kartTuning = {}; }
};

TEST_P(SteeringByLevel, ComputersTurnTheWheelUpToTheirLevelsLimitRoundTheRing) {
    const auto [level, mostSteering] = GetParam();
    TrackManager::kartTuning = DifficultyTuning::Of(level);
    BuildRace(LevelScript::RACE);
    float most = 0.0f;
    for (int frame = 0; frame < 150; ++frame) {
        Frames(1);
        for (const auto& kart : TrackData::kartList)
            if (kart->controller->isAIController)
                most = std::max(most, std::abs(kart->controller->inputHorAxis));
    }
    EXPECT_LE(most, mostSteering + 1e-4f);
    EXPECT_GT(most, mostSteering * 0.5f) << "the ring's bend asks for a good part of the wheel";
}

INSTANTIATE_TEST_SUITE_P(Levels, SteeringByLevel,
                         ::testing::Values(std::pair{Difficulty::Easy, 2.4f},
                                           std::pair{Difficulty::Normal, 3.0f},
                                           std::pair{Difficulty::Hard, 3.3f}),
                         [](const auto& aLevel) {
                             return std::string(Difficulties::NameOf(aLevel.param.first));
                         });

} // namespace
} // namespace game::testing
