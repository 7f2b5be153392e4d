// The delayed switch-off.
#include "game/ui/AutoHide.h"

#include "engine/scene/GameObject.h"

namespace game {

void AutoHide::OnEnable() {
    Invoke(
        "Hide", [this] { gameObject()->SetActive(false); }, time == 0.0f ? 2.0f : time);
}

} // namespace game
