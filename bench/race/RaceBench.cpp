// What a race costs: one frame (one physics step) of a race of eight karts on the city track, a whole race
// of three laps as fast as it runs (its speed against real time), the memory it takes and the heap
// allocations a frame makes once the race runs.
#include "BenchGame.h"
#include "HeapCount.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/math/Random.h"
#include "engine/scene/Runtime.h"
#include "game/core/Data.h"
#include "game/core/GameData.h"
#include "game/core/Scripts.h"
#include "game/race/KartController.h"
#include "game/race/KartPlayer.h"
#include "game/race/KartScript.h"
#include "game/race/LevelScript.h"
#include "game/race/TrackData.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sys/resource.h>

namespace game {
namespace {

constexpr float kFrame = 0.02f;
constexpr int kMostLoadingFrames = 500;

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A race on the city track, built as the game builds it, with player one on autopilot and the race started.
class BenchRace {
public:
    BenchRace() {
        bench::StartGame(runtime, "wildkart-race-bench");
        runtime.AddSubsystem(std::make_unique<engine::AnimationSystem>());
        Data::scene = "Level";
        Data::track = "CityTrack1";
        Data::kartPlayerOne = "Rhino";
        GameData::raceLaps = 3;
        KartPlayer::autopilot = true;
        engine::Random::InitState(1);
        runtime.sceneManager().LoadScene("Game");
        runtime.sceneManager().ProcessRequests();
        // A track that never loads (its generated scene missing) fails the benchmark instead of hanging it.
        for (int frame = 0;
             frame < kMostLoadingFrames && !(Scripts::levelScript && Scripts::levelScript->levelLoaded);
             ++frame)
            runtime.Tick(kFrame);
        if (!(Scripts::levelScript && Scripts::levelScript->levelLoaded)) return;
        level = Scripts::levelScript.get();
        level->levelState = LevelScript::COUNTDOWN;
        runtime.Tick(kFrame);
        level->StartRace();
    }
    ~BenchRace() { runtime.Shutdown(); }

    bool loaded() const { return level != nullptr; }

    bool AllFinished() const {
        return std::all_of(TrackData::kartList.begin(), TrackData::kartList.end(), [](const auto& kart) {
            const KartScript* script = kart.get();
            return !script || !script->controller || script->controller->isFinished;
        });
    }

    // As a headless race runs: nobody sees it, so the looks are left out.
    engine::Runtime runtime{engine::Display::Hidden};
    LevelScript* level = nullptr;
};

void BM_RaceFrameWithEightKarts(benchmark::State& state) {
    BenchRace race;
    if (!race.loaded()) {
        state.SkipWithError("the city track did not load (are the generated assets built?)");
        return;
    }
    const long allocationsBefore = bench::HeapAllocations();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        race.runtime.Tick(kFrame);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["speed_x_real_time"] = static_cast<double>(state.iterations()) * kFrame / wall;
    state.counters["allocations_a_frame"] =
        static_cast<double>(bench::HeapAllocations() - allocationsBefore) /
        static_cast<double>(state.iterations());
    state.counters["peak_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_RaceFrameWithEightKarts)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_WholeThreeLapRace(benchmark::State& state) {
    for (auto _ : state) {
        BenchRace race;
        if (!race.loaded()) {
            state.SkipWithError("the city track did not load (are the generated assets built?)");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        const double gameStart = race.runtime.time().time;
        // Ten minutes of race at most.
        for (int frame = 0; frame < 30000 && !race.AllFinished(); ++frame)
            race.runtime.Tick(kFrame);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(wall);
        state.counters["race_seconds"] = race.runtime.time().time - gameStart;
        state.counters["speed_x_real_time"] = (race.runtime.time().time - gameStart) / wall;
        state.counters["finished"] = race.AllFinished() ? 1 : 0;
    }
    state.counters["peak_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_WholeThreeLapRace)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace
} // namespace game
