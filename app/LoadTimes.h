// What a player waits for, printed by --benchmark: launch to the first picture, to the loading screen's
// and the game's first frames, how long each of those scenes took to build, and each track's load, from
// the frame that builds its scene to the race set up on it.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace app {

class LoadTimes {
public:
    using Clock = std::chrono::steady_clock;

    // The clock starts at launch.
    LoadTimes() : launch_(Clock::now()) {}

    void BeforeFrame();
    // Scenes built during the frame that BeforeFrame opened (they are drawn from the next frame on).
    void SceneLoaded(const engine::Scene& scene);
    void AfterFrame();
    void Print() const;

private:
    struct SceneLoad {
        std::string scene;
        Clock::time_point start;                // the frame that built it began
        Clock::time_point built;                // its objects were made
        std::optional<Clock::time_point> shown; // the end of its first frame
    };
    struct TrackLoad {
        std::string track;
        Clock::time_point start;
        std::optional<Clock::time_point> end;
    };

    const SceneLoad* FirstShown(const std::string& scene) const;

    Clock::time_point launch_;
    Clock::time_point frameStart_;
    std::optional<Clock::time_point> firstFrame_;
    std::vector<SceneLoad> scenes_;
    std::size_t scenesBuiltBefore_ = 0; // scenes built before this frame: shown at its end
    std::vector<TrackLoad> tracks_;
};

} // namespace app
