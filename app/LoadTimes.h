// What a player waits for, printed by --benchmark: launch to the first picture and to the game's first
// frame, and each track's load, from the frame that builds its scene to the race set up on it.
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
    struct TrackLoad {
        std::string track;
        Clock::time_point start;
        std::optional<Clock::time_point> end;
    };

    Clock::time_point launch_;
    Clock::time_point frameStart_;
    std::optional<Clock::time_point> firstFrame_;
    std::optional<Clock::time_point> firstGameFrame_;
    bool gameLoaded_ = false;
    bool gameShown_ = false;
    std::vector<TrackLoad> tracks_;
};

} // namespace app
