// Contact pairs from Bullet's manifolds, compared step to step, and the hooks they call.
#include "engine/physics/ContactTracker.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsRecords.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine {

// Turns the manifolds of a step into enter, stay and exit hooks by comparing pairs keyed by
// collider ids. Report gathers the current pairs, compares them with those kept in touching_ and
// index_ from the previous report, builds all collisions and events, stores the new pairs and only
// then dispatches. A pair produces events for both of its sides, with normals and relative
// velocity mirrored. Pairs and events hold Ref handles and the event list is complete before the
// first hook runs, so a hook that destroys objects does not disturb the loops that built it.
std::size_t ContactTracker::KeyHash::operator()(const Key& key) const {
    std::uint64_t mixed = key.a * 0x9E3779B97F4A7C15ull ^ (key.b + 0x632BE59BD9B4E019ull + (key.a << 6));
    return static_cast<std::size_t>(mixed ^ (key.trigger ? 0x5bd1e995u : 0u));
}

// Copies handles and velocity out of the record, because the pair is kept until the next report
// and may outlive it. A collider without an owner leaves both body handles unset.
ContactTracker::Side ContactTracker::MakeSide(const ColliderRecord& collider) {
    Side side;
    side.collider = collider.collider;
    side.colliderObject = collider.gameObject;
    if (collider.owner) {
        side.rigidbody = collider.owner->rigidbody;
        side.bodyObject = collider.owner->gameObject;
        side.velocity = collider.owner->preStepVelocity;
    }
    return side;
}

// One pair can collect points from several manifolds, since the key names the two colliders and
// not the bodies Bullet paired up. The pairs come out in the order they were first found, which
// then sets the order of the hooks.
std::vector<ContactTracker::Pair> ContactTracker::Gather(btDispatcher& dispatcher) const {
    std::vector<Pair> pairs;
    std::unordered_map<Key, std::size_t, KeyHash> found;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            const ColliderRecord* first = ColliderOf(manifold->getBody0(), point.m_index0);
            const ColliderRecord* second = ColliderOf(manifold->getBody1(), point.m_index1);
            // Contacts that do not resolve to two different colliders have no pair to report.
            if (!first || !second || first == second) continue;
            // Pairs are keyed by instance ids, smaller first, so both orders meet in one entry.
            bool swapped = first->collider->GetInstanceID() > second->collider->GetInstanceID();
            const ColliderRecord& a = swapped ? *second : *first;
            const ColliderRecord& b = swapped ? *first : *second;
            // The trigger flag is part of the key, so switching isTrigger while touching ends the
            // old pair with an exit and starts a new one with an enter.
            Key key{a.collider->GetInstanceID(), b.collider->GetInstanceID(),
                    a.collider->isTrigger() || b.collider->isTrigger()};
            // pairs.size() is the index a new pair is about to take. For a known key the stored
            // index stays, and the point joins that earlier pair.
            auto [slot, isNew] = found.try_emplace(key, pairs.size());
            if (isNew) pairs.push_back({key, MakeSide(a), MakeSide(b), {}});
            // Bullet's normal points from the manifold's second object to its first.
            Vector3 normal = FromBullet(point.m_normalWorldOnB);
            // The position is the midpoint of the two surface points. The normal is negated when
            // the colliders were swapped, so it points towards a in either case.
            pairs[slot->second].points.push_back(
                {FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                 swapped ? -normal : normal, point.getDistance(), point.getAppliedImpulse()});
        }
    }
    return pairs;
}

void ContactTracker::Report(btDispatcher& dispatcher) {
    std::vector<Pair> now = Gather(dispatcher);
    std::unordered_map<Key, std::size_t, KeyHash> nowIndex;
    for (std::size_t i = 0; i < now.size(); ++i)
        nowIndex.emplace(now[i].key, i);

    std::vector<Collision> collisions;
    std::vector<Event> events;
    // Exits come from the old list, as a parted pair is absent from the new one. Enters and stays
    // take separate passes over the new list so that all enters precede the stays.
    for (const Pair& pair : touching_)
        if (!nowIndex.contains(pair.key)) AddEvents(Phase::Exit, pair, collisions, events);
    for (const Pair& pair : now)
        if (!index_.contains(pair.key)) AddEvents(Phase::Enter, pair, collisions, events);
    for (const Pair& pair : now)
        if (index_.contains(pair.key)) AddEvents(Phase::Stay, pair, collisions, events);

    touching_ = std::move(now);
    index_ = std::move(nowIndex);
    Dispatch(events, collisions);
}

