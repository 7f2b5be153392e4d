// Fingers on a touch screen: what each finger did since the last frame, and the feed back-ends report
// into (the SDL back-end from finger events, tests directly). Main thread only.
#pragma once

#include "engine/math/Vector2.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    std::int64_t fingerId = 0;
    Vector2 position;      // pixels from the bottom-left corner of the window
    Vector2 deltaPosition; // pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class TouchFeed {
public:
    // A finger going down, moving (down) or lifting (not down) at a window pixel. A tap shorter than a
    // frame is still seen: it begins in one frame and ends in the next.
    void Report(std::int64_t aFingerId, Vector2 aPixel, bool aDown);
    // Every finger lifts (the window lost the focus).
    void LiftAll();

    // Takes the snapshot: the input system calls it at the start of every frame.
    void BeginFrame();
    // This frame's fingers, in the order they went down; a finger that lifted shows once as Ended.
    const std::vector<Touch>& touches() const { return touches_; }

private:
    struct Finger {
        std::int64_t id = 0;
        Vector2 live;
        Vector2 shown;
        bool down = true;
        bool began = true;
        bool seen = false; // has been in a snapshot
    };
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
};

} // namespace engine
