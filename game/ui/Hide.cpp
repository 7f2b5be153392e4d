// Switching off by message.
#include "game/ui/Hide.h"

#include "engine/scene/GameObject.h"

namespace game {

Hide::Hide() {
    OnMessage("HideMe", std::function<void()>([this] { HideMe(); }));
}

void Hide::HideMe() {
    gameObject()->SetActive(false);
}

} // namespace game
