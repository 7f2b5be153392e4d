// Applies the visual quality and switches full screen.
#pragma once

namespace game {

class Options {
public:
    Options() = delete;
    // "Fantastic" with high details, else "Fastest", and each active camera's effects to match. Fails with
    // "Unknown quality setting!" when the engine lacks the level.
    static void SetVisuals();
    // Leaves full screen, or enters it at the configured full-screen size.
    static void ToggleFullScreen();
};

} // namespace game
