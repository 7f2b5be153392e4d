// The physics subsystem: the frame loop's hooks into the Bullet world.
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/bullet/BulletWorld.h"
#include "engine/scene/Runtime.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<BulletWorld>()) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
    return Runtime::Current().EnsureSubsystem<PhysicsWorld>();
}

void PhysicsWorld::BeginFrame() {
    bullet_->BeginFrame();
}

void PhysicsWorld::FixedStep(float stepSeconds) {
    bullet_->Step(stepSeconds);
}

void PhysicsWorld::AfterUpdate() {
    bullet_->ShowInterpolatedPoses(Time::state().fixedStepFraction);
}

} // namespace engine
