// Contact pairs from Bullet's manifolds, compared step to step, and the hooks they call.
#include "engine/physics/bullet/ContactTracker.h"

#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/PhysicsRecords.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <algorithm>

namespace engine {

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

namespace {

// Assigning a handle copies its shared anchor; a slot that already holds the target keeps its own.
template <typename T>
void Keep(Ref<T>& slot, const Ref<T>& value) {
    if (slot.get() != value.get()) slot = value;
}

template <typename T>
void Keep(Ref<T>& slot, T* value) {
    if (slot.get() != value) slot = value;
}

} // namespace

bool ContactTracker::SameSide(const Side& side, const ColliderRecord& collider) {
    const BodyRecord* owner = collider.owner;
    return side.collider.get() == collider.collider && side.colliderObject.get() == collider.gameObject &&
           side.rigidbody.get() == (owner ? owner->rigidbody : nullptr) &&
           side.bodyObject.get() == (owner ? owner->gameObject : nullptr);
}

ContactTracker::Side ContactTracker::TakeSide(Side& previous, const ColliderRecord& collider) {
    if (!SameSide(previous, collider)) return MakeSide(collider);
    Side side = std::move(previous);
    side.velocity = collider.owner ? collider.owner->preStepVelocity : Vector3{};
    return side;
}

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
            Point contact{FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                          swapped ? -normal : normal, point.getDistance(), point.getAppliedImpulse()};
            if (runs_.empty() || runs_.back().key != key) runs_.push_back({key, &a, &b, found_.size(), 0});
            ++runs_.back().count;
            found_.push_back(contact);
        }
    }
    GroupByPair();
}

void ContactTracker::GroupByPair() {
    // Runs sorted by pair: each pair's points keep the order they were found in.
    std::sort(runs_.begin(), runs_.end(),
              [](const Run& x, const Run& y) { return x.key != y.key ? x.key < y.key : x.start < y.start; });
    now_.clear();
    nowOrder_.clear();
    points_.clear();
    // Both lists are in key order: a pair touching since the last step takes its sides from there.
    std::size_t previous = 0;
    for (std::size_t i = 0; i < runs_.size();) {
        const Run& head = runs_[i];
        while (previous < touching_.size() && touching_[previous].key < head.key)
            ++previous;
        Pair pair{head.key, {}, {}, head.start, points_.size(), 0};
        if (previous < touching_.size() && touching_[previous].key == head.key) {
            pair.a = TakeSide(touching_[previous].a, *head.a);
            pair.b = TakeSide(touching_[previous].b, *head.b);
        } else {
            pair.a = MakeSide(*head.a);
            pair.b = MakeSide(*head.b);
        }
        for (; i < runs_.size() && runs_[i].key == head.key; ++i)
            points_.insert(points_.end(), found_.begin() + static_cast<std::ptrdiff_t>(runs_[i].start),
                           found_.begin() + static_cast<std::ptrdiff_t>(runs_[i].start + runs_[i].count));
        pair.pointCount = points_.size() - pair.firstPoint;
        nowOrder_.push_back(now_.size());
        now_.push_back(std::move(pair));
    }
    // The hooks follow the order the pairs were found in, unless the pairs' own order is asked for.
    if (fixedOrder_) return;
    std::sort(nowOrder_.begin(), nowOrder_.end(),
              [this](std::size_t x, std::size_t y) { return now_[x].order < now_[y].order; });
}

void ContactTracker::Report(btDispatcher& dispatcher) {
    Gather(dispatcher);
    collisionCount_ = 0;
    eventCount_ = 0;
    for (std::size_t i : touchingOrder_)
        if (!Contains(now_, touching_[i].key)) AddEvents(Phase::Exit, touching_[i]);
    for (std::size_t i : nowOrder_)
        if (!Contains(touching_, now_[i].key)) AddEvents(Phase::Enter, now_[i]);
    for (std::size_t i : nowOrder_)
        if (Contains(touching_, now_[i].key)) AddEvents(Phase::Stay, now_[i]);

    std::swap(touching_, now_);
    std::swap(touchingOrder_, nowOrder_);
    Dispatch();
}

void ContactTracker::AddEvents(Phase phase, const Pair& pair) {
    AddSideEvents(phase, pair, true);
    AddSideEvents(phase, pair, false);
}

void ContactTracker::AddSideEvents(Phase phase, const Pair& pair, bool sideA) {
    const Side& self = sideA ? pair.a : pair.b;
    const Side& other = sideA ? pair.b : pair.a;
    bool trigger = pair.key.trigger;
    ContactHook hook = HookFor(phase, trigger);
    std::size_t firstEvent = eventCount_;
    auto addTargets = [&](GameObject* object) {
        if (!object) return;
        const auto& components = object->components();
        for (std::size_t i = 1; i < components.size(); ++i) { // 0 is the Transform
            Component* component = components[i].get();
            if (component->handles(hook))
                AddEvent(component, phase, trigger, trigger ? &other.collider : nullptr);
        }
    };
    GameObject* colliderObject = self.colliderObject.get();
    GameObject* bodyObject = self.bodyObject.get();
    addTargets(colliderObject);
    if (bodyObject != colliderObject) addTargets(bodyObject);
    // The collision is made only when some hook will read it.
    if (trigger || eventCount_ == firstEvent) return;
    if (collisionCount_ == collisions_.size()) collisions_.emplace_back();
    FillCollision(collisions_[collisionCount_++], phase, pair, sideA);
}

void ContactTracker::AddEvent(Component* target, Phase phase, bool trigger, const Ref<Collider>* other) {
    if (eventCount_ == events_.size()) events_.emplace_back();
    Event& event = events_[eventCount_++];
    Keep(event.target, target);
    event.phase = phase;
    event.trigger = trigger;
    event.collision = collisionCount_;
    if (other)
        Keep(event.other, *other);
    else
        event.other = nullptr;
}

void ContactTracker::FillCollision(Collision& collision, Phase phase, const Pair& pair, bool sideA) const {
    const Side& self = sideA ? pair.a : pair.b;
    const Side& other = sideA ? pair.b : pair.a;
    Keep(collision.collider, other.collider);
    Keep(collision.rigidbody, other.rigidbody);
    GameObject* otherObject = other.bodyObject ? other.bodyObject.get() : other.colliderObject.get();
    Keep(collision.gameObject, otherObject);
    Keep(collision.transform, otherObject ? otherObject->transform() : nullptr);
    collision.relativeVelocity = other.velocity - self.velocity;
    collision.impulse = Vector3::zero();
    collision.contacts.resize(phase == Phase::Exit ? 0 : pair.pointCount);
    for (std::size_t p = 0; p < collision.contacts.size(); ++p) {
        const Point& point = points_[pair.firstPoint + p];
        Vector3 normal = sideA ? point.normalTowardsA : -point.normalTowardsA;
        ContactPoint& contact = collision.contacts[p];
        contact.point = point.position;
        contact.normal = normal;
        contact.separation = point.separation;
        Keep(contact.thisCollider, self.collider);
        Keep(contact.otherCollider, other.collider);
        collision.impulse += normal * point.impulse;
    }
}

void ContactTracker::Dispatch() {
    for (std::size_t e = 0; e < eventCount_; ++e) {
        const Event& event = events_[e];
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
