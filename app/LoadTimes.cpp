// Start-up and track load times of a run.
#include "app/LoadTimes.h"

#include "engine/scene/Scene.h"
#include "game/core/Data.h"
#include "game/core/Scripts.h"
#include "game/race/LevelScript.h"

#include <cstdio>

namespace app {

namespace {
double Milliseconds(LoadTimes::Clock::time_point from, LoadTimes::Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}
} // namespace

void LoadTimes::BeforeFrame() {
    frameStart_ = Clock::now();
    gameShown_ = gameLoaded_;
}

void LoadTimes::SceneLoaded(const engine::Scene& scene) {
    if (scene.name() == "Game") gameLoaded_ = true;
    if (scene.name() == game::Data::track) tracks_.push_back({scene.name(), frameStart_, std::nullopt});
}

void LoadTimes::AfterFrame() {
    const Clock::time_point now = Clock::now();
    if (!firstFrame_) firstFrame_ = now;
    if (gameShown_ && !firstGameFrame_) firstGameFrame_ = now;
    const bool raceSetUp = game::Scripts::levelScript && game::Scripts::levelScript->levelLoaded;
    if (!tracks_.empty() && !tracks_.back().end && raceSetUp) tracks_.back().end = now;
}

void LoadTimes::Print() const {
    if (firstFrame_) std::printf("launch to first frame: %.0f ms\n", Milliseconds(launch_, *firstFrame_));
    if (firstGameFrame_)
        std::printf("launch to the game's first frame (menu or race): %.0f ms\n",
                    Milliseconds(launch_, *firstGameFrame_));
    for (const TrackLoad& load : tracks_)
        if (load.end)
            std::printf("track load %s: %.0f ms\n", load.track.c_str(), Milliseconds(load.start, *load.end));
}

} // namespace app
