// Tells a driver who is going against the track: once the kart's heading has pointed back along the path
// for more than a second, the notice shows until the kart has clearly turned round. The two thresholds
// keep a kart crossing the road from flickering the notice on and off.
#pragma once

namespace game {

class WrongWayWatch {
public:
    // Seconds against the path before the notice shows.
    static constexpr float kSeconds = 1.0f;
    // Heading against the path: the dot of the heading and the path's direction below this.
    static constexpr float kAgainstDot = 0.0f;
    // Turned round: the dot above this again.
    static constexpr float kTurnedRoundDot = 0.3f;

    // One frame: the dot of the kart's heading and the path's direction where it is (both flat, of length
    // one) and the frame's seconds. Whether the notice shows.
    bool Update(float aHeadingDot, float aSeconds);
    // Nothing shows and the time against the path starts again (a new race, a reset, the finish).
    void Clear();
    bool showing() const { return pShowing; }

private:
    float pSecondsAgainst = 0.0f;
    bool pShowing = false;
};

} // namespace game
