// Requested self-destruction.
#include "game/core/Destroy.h"

namespace game {

// Binds two message names to methods that destroy the whole game object, not just this component,
// at once or delayed.
Destroy::Destroy() {
    SkipFrameHooks();
    OnMessage("DestroyMe", [this] { DestroyMe(); });
    OnMessage("DestroyMeDelayed", [this] { DestroyMeDelayed(); });
}

void Destroy::DestroyMe() {
    engine::Object::Destroy(gameObject());
}

void Destroy::DestroyMeDelayed() {
    engine::Object::Destroy(gameObject(), 5.0f);
}

} // namespace game
