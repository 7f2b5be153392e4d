// Friction and down force on loose props.
#include "game/race/ApplyFriction.h"

#include "engine/physics/Rigidbody.h"

namespace game {

void ApplyFriction::Update() {
    auto* body = GetComponent<engine::Rigidbody>();
    if (!body) return;
    body->Settle(0.9f, {0.0f, -200.0f * body->mass(), 0.0f});
}

} // namespace game
