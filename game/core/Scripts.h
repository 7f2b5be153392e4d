// The registry through which the game's single managers and scene controllers find each other.
// It holds references only: a destroyed controller reads as null. The exceptions are the input
// manager and the medal manager, plain objects (no scene object holds them) that the registry keeps for the
// run. They are shared pointers so that every layer can include the registry without their headers; the
// start-up flow fills and empties it (game/startup/Scripts.cpp).
#pragma once

#include "engine/scene/Object.h"

#include <memory>

namespace game {

class MenuScript;
class LevelScript;
class InterfaceScript;
class GlobalAudio;
class InterfacePanel;
class InputManager;
class MedalsBaseManager;

class Scripts {
public:
    Scripts() = delete;

    static inline engine::Ref<MenuScript> menuScript;
    static inline engine::Ref<LevelScript> levelScript;
    static inline engine::Ref<InterfaceScript> interfaceScript;
    // Made by Init; lives for the run.
    static inline std::shared_ptr<InputManager> inputManager;
    static inline engine::Ref<GlobalAudio> audioManager;
    static inline engine::Ref<InterfacePanel> interfacePanel;
    // Made by the start-up code (a MedalsManager); lives for the run.
    static inline std::shared_ptr<MedalsBaseManager> medalsManager;

    // A new input manager in inputManager.
    static void Init();
    // Empties every field (a new run in the same process, such as a test).
    static void Clear();
};

} // namespace game