void ContactTracker::AddEvents(Phase phase, const Pair& pair, std::vector<Collision>& collisions,
                               std::vector<Event>& events) const {
    AddSideEvents(phase, pair, true, collisions, events);
    AddSideEvents(phase, pair, false, collisions, events);
}

void ContactTracker::AddSideEvents(Phase phase, const Pair& pair, bool sideA,
                                   std::vector<Collision>& collisions, std::vector<Event>& events) const {
    const Side& self = sideA ? pair.a : pair.b;
    const Side& other = sideA ? pair.b : pair.a;
    // The slot the collision below will take. Trigger events carry the number too, but Dispatch
    // does not read it for them.
    std::size_t collisionIndex = collisions.size();
    if (!pair.key.trigger) {
        Collision collision;
        collision.collider = other.collider;
        collision.rigidbody = other.rigidbody;
        // Falls back to the collider's object when there is no body or its object is gone; with
        // both gone, gameObject and transform are null.
        GameObject* otherObject = other.bodyObject ? other.bodyObject.get() : other.colliderObject.get();
        collision.gameObject = otherObject;
        collision.transform = otherObject ? otherObject->transform() : nullptr;
        // With self moving at 3 along X and other at -2, this gives -5. For an exit, both
        // velocities date from the last report in which the pair touched.
        collision.relativeVelocity = other.velocity - self.velocity;
        if (phase != Phase::Exit) {
            for (const Point& point : pair.points) {
                Vector3 normal = sideA ? point.normalTowardsA : -point.normalTowardsA;
                collision.contacts.push_back(
                    {point.position, normal, point.separation, self.collider, other.collider});
                // The normal points towards self, so the sum is the push on self. Two points with
                // impulses 2 and 3 on one normal give 5 along it, and the other side gets the
                // opposite.
                collision.impulse += normal * point.impulse;
            }
        }
        collisions.push_back(std::move(collision));
    }
    auto addTargets = [&](GameObject* object) {
        if (!object) return;
        const auto& components = object->components();
        for (std::size_t i = 1; i < components.size(); ++i) // 0 is the Transform
            events.push_back({components[i].get(), phase, pair.key.trigger, collisionIndex, other.collider});
    };
    GameObject* colliderObject = self.colliderObject.get();
    GameObject* bodyObject = self.bodyObject.get();
    addTargets(colliderObject);
    // A collider on the body's own object would otherwise get its hooks twice. A null body object
    // is dropped inside addTargets.
    if (bodyObject != colliderObject) addTargets(bodyObject);
}

void ContactTracker::Dispatch(const std::vector<Event>& events, const std::vector<Collision>& collisions) {
    for (const Event& event : events) {
        Component* target = event.target.get();
        // Tested right before each call, because an earlier hook in this same list may have
        // destroyed or disabled the target.
        if (!target || !target->isActiveAndEnabled() || target->gameObject()->isBeingDestroyed()) continue;
        if (event.trigger) {
            Collider* other = event.other.get();
            switch (event.phase) {
            case Phase::Enter:
                target->OnTriggerEnter(other);
                break;
            case Phase::Stay:
                target->OnTriggerStay(other);
                break;
            case Phase::Exit:
                target->OnTriggerExit(other);
                break;
            }
            continue;
        }
        const Collision& collision = collisions[event.collision];
        switch (event.phase) {
        case Phase::Enter:
            target->OnCollisionEnter(collision);
            break;
        case Phase::Stay:
            target->OnCollisionStay(collision);
            break;
        case Phase::Exit:
            target->OnCollisionExit(collision);
            break;
        }
    }
}

} // namespace engine
