// Whole races of computer drivers (player one on the autopilot): on the ring, and on every generated track.
#include "KartTestSupport.h"
#include "game/items/ItemRules.h"
#include "game/items/PickupItem.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace game::testing {
namespace {

// Runs the race until every kart has finished or the time is up.
RaceWatch RunRace(engine::Runtime& aRuntime, float aSeconds) {
    RaceWatch watch;
    for (int frame = 0; frame < static_cast<int>(aSeconds / 0.02f) && !watch.AllFinished(); ++frame) {
        aRuntime.Tick(0.02f);
        watch.Observe(0.02f);
    }
    return watch;
}

// One line per track for the log: lap times over every kart, and the spread of the finish.
void Report(const std::string& aTrack, const RaceWatch& aWatch) {
    std::vector<float> laps, finishes;
    int resets = 0;
    float longestStill = 0.0f;
    for (const auto& record : aWatch.karts) {
        laps.insert(laps.end(), record.lapTimes.begin(), record.lapTimes.end());
        if (record.finishTime >= 0.0f) finishes.push_back(record.finishTime);
        resets += static_cast<int>(record.resetsFrom.size());
        longestStill = std::max(longestStill, record.longestStill);
        std::printf("  %s: %-10s finish %6.1f s, laps", aTrack.c_str(),
                    record.kart->controller->controllerCharacter.c_str(), record.finishTime);
        for (float lap : record.lapTimes)
            std::printf(" %.1f", lap);
        std::printf(", longest still %.1f s\n", record.longestStill);
        for (const Vector3& from : record.resetsFrom)
            std::printf("  %s: %s reset from (%.0f, %.0f, %.0f)\n", aTrack.c_str(),
                        record.kart->controller->controllerCharacter.c_str(), from.x, from.y, from.z);
    }
    if (laps.empty() || finishes.empty()) return;
    const auto [fastest, slowest] = std::minmax_element(laps.begin(), laps.end());
    const auto [first, last] = std::minmax_element(finishes.begin(), finishes.end());
    std::printf("%-14s length %6.0f  laps %5.1f s mean, %5.1f..%5.1f  finish %6.1f..%6.1f s (spread %4.1f)  "
                "resets %d  longest still %.1f s\n",
                aTrack.c_str(), TrackData::trackLength,
                std::accumulate(laps.begin(), laps.end(), 0.0f) / static_cast<float>(laps.size()), *fastest,
                *slowest, *first, *last, *last - *first, resets, longestStill);
}

// Everything that keeps a race from being fair: karts that did not finish three laps in time, or stood
// still for three seconds or more.
std::vector<std::string> Problems(const RaceWatch& aWatch, float aMostSeconds) {
    std::vector<std::string> problems;
    if (aWatch.karts.size() != 8u) problems.push_back(std::to_string(aWatch.karts.size()) + " karts");
    for (const auto& record : aWatch.karts) {
        const std::string& kart = record.kart->controller->controllerCharacter;
        if (record.finishTime < 0.0f || record.lapTimes.size() != 3u)
            problems.push_back(kart + " did not finish three laps");
        else if (record.finishTime > aMostSeconds)
            problems.push_back(kart + " took " + std::to_string(record.finishTime) + " s");
        if (record.longestStill >= 3.0f) {
            const Vector3 at = record.longestStillAt;
            problems.push_back(kart + " stood still " + std::to_string(record.longestStill) + " s at (" +
                               std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
                               std::to_string(at.z) + ")");
        }
    }
    return problems;
}

class RingWholeRace : public RingTest {};

TEST_F(RingWholeRace, EightDriversFinishThreeLapsCloseTogether) {
    KartPlayer::autopilot = true;
    LevelScript* flow = BuildRace(LevelScript::COUNTDOWN);
    flow->StartRace();
    const RaceWatch watch = RunRace(runtime, 120.0f);
    Report("TestRing", watch);
    // About 377 units a lap: three laps at a sane 20 units a second take under a minute.
    for (const std::string& problem : Problems(watch, 60.0f))
        ADD_FAILURE() << problem;
    for (const auto& record : watch.karts)
        EXPECT_TRUE(record.resetsFrom.empty()) << "walls all round: nobody leaves the ring";
    EXPECT_EQ(GameData::finishList.size(), 8u);
    EXPECT_EQ(flow->levelState, LevelScript::FINISHED) << "the player's finish ended the race";
}

// The generated tracks through the race flow: the track scene is loaded and set up as in the game.
class GeneratedTrackRace : public KartTest, public ::testing::WithParamInterface<std::string> {
protected:
    GeneratedTrackRace() {
        GameScenes::Register(runtime.sceneManager(), {ReadAsset("Globals.txt"), ReadAsset("SharedData.txt")});
    }
};

TEST_P(GeneratedTrackRace, EightDriversFinishThreeLapsWithoutGettingStuck) {
    KartPlayer::autopilot = true;
    Data::track = GetParam();
    auto* flow = GameObject::Create("LevelScript")->AddComponent<LevelScript>();
    for (int frame = 0; frame < 20 && !flow->levelLoaded; ++frame)
        Frames(1);
    ASSERT_TRUE(flow->levelLoaded);
    ASSERT_EQ(TrackData::kartList.size(), 8u);
    // The race measures the track and the driving: without crates no item throws a kart off its line (the
    // items have their own statistics run).
    for (GameObject* object : ItemRules::ActiveSceneObjects())
        if (object->GetComponent<PickupItem>()) engine::Object::Destroy(object);
    flow->levelState = LevelScript::COUNTDOWN;
    flow->StartRace();
    const RaceWatch watch = RunRace(runtime, 600.0f);
    Report(GetParam(), watch);
    // Three laps at an average of 15 units a second at the very least.
    const std::vector<std::string> problems = Problems(watch, 3.0f * TrackData::trackLength / 15.0f);
    if (problems.empty()) return;
    std::string all;
    for (const std::string& problem : problems)
        all += "\n  " + problem;
    ADD_FAILURE() << all;
}

INSTANTIATE_TEST_SUITE_P(
    EveryTrack, GeneratedTrackRace,
    ::testing::ValuesIn(GameScenes::TrackNames(*GameScenes::SharedData({"", ReadAsset("SharedData.txt")}))));

} // namespace
} // namespace game::testing
