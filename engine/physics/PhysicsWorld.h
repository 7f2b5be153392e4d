// The physics world of a runtime: a Subsystem, made on demand by the first collider, body or query.
//
// In the frame loop: BeginFrame puts interpolated bodies back to their physics pose for FixedUpdate;
// FixedStep steps the world exactly once by the fixed step and then calls the contact hooks; AfterUpdate
// shows interpolated poses for LateUpdate and rendering. No fixed steps run at time scale 0, so physics
// pauses with the game.
#pragma once

#include "engine/scene/Subsystem.h"

#include <memory>

namespace engine {

class BulletWorld;

class PhysicsWorld final : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current runtime's world, made if it does not exist yet.
    static PhysicsWorld& Get();

    void BeginFrame() override;
    void FixedStep(float stepSeconds) override;
    void AfterUpdate() override;

    // The engine's side of the world, for the physics components and queries.
    BulletWorld& bullet() { return *bullet_; }

private:
    std::unique_ptr<BulletWorld> bullet_;
};

} // namespace engine
