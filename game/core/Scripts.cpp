// Registry reset.
#include "game/core/Scripts.h"

namespace game {

void Scripts::Clear() {
    menuScript = nullptr;
    levelScript = nullptr;
    interfaceScript = nullptr;
    audioManager = nullptr;
    interfacePanel = nullptr;
}

} // namespace game
