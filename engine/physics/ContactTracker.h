// Turns the contact manifolds left by a step into the contact hooks: enter, stay and exit for collisions
// and for triggers (private to the physics module).
//
// Touching pairs are compared collider by collider with the previous step's. The hooks go to every
// component of each collider's object and of its body's object, exits first, then enters, then stays. They
// are called from a list built beforehand, so a hook may destroy objects or change bodies and colliders; a
// component that is gone, disabled or inactive by its turn is skipped.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class btDispatcher;

namespace engine {

struct ColliderRecord;
struct Collision;

class ContactTracker {
public:
    // Reads the dispatcher's manifolds and calls the hooks.
    void Report(btDispatcher& dispatcher);

private:
    enum class Phase { Enter, Stay, Exit };
    struct Side {
        Ref<Collider> collider;
        Ref<Rigidbody> rigidbody;
        Ref<GameObject> colliderObject;
        Ref<GameObject> bodyObject;
        Vector3 velocity;
    };
    struct Point {
        Vector3 position;
        Vector3 normalTowardsA;
        float separation;
        float impulse;
    };
    struct Key {
        std::uint64_t a;
        std::uint64_t b;
        bool trigger;
        bool operator==(const Key& other) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Pair {
        Key key;
        Side a;
        Side b;
        std::vector<Point> points;
    };
    struct Event {
        Ref<Component> target;
        Phase phase;
        bool trigger;
        std::size_t collision; // index into the collisions of this report (collisions only)
        Ref<Collider> other;   // triggers only
    };

    static Side MakeSide(const ColliderRecord& collider);
    std::vector<Pair> Gather(btDispatcher& dispatcher) const;
    void AddEvents(Phase phase, const Pair& pair, std::vector<Collision>& collisions,
                   std::vector<Event>& events) const;
    void AddSideEvents(Phase phase, const Pair& pair, bool sideA, std::vector<Collision>& collisions,
                       std::vector<Event>& events) const;
    static void Dispatch(const std::vector<Event>& events, const std::vector<Collision>& collisions);

    // The pairs touching after the previous step, in the order they were found, and an index by key.
    std::vector<Pair> touching_;
    std::unordered_map<Key, std::size_t, KeyHash> index_;
};

} // namespace engine
