// Rigidbody: puts its object, with the colliders on it and on its children, under the physics world's
// control.
//
// Units: world units (metres), seconds, kilograms; angular velocity in radians per second, world space.
// After every physics step the body's pose is written to its Transform; with interpolation on, the pose
// shown from the end of Update to the end of the frame lies between the last two steps (by Time's
// fixedStepFraction), while FixedUpdate and Update see the pose of the last step. Moving the Transform by
// hand (a teleport, a reset, a reparent) moves the body and keeps its velocity. Every setting may change at
// any time, contact callbacks included. The centre of mass is the object's origin.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>

namespace engine {

struct BodyRecord;

enum class ForceMode {
    Force,         // newtons, spread over the next physics step
    Acceleration,  // units/s², over the next physics step, whatever the mass
    Impulse,       // newton-seconds, at once
    VelocityChange // units/s, at once, whatever the mass
};

enum class RigidbodyInterpolation { None, Interpolate };

// Continuous stops a fast body at the first thing in its path instead of letting it pass through in one step.
enum class CollisionDetectionMode { Discrete, Continuous };

// Axes the physics may not move or turn the body along; world axes. Hand moves still apply.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
// True when every flag of `flags` is set in `constraints`.
constexpr bool HasConstraints(RigidbodyConstraints constraints, RigidbodyConstraints flags) {
    return (constraints & flags) == flags;
}

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float kilograms);
    Vector3 velocity() const;
    // Ignored for kinematic bodies, which move only by MovePosition/MoveRotation and hand moves.
    void setVelocity(Vector3 value);
    Vector3 angularVelocity() const;
    void setAngularVelocity(Vector3 radiansPerSecond);
    // Per second: every step the velocity is divided by (1 + drag × step).
    float drag() const { return drag_; }
    void setDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float value);
    // World gravity, (0, -9.81, 0) unless Physics::setGravity changed it.
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool value);
    // A kinematic body pushes others but is not pushed, and follows MovePosition/MoveRotation exactly.
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool value);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints value);
    bool freezeRotation() const { return HasConstraints(constraints_, RigidbodyConstraints::FreezeRotation); }
    void setFreezeRotation(bool value);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void setInterpolation(RigidbodyInterpolation value) { interpolation_ = value; }
    CollisionDetectionMode collisionDetectionMode() const { return collisionDetection_; }
    void setCollisionDetectionMode(CollisionDetectionMode value) { collisionDetection_ = value; }

    // The body's pose in the physics world (not the interpolated one), hand moves of the Transform included.
    // Setting it teleports the body and its Transform at once.
    Vector3 position() const;
    void setPosition(Vector3 value);
    Quaternion rotation() const;
    void setRotation(Quaternion value);
    // Moves the body to a pose during the next physics step: a kinematic body sweeps there and pushes
    // what is in the way; a dynamic body is placed there, keeping its velocity. Interpolation covers the
    // move.
    void MovePosition(Vector3 target);
    void MoveRotation(Quaternion target);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // A force in the body's own axes.
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // World axes; Force and Impulse turn by the body's inertia, Acceleration and VelocityChange ignore it.
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Keeps `keep` of the body's speed and pushes it with `force` for the next step, as a loose prop's
    // own friction does. Unlike setVelocity and AddForce it wakes nothing: a sleeping body is left as it
    // lies, and an awake one that comes to rest still falls asleep, until something runs into it.
    void Settle(float keep, Vector3 force);
    // Whether the body lies asleep: it has rested long enough and nothing has touched or moved it since.
    bool IsSleeping() const;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class BulletWorld;
    bool inWorld() const;
    void ApplySettings();

    std::unique_ptr<BodyRecord> record_;
    float mass_ = 1.0f;
    Vector3 velocity_;        // kept while out of the world
    Vector3 angularVelocity_; // likewise
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetection_ = CollisionDetectionMode::Discrete;
};

} // namespace engine
