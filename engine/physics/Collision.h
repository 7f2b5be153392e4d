// What a contact callback receives: the other collider and every contact point between the two.
//
// After each physics step the world calls, on every component of each collider's object and of the object of
// the body it moves with: OnCollisionEnter in the step two colliders start touching, OnCollisionStay in every
// later step they still touch, OnCollisionExit in the step they part (or one of them is disabled or
// destroyed), and OnTriggerEnter/Stay/Exit likewise when either is a trigger. Exits come first, then
// enters, then stays. Solid colliders collide only when one moves with a non-kinematic body; triggers
// report anything with a body on either side. OnTriggerExit's collider is null when it was destroyed.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <vector>

namespace engine {

struct ContactPoint {
    Vector3 point;           // world point between the two surfaces
    Vector3 normal;          // unit world normal pointing from the other collider towards this one
    float separation = 0.0f; // distance between the surfaces along the normal; negative when they overlap
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

// Seen from one side of a contact: everything names the other side. Handles read null once their target is
// destroyed; in OnCollisionExit that happens when the other collider was destroyed.
struct Collision {
    Ref<Collider> collider;     // the other collider
    Ref<Rigidbody> rigidbody;   // the body it moves with, or null
    Ref<Transform> transform;   // that body's transform, or the collider's
    Ref<GameObject> gameObject; // that body's object, or the collider's
    // Every contact point this step; empty in OnCollisionExit.
    std::vector<ContactPoint> contacts;
    // Velocity of the other side minus this side's, measured before the step that found the contact, so
    // in OnCollisionEnter it is the speed of the impact.
    Vector3 relativeVelocity;
    // Total impulse the step applied to this side to resolve the contact, newton-seconds.
    Vector3 impulse;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

} // namespace engine
