// Registry set-up and reset: start-up makes the lasting managers, so it owns the code that fills the
// registry.
#include "game/core/Scripts.h"

#include "game/input/InputManager.h"
#include "game/progression/MedalsBaseManager.h"

namespace game {

void Scripts::Init() {
    inputManager = std::make_unique<InputManager>();
}

void Scripts::Clear() {
    menuScript = nullptr;
    levelScript = nullptr;
    interfaceScript = nullptr;
    inputManager.reset();
    audioManager = nullptr;
    interfacePanel = nullptr;
    medalsManager.reset();
}

} // namespace game
