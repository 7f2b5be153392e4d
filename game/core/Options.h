// Applies the visual quality.
#pragma once

namespace game {

class Options {
public:
    Options() = delete;
    // "Fantastic" with high details, else "Fastest". Fails with "Unknown quality setting!" when the engine
    // lacks the level.
    static void SetVisuals();
};

} // namespace game
