// Contact pairs from Bullet's manifolds, compared step to step, and the hooks they call.
#include "engine/physics/bullet/ContactTracker.h"

#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/PhysicsRecords.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <algorithm>

namespace engine {

// Copies the handles and the velocity out of the record, so a pair kept in touching_ can still
// report its exit a step later without going back to the ColliderRecord. A collider without an
// owner gets no rigidbody and no body object.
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

// Exit breaks out of the switch and is answered by the last return, so each path yields a hook.
ContactHook ContactTracker::HookFor(Phase phase, bool trigger) {
    switch (phase) {
    case Phase::Enter:
        return trigger ? ContactHook::TriggerEnter : ContactHook::CollisionEnter;
    case Phase::Stay:
        return trigger ? ContactHook::TriggerStay : ContactHook::CollisionStay;
    case Phase::Exit:
        break;
    }
    return trigger ? ContactHook::TriggerExit : ContactHook::CollisionExit;
}

// Binary search, so the vector must be sorted by key. GroupByPair builds now_ in that order and
// Report swaps it whole into touching_. The trigger flag is part of the key: a collider that
// becomes a trigger while touching ends the collision pair and enters a trigger pair.
bool ContactTracker::Contains(const std::vector<Pair>& pairsByKey, const Key& key) {
    auto found = std::lower_bound(pairsByKey.begin(), pairsByKey.end(), key,
                                  [](const Pair& pair, const Key& wanted) { return pair.key < wanted; });
    return found != pairsByKey.end() && found->key == key;
}

void ContactTracker::Gather(btDispatcher& dispatcher) {
    found_.clear();
    runs_.clear();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Looked up for each point, not once per manifold, because the point's index can
            // select a different collider of the same object.
            const ColliderRecord* first = ColliderOf(manifold->getBody0(), point.m_index0);
            const ColliderRecord* second = ColliderOf(manifold->getBody1(), point.m_index1);
            if (!first || !second || first == second) continue;
            // Pairs are keyed by instance ids, smaller first, so both orders meet in one entry.
            bool swapped = first->collider->GetInstanceID() > second->collider->GetInstanceID();
            const ColliderRecord& a = swapped ? *second : *first;
            const ColliderRecord& b = swapped ? *first : *second;
            Key key{a.collider->GetInstanceID(), b.collider->GetInstanceID(),
                    a.collider->isTrigger() || b.collider->isTrigger()};
            // Bullet's normal points from the manifold's second object to its first.
            Vector3 normal = FromBullet(point.m_normalWorldOnB);
            // The stored normal must point towards a. If body 0 has id 9 and body 1 has id 4, a is
            // body 1 while Bullet's normal points to body 0, so it is negated.
            Point contact{FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                          swapped ? -normal : normal, point.getDistance(), point.getAppliedImpulse()};
            // A run records the index its first point is about to take, so this must come before
            // the push into found_. Points of pairs P, P, Q, P give runs with start and count (0,
            // 2), (2, 1) and (3, 1).
            if (runs_.empty() || runs_.back().key != key) runs_.push_back({key, &a, &b, found_.size(), 0});
            ++runs_.back().count;
            found_.push_back(contact);
        }
    }
    GroupByPair();
}

// Joins the runs of each pair into one stretch of points_. With runs P (0, 2), Q (2, 1), P (3, 1)
// and P sorting before Q, points_ receives found points 0, 1, 3, 2; P gets firstPoint 0 and
// pointCount 3, Q gets firstPoint 3 and pointCount 1.
void ContactTracker::GroupByPair() {
    // Runs sorted by pair: each pair's points keep the order they were found in.
    std::sort(runs_.begin(), runs_.end(),
              [](const Run& x, const Run& y) { return x.key != y.key ? x.key < y.key : x.start < y.start; });
    now_.clear();
    nowOrder_.clear();
    points_.clear();
    for (std::size_t i = 0; i < runs_.size();) {
        const Run& head = runs_[i];
        // Equal keys are sorted by start, so the head run holds the pair's earliest point and its
        // start serves as the pair's order.
        Pair pair{head.key, MakeSide(*head.a), MakeSide(*head.b), head.start, points_.size(), 0};
        for (; i < runs_.size() && runs_[i].key == head.key; ++i)
            points_.insert(points_.end(), found_.begin() + static_cast<std::ptrdiff_t>(runs_[i].start),
                           found_.begin() + static_cast<std::ptrdiff_t>(runs_[i].start + runs_[i].count));
        pair.pointCount = points_.size() - pair.firstPoint;
        // Filled as 0, 1, 2 and so on, which is key order, so the fixed order needs no further
        // sorting.
        nowOrder_.push_back(now_.size());
        now_.push_back(std::move(pair));
    }
    // The hooks follow the order the pairs were found in, unless the pairs' own order is asked for.
    if (fixedOrder_) return;
    // Each run holds at least one point, so no two pairs share an order value and the result has
    // no ties.
    std::sort(nowOrder_.begin(), nowOrder_.end(),
              [this](std::size_t x, std::size_t y) { return now_[x].order < now_[y].order; });
}

