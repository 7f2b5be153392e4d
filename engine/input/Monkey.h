// Seeded random play for soak runs: key presses, pad buttons and sticks, sent as SDL events into the input
// system each frame, the way a window passes on what it pumps. Holds keys for random spans, so the players
// drive, steer, hop, use items, pause and resume, walk the menus, retry and quit.
#pragma once

#include "engine/input/InputSystem.h"

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

class Monkey {
public:
    // Connects two pads of its own; the same seed presses the same keys on the same frames.
    Monkey(InputSystem& input, std::uint32_t seed);

    // The events of one frame; call before the frame runs.
    void Step();

    // Presses so far (keys and pad buttons), for the run's report.
    long presses() const { return presses_; }

private:
    struct Held {
        int key; // SDL key code, or a pad button when pad > 0
        int pad; // 0 for the keyboard
        int framesLeft;
    };

    void Press(int key, int pad, int frames);
    void Release(const Held& held);
    void MoveStick();
    int Frames(int low, int high);

    InputSystem& input_;
    std::mt19937 random_;
    std::vector<Held> held_;
    long presses_ = 0;
};

} // namespace engine
