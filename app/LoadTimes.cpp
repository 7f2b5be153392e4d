// Start-up, scene and track load times of a run.
#include "app/LoadTimes.h"

#include "engine/scene/Scene.h"
#include "game/core/Data.h"
#include "game/core/Scripts.h"
#include "game/race/LevelScript.h"

#include <cstdio>

namespace app {

namespace {
// Records when frames begin and end and turns those stamps into load times. BeforeFrame opens a
// frame, SceneLoaded adds the scenes built during it, and AfterFrame marks what has now been shown
// or finished. The calls must come in that order, because a scene's load is counted from the start
// of the open frame. Print then reports the loads that reached their end.
double Milliseconds(LoadTimes::Clock::time_point from, LoadTimes::Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}
} // namespace

void LoadTimes::BeforeFrame() {
    frameStart_ = Clock::now();
    // A scene built during this frame lies at or past this count, so AfterFrame leaves it for the
    // next frame. With two scenes known and a third built now, only indices 0 and 1 can be
    // stamped.
    scenesBuiltBefore_ = scenes_.size();
}

void LoadTimes::SceneLoaded(const engine::Scene& scene) {
    const Clock::time_point now = Clock::now();
    scenes_.push_back({scene.name(), frameStart_, now, std::nullopt});
    if (scene.name() == game::Data::track) tracks_.push_back({scene.name(), frameStart_, std::nullopt});
}

void LoadTimes::AfterFrame() {
    const Clock::time_point now = Clock::now();
    if (!firstFrame_) firstFrame_ = now;
    for (std::size_t i = 0; i < scenesBuiltBefore_; ++i)
        if (!scenes_[i].shown) scenes_[i].shown = now;
    const bool raceSetUp = game::Scripts::levelScript && game::Scripts::levelScript->levelLoaded;
    // Only the newest track load can be closed. One replaced before its race was set up keeps no
    // end, and Print skips it.
    if (!tracks_.empty() && !tracks_.back().end && raceSetUp) tracks_.back().end = now;
}

const LoadTimes::SceneLoad* LoadTimes::FirstShown(const std::string& scene) const {
    // Entries stay in load order, so a scene loaded several times answers with its earliest shown
    // load.
    for (const SceneLoad& load : scenes_)
        if (load.scene == scene && load.shown) return &load;
    return nullptr;
}

void LoadTimes::Print() const {
    if (firstFrame_) std::printf("launch to first frame: %.0f ms\n", Milliseconds(launch_, *firstFrame_));
    if (const SceneLoad* loading = FirstShown("Loading"))
        std::printf("launch to the loading screen's first frame: %.0f ms (its scene built in %.0f ms)\n",
                    Milliseconds(launch_, *loading->shown), Milliseconds(loading->start, loading->built));
    if (const SceneLoad* game = FirstShown("Game"))
        std::printf("launch to the game's first frame (menu or race): %.0f ms (its scene built in %.0f ms, "
                    "first drawn %.0f ms after)\n",
                    Milliseconds(launch_, *game->shown), Milliseconds(game->start, game->built),
                    Milliseconds(game->built, *game->shown));
    for (const TrackLoad& load : tracks_)
        if (load.end)
            std::printf("track load %s: %.0f ms\n", load.track.c_str(), Milliseconds(load.start, *load.end));
}

} // namespace app
