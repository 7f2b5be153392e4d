// The registry through which the game's single managers and scene controllers find each other.
// It holds references only: a destroyed controller reads as null.
#pragma once

#include "engine/scene/Object.h"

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
    static inline engine::Ref<GlobalAudio> audioManager;
    static inline engine::Ref<InterfacePanel> interfacePanel;

    // Empties every field (a new run in the same process, such as a test).
    static void Clear();
};

} // namespace game
