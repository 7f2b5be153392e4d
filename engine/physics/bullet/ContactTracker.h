// Turns the contact manifolds left by a step into the contact hooks: enter, stay and exit for collisions
// and for triggers (private to the physics module).
//
// Touching pairs are compared collider by collider with the previous step's. The hooks go to every
// component of each collider's object and of its body's object, exits first, then enters, then stays, each
// in the order the pairs were found in (or, in a fixed order, of the pairs' collider ids, which other
// bodies' contacts cannot change); components whose class has shown it does not handle a hook are left out.
// They are called from a list built beforehand, so a hook may destroy objects or change bodies and colliders;
// a component that is gone, disabled or inactive by its turn is skipped.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <vector>

class btDispatcher;

namespace engine {

struct ColliderRecord;

class ContactTracker {
public:
    // Reads the dispatcher's manifolds and calls the hooks.
    void Report(btDispatcher& dispatcher);
    // Hooks in the order of the pairs' collider ids rather than in the order found.
    void setFixedOrder(bool fixed) { fixedOrder_ = fixed; }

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
        auto operator<=>(const Key& other) const = default;
    };
    // Consecutive contact points of one pair as found; a pair may have several runs.
    struct Run {
        Key key;
        const ColliderRecord* a;
        const ColliderRecord* b;
        std::size_t start; // in found_
        std::size_t count;
    };
    struct Pair {
        Key key;
        Side a;
        Side b;
        std::size_t order;      // of its first point among those found
        std::size_t firstPoint; // its points in points_, valid in the step that found them
        std::size_t pointCount;
    };
    struct Event {
        Ref<Component> target;
        Phase phase;
        bool trigger;
        std::size_t collision; // index into collisions_ (collisions only)
        Ref<Collider> other;   // triggers only
    };

    static Side MakeSide(const ColliderRecord& collider);
    static ContactHook HookFor(Phase phase, bool trigger);
    static bool Contains(const std::vector<Pair>& pairsByKey, const Key& key);
    void Gather(btDispatcher& dispatcher);
    void GroupByPair();
    void AddEvents(Phase phase, const Pair& pair);
    void AddSideEvents(Phase phase, const Pair& pair, bool sideA);
    void FillCollision(Collision& collision, Phase phase, const Pair& pair, bool sideA) const;
    void Dispatch();

    // The pairs touching after the previous step sorted by key, and their indices in the order found.
    std::vector<Pair> touching_;
    std::vector<std::size_t> touchingOrder_;
    // Buffers of the current report, kept to spare allocations every step.
    std::vector<Point> found_;
    std::vector<Run> runs_;
    std::vector<Pair> now_;
    std::vector<std::size_t> nowOrder_;
    std::vector<Point> points_;
    std::vector<Collision> collisions_; // the first collisionCount_ are this report's
    std::size_t collisionCount_ = 0;
    std::vector<Event> events_;
    bool fixedOrder_ = false;
};

} // namespace engine
