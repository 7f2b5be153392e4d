// What a kart's driver gives in one frame: the person's controls as read, or the computer's decisions.
// The race's recording keeps one a kart a frame, and a replay hands them back in place of the driver.
#pragma once

namespace game {

struct DriverInput {
    float steer = 0.0f;    // -1 left .. 1 right for a person; the computer steers -3..3
    float throttle = 0.0f; // drive: 1 full ahead, -1 reverse
    float lookBack = 0.0f; // the race camera looks back while > 0
    bool drift = false;    // the hop and drift button is held
    bool use = false;      // the item button went down this frame
    bool reset = false;    // the reset button is held

    bool operator==(const DriverInput&) const = default;
};

} // namespace game
