// Collider membership in the physics world, and the changes that make the world place it afresh.
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletWorld.h"

namespace engine {

Collider::Collider() {
    SkipFrameHooks();
}

Collider::~Collider() {
    if (record_ && record_->world) record_->world->RemoveCollider(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().bullet().AddCollider(*this);
}

void Collider::OnDisable() {
    if (record_ && record_->world) record_->world->RemoveCollider(*this);
}

void Collider::setIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    if (record_ && record_->world) record_->world->ReplaceCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return record_ && record_->world ? record_->world->AttachedRigidbody(*this) : nullptr;
}

void Collider::ShapeChanged() {
    if (!record_) return; // not in a world yet: the shape is built when it joins one
    record_->shapeDirty = true;
    if (record_->world) record_->world->ReplaceCollider(*this);
}

} // namespace engine
