// Every track can be driven by a person at the keyboard: a key driver with a player's steering laps each one
// at full throttle, drifting where it needs to, and stays on the road but for moments. The report line gives
// its laps against the computer drivers', which also set what the shipped record asks of a player.
#include "KartTestSupport.h"
#include "KeyDriver.h"
#include "game/items/ItemRules.h"
#include "game/items/PickupItem.h"

#include <algorithm>
#include <cstdio>

namespace game::testing {
namespace {

struct LapLog {
    std::vector<float> laps;
    float offRoad = 0.0f;        // seconds on a slow surface
    float longestOffRoad = 0.0f; // the longest of those stretches
    Vector3 longestOffRoadAt;
    int resets = 0;
    float Best() const { return laps.empty() ? -1.0f : *std::min_element(laps.begin(), laps.end()); }
};

class Drivability : public KartTest, public ::testing::WithParamInterface<std::string> {
protected:
    Drivability() : input(runtime.EnsureSubsystem<engine::InputSystem>()) {
        GameScenes::Register(runtime.sceneManager(), {ReadAsset("Globals.txt"), ReadAsset("SharedData.txt")});
        GameData::trackRecords = Data::GetGlobals()["TrackRecords"]->_d;
    }
    ~Drivability() override { input.ReleaseAll(); }

    // The track as a race builds it, without crates (an item would throw the driver off its line), and the
    // race started.
    LevelScript* StartRace(const std::string& aTrack) {
        Data::track = aTrack;
        auto* flow = GameObject::Create("LevelScript")->AddComponent<LevelScript>();
        for (int frame = 0; frame < 20 && !flow->levelLoaded; ++frame)
            Frames(1);
        if (!flow->levelLoaded || TrackData::kartList.size() != 8u) return nullptr;
        for (GameObject* object : ItemRules::ActiveSceneObjects())
            if (object->GetComponent<PickupItem>()) engine::Object::Destroy(object);
        flow->levelState = LevelScript::COUNTDOWN;
        flow->StartRace();
        return flow;
    }

    // Three laps of the player's kart driven by keys; the computer drivers race as ever.
    LapLog DriveRace(bool aDrifts, RaceWatch* aWatch = nullptr) {
        KartScript& player = *TrackData::kartList.back();
        KeyDriver driver(input, player, aDrifts);
        RaceWatch watch;
        LapLog log;
        float offRoad = 0.0f;
        bool onGrass = false, excursionCounts = true;
        for (int frame = 0; frame < 200 * 50 && !player.controller->isFinished; ++frame) {
            driver.Drive();
            Frames(1);
            watch.Observe(0.02f);
            // A spin on oil leaves the road by the hazard's doing, not the bend's: an excursion counts when
            // it starts with the driver in control.
            const KartController& controller = *player.controller;
            const bool inControl = (controller.controllerState == ControllerState::RACING ||
                                    controller.controllerState == ControllerState::HITTURBOPAD) &&
                                   player.kartState == KartState::DEFAULT;
            const bool wasOnGrass = onGrass;
            onGrass = controller.pDrivingOffTrack;
            if (onGrass && !wasOnGrass) excursionCounts = inControl;
            const bool off = onGrass && excursionCounts;
            offRoad = off ? offRoad + 0.02f : 0.0f;
            if (off) log.offRoad += 0.02f;
            if (offRoad > log.longestOffRoad) {
                log.longestOffRoad = offRoad;
                log.longestOffRoadAt = player.transform()->position();
            }
        }
        driver.ReleaseAll();
        log.laps = watch.karts.back().lapTimes;
        log.resets = static_cast<int>(watch.karts.back().resetsFrom.size());
        if (aWatch) *aWatch = watch;
        return log;
    }

    engine::InputSystem& input;
};

TEST_P(Drivability, AKeyboardDriverLapsAtFullThrottleAndStaysOnTheRoad) {
    ASSERT_NE(StartRace(GetParam()), nullptr);
    RaceWatch watch;
    const LapLog log = DriveRace(true, &watch);
    std::vector<float> computerLaps;
    for (std::size_t i = 0; i + 1 < watch.karts.size(); ++i)
        computerLaps.insert(computerLaps.end(), watch.karts[i].lapTimes.begin(),
                            watch.karts[i].lapTimes.end());
    std::sort(computerLaps.begin(), computerLaps.end());
    std::printf("%-14s keys: laps", GetParam().c_str());
    for (float lap : log.laps)
        std::printf(" %.2f", lap);
    std::printf(" off road %.1f s (longest %.2f s at %.0f %.0f)  computer laps best %.2f median %.2f\n",
                log.offRoad, log.longestOffRoad, log.longestOffRoadAt.x, log.longestOffRoadAt.z,
                computerLaps.empty() ? -1.0f : computerLaps.front(),
                computerLaps.empty() ? -1.0f : computerLaps[computerLaps.size() / 2]);
    ASSERT_EQ(log.laps.size(), 3u) << "three laps driven";
    EXPECT_EQ(log.resets, 0);
    EXPECT_LE(log.longestOffRoad, 1.6f)
        << "off the road for long near (" << log.longestOffRoadAt.x << ", " << log.longestOffRoadAt.z << ")";
    float raced = 0.0f;
    for (float lap : log.laps)
        raced += lap;
    EXPECT_LE(log.offRoad, 0.05f * raced) << "off the road for more than a moment now and then";
    // The shipped record takes three laps near the computer's best to beat, not an ordinary race.
    const float record = (*GameData::trackRecords)[GetParam()]->f();
    ASSERT_FALSE(computerLaps.empty());
    EXPECT_LT(record, 3.0f * computerLaps[computerLaps.size() / 2]) << "every ordinary race would beat it";
    EXPECT_GT(record, 3.0f * computerLaps.front()) << "faster than three of the computer's best laps";
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, Drivability,
                         ::testing::ValuesIn(GameScenes::TrackNames(ReadAsset("SharedData.txt"))));

} // namespace
} // namespace game::testing
