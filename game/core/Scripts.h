// The registry through which the game's single managers and scene controllers find each other.
// It holds references only: a destroyed controller reads as null. The one exception is the input
// manager, a plain object (no scene object holds it) that the registry makes and owns.
#pragma once

#include "engine/scene/Object.h"
#include "game/input/InputManager.h"

#include <memory>

namespace game {

class MenuScript;
class LevelScript;
class InterfaceScript;
class GlobalAudio;
class InterfacePanel;

class Scripts {
public:
    Scripts() = delete;

    static inline engine::Ref<MenuScript> menuScript;
    static inline engine::Ref<LevelScript> levelScript;
    static inline engine::Ref<InterfaceScript> interfaceScript;
    // Made by Init; lives for the run.
    static inline std::unique_ptr<InputManager> inputManager;
    static inline engine::Ref<GlobalAudio> audioManager;
    static inline engine::Ref<InterfacePanel> interfacePanel;

    // A new input manager in inputManager.
    static void Init();
    // Empties every field (a new run in the same process, such as a test).
    static void Clear();
};

} // namespace game
