// The screen fades between the game's screens, started by name.
#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace game::ScreenFade {

// Starts the named screen fade under the scene object "FadePanel" and returns the fade object
// "Fade(Clone)" (null when its layout is missing). An unknown name is an instant black-to-clear fade that
// removes itself.
engine::GameObject* Fade(const std::string& aPreset);

} // namespace game::ScreenFade
