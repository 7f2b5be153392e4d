// Rigidbody settings, velocities, forces and moves: applied to the Bullet body while in the world, kept
// on the component while not.
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Bullet needs a positive mass for a moving body.
constexpr float kMinMass = 1e-7f;

// The flush may take the body out of Bullet and put it back with a new compound, but the
// btRigidBody object stays the same, so the reference holds.
btRigidBody& SettledBody(BodyRecord& record) {
    // Colliders added since the last step change the mass spread that impulses act on.
    record.world->FlushStructure();
    return *record.body;
}
} // namespace

Rigidbody::Rigidbody() {
    SkipFrameHooks();
}

Rigidbody::~Rigidbody() {
    // The world's body list holds a bare pointer to the record this component owns, so the record
    // has to leave that list before it is freed. After OnDisable this does nothing.
    if (inWorld()) record_->world->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().bullet().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (inWorld()) record_->world->RemoveBody(*this);
}

bool Rigidbody::inWorld() const {
    // The record outlives a stay in the world, with its world pointer cleared, so both have to be
    // tested.
    return record_ && record_->world;
}

// --- settings ------------------------------------------------------------------------------------

void Rigidbody::ApplySettings() {
    if (inWorld()) record_->world->ApplyBodySettings(*record_);
}

void Rigidbody::setMass(float kilograms) {
    // Zero, negative and NaN masses fail the comparison and become kMinMass.
    mass_ = kilograms > kMinMass ? kilograms : kMinMass;
    ApplySettings();
}

void Rigidbody::setDrag(float value) {
    // Not pushed to Bullet: PrepareForStep reads it and divides by 1 + drag × step, which cannot
    // fall below 1 because negative and NaN values become 0 here.
    drag_ = value > 0.0f ? value : 0.0f;
}

void Rigidbody::setAngularDrag(float value) {
    angularDrag_ = value > 0.0f ? value : 0.0f;
}

void Rigidbody::setUseGravity(bool value) {
    useGravity_ = value;
    ApplySettings();
}

void Rigidbody::setIsKinematic(bool value) {
    // Setting the same value again must not take the body out of Bullet and back in, which also
    // wakes it.
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    if (inWorld()) record_->world->ChangeBodyKind(*record_);
}

void Rigidbody::setConstraints(RigidbodyConstraints value) {
    constraints_ = value;
    ApplySettings();
}

void Rigidbody::setFreezeRotation(bool value) {
    auto rotation = static_cast<std::uint32_t>(RigidbodyConstraints::FreezeRotation);
    auto flags = static_cast<std::uint32_t>(constraints_);
    // FreezeRotation is 112, the axis bits 16, 32 and 64 together: with FreezePositionX (2) set,
    // true gives 114 and false gives 2. Clearing also drops an axis that was frozen on its own.
    setConstraints(static_cast<RigidbodyConstraints>(value ? flags | rotation : flags & ~rotation));
}

// --- velocities ----------------------------------------------------------------------------------

Vector3 Rigidbody::velocity() const {
    return inWorld() ? FromBullet(record_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(Vector3 value) {
    if (isKinematic_) return;
    if (!inWorld()) {
        velocity_ = value;
        return;
    }
    btRigidBody& body = *record_->body;
    // Bullet stores a velocity as given, so frozen axes are zeroed here: (3, 5, 0) with
    // FreezePositionY becomes (3, 0, 0).
    body.setLinearVelocity(ToBullet(value) * body.getLinearFactor());
    record_->world->Activate(*record_);
}

Vector3 Rigidbody::angularVelocity() const {
    return inWorld() ? FromBullet(record_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vector3 radiansPerSecond) {
    if (isKinematic_) return;
    if (!inWorld()) {
        angularVelocity_ = radiansPerSecond;
        return;
    }
    btRigidBody& body = *record_->body;
    body.setAngularVelocity(ToBullet(radiansPerSecond) * body.getAngularFactor());
    record_->world->Activate(*record_);
}

// --- pose ----------------------------------------------------------------------------------------

Vector3 Rigidbody::position() const {
    if (!inWorld()) return transform()->position();
    // Takes in a hand move of the Transform first, so the pose is right between steps too.
    record_->world->SyncBody(*record_);
    return FromBullet(record_->body->getWorldTransform().getOrigin());
}

Quaternion Rigidbody::rotation() const {
    if (!inWorld()) return transform()->rotation();
    record_->world->SyncBody(*record_);
    return FromBullet(record_->body->getWorldTransform().getRotation());
}

void Rigidbody::setPosition(Vector3 value) {
    if (inWorld())
        record_->world->Teleport(*record_, value, rotation());
    else
        transform()->setPosition(value);
}

void Rigidbody::setRotation(Quaternion value) {
    if (inWorld())
        record_->world->Teleport(*record_, position(), Quaternion::Normalize(value));
    else
        transform()->setRotation(value);
}

void Rigidbody::MovePosition(Vector3 target) {
    if (!inWorld()) {
        transform()->setPosition(target);
        return;
    }
    // Kept until PrepareForStep uses it; a later call before then replaces it. The rotation has
    // its own flag, so moving one leaves the other as it is.
    record_->hasMovePosition = true;
    record_->movePosition = target;
}

void Rigidbody::MoveRotation(Quaternion target) {
    if (!inWorld()) {
        transform()->setRotation(target);
        return;
    }
    record_->hasMoveRotation = true;
    record_->moveRotation = Quaternion::Normalize(target);
}

// --- forces --------------------------------------------------------------------------------------

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!inWorld() || isKinematic_) return;
    btRigidBody& body = SettledBody(*record_);
    btVector3 value = ToBullet(force);
    switch (mode) {
    case ForceMode::Force:
        body.applyCentralForce(value);
        break;
    case ForceMode::Acceleration:
        // Bullet divides a force by the mass again: 5 units/s² on 2 kg goes in as 10 N.
        body.applyCentralForce(value * mass_);
        break;
    case ForceMode::Impulse:
        body.applyCentralImpulse(value);
        break;
    case ForceMode::VelocityChange:
        body.setLinearVelocity(body.getLinearVelocity() + value * body.getLinearFactor());
        break;
    }
    record_->world->Activate(*record_);
}

void Rigidbody::Settle(float keep, Vector3 force) {
    if (!inWorld() || isKinematic_) return;
    btRigidBody& body = SettledBody(*record_);
    // Tested after the flush, since rebuilding the compound wakes the body.
    if (!body.isActive()) return;
    body.setLinearVelocity(body.getLinearVelocity() * keep);
    body.applyCentralForce(ToBullet(force));
}

bool Rigidbody::IsSleeping() const {
    return inWorld() && !isKinematic_ && !record_->body->isActive();
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!inWorld() || isKinematic_) return;
    btRigidBody& body = SettledBody(*record_);
    btVector3 value = ToBullet(torque);
    switch (mode) {
    case ForceMode::Force:
        body.applyTorque(value);
        break;
    case ForceMode::Acceleration:
        // These add up on the record until PrepareForStep turns them into spin: 3 + 3 rad/s² over
        // a 0.02 s step adds 0.12 rad/s.
        record_->angularAcceleration += torque;
        break;
    case ForceMode::Impulse:
        body.applyTorqueImpulse(value);
        break;
    case ForceMode::VelocityChange:
        body.setAngularVelocity(body.getAngularVelocity() + value * body.getAngularFactor());
        break;
    }
    // PrepareForStep adds the gathered acceleration only to an active body, so the body has to be
    // awake by then.
    record_->world->Activate(*record_);
}

} // namespace engine
