// Registry set-up and reset.
#include "game/core/Scripts.h"

namespace game {

void Scripts::Init() {
    inputManager = std::make_unique<InputManager>();
}

void Scripts::Clear() {
    menuScript = nullptr;
    levelScript = nullptr;
    interfaceScript = nullptr;
    // Drops only the registry's share: another holder of the shared pointer keeps the manager
    // alive past this call.
    inputManager.reset();
    audioManager = nullptr;
    interfacePanel = nullptr;
    medalsManager.reset();
}

} // namespace game