// All events are built while touching_ still holds the previous step's pairs and now_ the new
// ones. The three passes append to one list, which sets the order exits, enters, stays.
void ContactTracker::Report(btDispatcher& dispatcher) {
    Gather(dispatcher);
    collisionCount_ = 0;
    events_.clear();
    for (std::size_t i : touchingOrder_)
        if (!Contains(now_, touching_[i].key)) AddEvents(Phase::Exit, touching_[i]);
    for (std::size_t i : nowOrder_)
        if (!Contains(touching_, now_[i].key)) AddEvents(Phase::Enter, now_[i]);
    for (std::size_t i : nowOrder_)
        if (Contains(touching_, now_[i].key)) AddEvents(Phase::Stay, now_[i]);

    // Swapped only after the last comparison, and before the hooks run, since Dispatch reads
    // events_ and collisions_ but neither pair list. The old pairs end up in now_, which the next
    // GroupByPair clears.
    std::swap(touching_, now_);
    std::swap(touchingOrder_, nowOrder_);
    Dispatch();
}

void ContactTracker::AddEvents(Phase phase, const Pair& pair) {
    AddSideEvents(phase, pair, true);
    AddSideEvents(phase, pair, false);
}

// Queues the hooks for one side of the pair, with the other side as what it touched. AddEvents
// calls it once per side, so both colliders hear of the contact.
void ContactTracker::AddSideEvents(Phase phase, const Pair& pair, bool sideA) {
    const Side& self = sideA ? pair.a : pair.b;
    const Side& other = sideA ? pair.b : pair.a;
    bool trigger = pair.key.trigger;
    ContactHook hook = HookFor(phase, trigger);
    std::size_t firstEvent = events_.size();
    auto addTargets = [&](GameObject* object) {
        if (!object) return;
        const auto& components = object->components();
        for (std::size_t i = 1; i < components.size(); ++i) { // 0 is the Transform
            Component* component = components[i].get();
            // collisionCount_ is the slot that FillCollision will fill further down, so all
            // components notified for this side share one Collision.
            if (component->handles(hook))
                events_.push_back(
                    {component, phase, trigger, collisionCount_, trigger ? other.collider : nullptr});
        }
    };
    GameObject* colliderObject = self.colliderObject.get();
    GameObject* bodyObject = self.bodyObject.get();
    addTargets(colliderObject);
    // A collider that sits on its body's own object would otherwise have its components notified
    // twice.
    if (bodyObject != colliderObject) addTargets(bodyObject);
    // The collision is made only when some hook will read it.
    if (trigger || events_.size() == firstEvent) return;
    // Slots from earlier reports are reused before the vector grows. Growth here cannot upset
    // queued events, since they hold indices rather than pointers.
    if (collisionCount_ == collisions_.size()) collisions_.emplace_back();
    FillCollision(collisions_[collisionCount_++], phase, pair, sideA);
}

// Overwrites each field it uses, because the slot may still hold an earlier report's values.
void ContactTracker::FillCollision(Collision& collision, Phase phase, const Pair& pair, bool sideA) const {
    const Side& self = sideA ? pair.a : pair.b;
    const Side& other = sideA ? pair.b : pair.a;
    collision.collider = other.collider;
    collision.rigidbody = other.rigidbody;
    GameObject* otherObject = other.bodyObject ? other.bodyObject.get() : other.colliderObject.get();
    collision.gameObject = otherObject;
    collision.transform = otherObject ? otherObject->transform() : nullptr;
    // For an exit, both velocities are those captured in the last step the pair was touching.
    collision.relativeVelocity = other.velocity - self.velocity;
    collision.impulse = Vector3::zero();
    collision.contacts.clear();
    // An exiting pair's firstPoint refers to the previous step's points_, which GroupByPair has
    // already refilled, so an exit carries no contacts and a zero impulse.
    if (phase == Phase::Exit) return;
    for (std::size_t p = pair.firstPoint; p < pair.firstPoint + pair.pointCount; ++p) {
        const Point& point = points_[p];
        Vector3 normal = sideA ? point.normalTowardsA : -point.normalTowardsA;
        collision.contacts.push_back(
            {point.position, normal, point.separation, self.collider, other.collider});
        // Sums the normal impulses acting towards self. Two points with normal (0, 1, 0) and
        // impulses 2 and 3 give side A (0, 5, 0) and side B (0, -5, 0).
        collision.impulse += normal * point.impulse;
    }
}

// Each target is checked again just before its call, because an earlier hook in the same list may
// have changed it.
void ContactTracker::Dispatch() {
    for (const Event& event : events_) {
        Component* target = event.target.get();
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
        // The reference stays valid during the call because collisions_ grows only in
        // AddSideEvents, which has finished for this report.
        const Collision& collision = collisions_[event.collision];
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
