// Finger snapshots.
#include "engine/input/Touch.h"

#include <algorithm>

namespace engine {

void TouchFeed::Report(std::int64_t aFingerId, Vector2 aPixel, bool aDown) {
    auto finger =
        std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == aFingerId; });
    if (finger == fingers_.end()) {
        if (!aDown) return;
        fingers_.push_back(Finger{aFingerId, aPixel, aPixel});
        return;
    }
    // A finger that lifted and went down again before the snapshot: the old touch ends first.
    if (aDown && !finger->down) {
        finger->down = true;
        finger->began = true;
    }
    finger->live = aPixel;
    if (!aDown) finger->down = false;
}

void TouchFeed::LiftAll() {
    for (Finger& finger : fingers_)
        finger.down = false;
}

void TouchFeed::BeginFrame() {
    touches_.clear();
    for (Finger& finger : fingers_) {
        Touch touch;
        touch.fingerId = finger.id;
        touch.position = finger.live;
        touch.deltaPosition = finger.seen && !finger.began ? finger.live - finger.shown : Vector2::zero();
        if (finger.began)
            touch.phase = TouchPhase::Began;
        else if (!finger.down)
            touch.phase = TouchPhase::Ended;
        else
            touch.phase = touch.deltaPosition == Vector2::zero() ? TouchPhase::Stationary : TouchPhase::Moved;
        touches_.push_back(touch);
        finger.shown = finger.live;
        finger.seen = true;
        // A tap that began and lifted within one frame ends in the next snapshot.
        if (finger.began) {
            finger.began = false;
            continue;
        }
    }
    std::erase_if(fingers_, [&](const Finger& f) {
        return !f.down && std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) {
            return t.fingerId == f.id && t.phase == TouchPhase::Ended;
        });
    });
}

} // namespace engine
