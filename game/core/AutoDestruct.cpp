// Timed self-destruction.
#include "game/core/AutoDestruct.h"

namespace game {

void AutoDestruct::Start() {
    if (time == 0.0f) time = 2.0f;
    engine::Object::Destroy(gameObject(), time);
}

} // namespace game
