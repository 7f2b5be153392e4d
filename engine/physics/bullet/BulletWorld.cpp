// The physics world on Bullet: placing colliders and bodies, syncing with the scene, and stepping.
#include "engine/physics/bullet/BulletWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/ColliderShapes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Bullet's own group and mask filtering is replaced by PairFilter: every object is in every group.
constexpr int kAllGroups = -1;
// Contact manifolds and collision algorithms kept ready in Bullet's pools: ten times what a race holds.
constexpr int kPooledContacts = 512;
// Bodies slower than this (units/s, radians/s) for a second fall asleep until something wakes them. Such a
// body has crept under 5 cm by then and is seen lying still; each step it waits awake costs its contacts
// with the road's triangles (half of a loose prop's or a block's awake steps were a two-second wait).
constexpr float kSleepLinearSpeed = 0.05f;
constexpr float kSleepAngularSpeed = 0.05f;
constexpr float kSleepAfterSeconds = 1.0f;
// Continuous detection sweeps a sphere of this share of the body's thinnest collider.
constexpr float kSweptSphereShare = 0.5f;
// A seen change count that no Transform has: the collider is synced at the next Sync.
constexpr std::uint64_t kStale = std::numeric_limits<std::uint64_t>::max();

// A layer the matrix does not accept counts as layer 0, so no such number reaches the shift in
// LayerBit.
int SanitizedLayer(int layer) {
    return LayerMatrix::Valid(layer) ? layer : 0;
}

std::uint32_t LayerBit(int layer) {
    return 1u << static_cast<unsigned>(layer);
}

// Where the collider's shape sits in the world: its object's pose moved by its scaled centre.
btTransform ColliderFrame(const ColliderRecord& collider) {
    Quaternion rotation = collider.transform->rotation();
    return ToBullet(collider.transform->position() + rotation * collider.shapeCenter, rotation);
}

// Within a millionth of a unit and about a thousandth of a radian. The absolute value is needed
// because q and -q are the same rotation. The slack absorbs the rounding in LocalPose, which would
// otherwise rebuild a compound whenever its body moved.
bool SamePose(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
           std::fabs(a.getRotation().dot(b.getRotation())) > 1.0f - 1e-7f;
}

// One multiplier per axis, 0 for frozen and 1 for free: FreezePositionX | FreezePositionZ gives
// (0, 1, 0).
btVector3 LinearFactor(RigidbodyConstraints constraints) {
    return {HasConstraints(constraints, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasConstraints(constraints, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasConstraints(constraints, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

btVector3 AngularFactor(RigidbodyConstraints constraints) {
    return {HasConstraints(constraints, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasConstraints(constraints, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasConstraints(constraints, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

// Removes in constant time by moving the last entry into the gap, so the list's order changes:
// taking A out of [A, B, C] leaves [C, B], with C's slot now 0. The record's slot must be its true
// index. Removing the last entry works too, as it just replaces itself before the pop.
template <typename Record>
void SwapRemove(std::vector<Record*>& list, Record& record) {
    Record* last = list.back();
    list[record.slot] = last;
    last->slot = record.slot;
    list.pop_back();
}

// Keeps the order of the rest and does nothing when the collider is not in the list.
void Erase(std::vector<ColliderRecord*>& list, const ColliderRecord* collider) {
    list.erase(std::remove(list.begin(), list.end(), collider), list.end());
}

// The sweep of continuous detection: the first solid thing the body may touch, ignoring what it moves away
// from (or only grazes), as Bullet's own motion clamping does. A body it meets moved in the same step: what
// counts is how they move against each other, so two karts falling side by side do not hold each other up.
class ContinuousSweep final : public btCollisionWorld::ClosestConvexResultCallback {
public:
    ContinuousSweep(const btCollisionObject& self, const btVector3& from, const btVector3& to,
                    const LayerMatrix& layers, btScalar allowedPenetration, btScalar seconds)
        : ClosestConvexResultCallback(from, to), self_(self), participant_(Describe(&self)), layers_(layers),
          allowedPenetration_(allowedPenetration), seconds_(seconds) {}

    // Stands in for Bullet's group and mask test, which would let everything through here.
    // Triggers have no contact response, so a fast body is not stopped by them.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return other != &self_ && other->hasContactResponse() &&
               MayTouch(participant_, Describe(other), layers_);
    }
    // Returning 1 without calling the base class leaves the closest hit untouched, so an ignored
    // surface does not hide a solid one further along the path.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        btVector3 motion = m_convexToWorld - m_convexFromWorld;
        // Two bodies falling at 10 units/s over a 0.02 s step both move 0.2 down: the difference
        // is 0, so neither counts as an obstacle to the other.
        if (const btRigidBody* other = btRigidBody::upcast(result.m_hitCollisionObject))
            motion -= other->getLinearVelocity() * seconds_;
        // The normal points from the surface towards the sphere, so closing in gives a negative
        // product. The motion is not normalised: the body has to close by more than the allowed
        // penetration, as a distance, for the hit to count.
        if (normal.dot(motion) >= -allowedPenetration_) return 1.0f;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const btCollisionObject& self_;
    Participant participant_;
    const LayerMatrix& layers_;
    btScalar allowedPenetration_;
    btScalar seconds_;
};

} // namespace

BulletWorld::BulletWorld() : filter_(layers_) {
    // Hands the address of filter_ to Bullet. The filter and the layer matrix belong to this
    // object and not to the Bullet world, so the layer rules survive a renewal.
    MakeBullet();
    InstallBulletCallbacks();
}

// Builds an empty Bullet world in place of the old one. Objects are not carried over, so no
// collider or body may be in the world when this runs.
void BulletWorld::MakeBullet() {
    gDeactivationTime = kSleepAfterSeconds; // Bullet's own setting is one for every world
    // The dynamics world points to the solver, broadphase and dispatcher, so it goes first. The
    // dispatcher uses the pools of the configuration, which is therefore replaced only after the
    // dispatcher is gone.
    dynamics_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    // Bullet makes and touches its pools whole up front: its 4,096 of each (about 4 MB) are eighty times
    // the 50 or so contact manifolds a race holds at most. Past the pools Bullet allocates.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kPooledContacts;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kPooledContacts;
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get());
    // Bodies do not take this value, as they carry BT_DISABLE_WORLD_GRAVITY; ConfigureBody gives
    // each its own.
    dynamics_->setGravity(ToBullet(gravity_));
    // Static objects keep their bounds; moved ones are updated one by one.
    dynamics_->setForceUpdateAllAabbs(false);
    dynamics_->getPairCache()->setOverlapFilterCallback(&filter_);
    // A new Bullet world starts with its sorted pair order off, and the contact report has to
    // match it. A fixed order must be set again after a renewal.
    contacts_.setFixedOrder(false);
    renewDue_ = false;
}

// A removal only sets renewDue_; the new world is made when something is next added after both
// lists have run empty, so that it starts without leftovers in Bullet's caches. Callers must run
// this before they add to a list or to Bullet, or the emptiness test fails.
void BulletWorld::RenewIfEmptied() {
    if (renewDue_ && colliders_.empty() && bodies_.empty()) MakeBullet();
}

BulletWorld::~BulletWorld() {
    // Components may outlive the world (a runtime torn down around them): detach them so they do nothing.
    for (ColliderRecord* collider : colliders_) {
        // The Transform holds a bare pointer to the record and may live longer than this world, so
        // it must stop reporting here.
        collider->transform->RemoveWatcher(collider);
        collider->changeQueued = false;
        if (collider->ownObject) dynamics_->removeCollisionObject(collider->ownObject.get());
        collider->ownObject.reset();
        collider->placement = ColliderRecord::Placement::None;
        collider->owner = nullptr;
        collider->needsPlacement = false;
        collider->world = nullptr;
    }
    for (BodyRecord* body : bodies_) {
        dynamics_->removeRigidBody(body->body.get());
        // The shapes belong to the collider records and may be freed before the body, so the
        // compound must not keep pointers to them. Taking the last child each time leaves the
        // other indices alone.
        while (body->compound->getNumChildShapes() > 0)
            body->compound->removeChildShapeByIndex(body->compound->getNumChildShapes() - 1);
        body->solids.clear();
        body->triggers.clear();
        body->world = nullptr;
    }
}

// --- colliders -----------------------------------------------------------------------------------

void BulletWorld::AddCollider(Collider& collider) {
    // The record is made once and kept when the collider leaves, so coming back reuses it.
    if (!collider.record_) collider.record_ = std::make_unique<ColliderRecord>(collider);
    ColliderRecord& record = *collider.record_;
    if (record.world) return;
    RenewIfEmptied();
    record.world = this;
    record.slot = colliders_.size();
    colliders_.push_back(&record);
    record.transform->AddWatcher(&record);
    // Nothing goes into Bullet yet: the next FlushStructure finds the owner and builds the shape,
    // so many colliders added together, or before their body, cost one placement pass.
    MarkForPlacement(record);
}

void BulletWorld::RemoveCollider(Collider& collider) {
    ColliderRecord* record = collider.record_.get();
    if (!record || record->world != this) return;
    // Comes first because it needs the record's owner and placement to know what to take out of
    // where.
    Unplace(*record);
    record->needsPlacement = false;
    SwapRemove(colliders_, *record);
    record->transform->RemoveWatcher(record);
    // The queue holds bare pointers, and the record may be freed after this call, so it must not
    // wait there for the next sync.
    if (record->changeQueued) Erase(changed_, record);
    record->changeQueued = false;
    record->world = nullptr;
    renewDue_ = true;
}

// Queues without looking for a duplicate; changeQueued is how a caller can tell that the record is
// already waiting.
void BulletWorld::NoteColliderChanged(ColliderRecord& collider) {
    collider.changeQueued = true;
    changed_.push_back(&collider);
}

// Takes the collider out at once but puts it back at the next flush, where Place finds its owner
// afresh and rebuilds the shape if it is dirty or the scale has changed.
void BulletWorld::ReplaceCollider(Collider& collider) {
    ColliderRecord* record = collider.record_.get();
    if (!record || record->world != this) return;
    Unplace(*record);
    MarkForPlacement(*record);
}

Rigidbody* BulletWorld::AttachedRigidbody(const Collider& collider) const {
    const ColliderRecord* record = collider.record_.get();
    if (!record || record->world != this) return nullptr;
    // Until it is placed, a waiting collider has no owner stored, so the answer is worked out the
    // way Place will do it.
    const BodyRecord* owner = record->needsPlacement ? ResolveOwner(*record) : record->owner;
    return owner ? owner->rigidbody : nullptr;
}

// Both flags are needed: FlushStructure returns at once unless structureDirty_ is set, and then
// places only marked colliders.
void BulletWorld::MarkForPlacement(ColliderRecord& collider) {
    collider.needsPlacement = true;
    structureDirty_ = true;
}

// Walks from the collider's own object up to the root and takes the first body that is in this
// world. Bodies that are disabled are passed over, so a collider can join one further up. Null
// means the collider stands on its own as a static object.
BodyRecord* BulletWorld::ResolveOwner(const ColliderRecord& collider) const {
    if (!collider.collider->joinsBodies()) return nullptr;
    for (const Transform* t = collider.transform; t; t = t->parent()) {
        Rigidbody* rigidbody = t->gameObject()->GetComponent<Rigidbody>();
        if (rigidbody && rigidbody->record_ && rigidbody->record_->world == this)
            return rigidbody->record_.get();
    }
    return nullptr;
}

void BulletWorld::Place(ColliderRecord& collider) {
    collider.needsPlacement = false;
    Vector3 scale = collider.transform->lossyScale();
    // Scale is baked into the shape, so an unchanged scale lets a collider be placed again without
    // a rebuild.
    if (collider.shapeDirty || !(collider.shapeScale == scale)) ColliderShapes::Build(collider, scale);
    collider.layer = SanitizedLayer(collider.gameObject->layer());
    // Records the state this placement is based on, so the next sync does not take it for a move.
    collider.seenChange = collider.transform->changeCount();
    // A collider without a shape stays unplaced and without an owner. ColliderMoved passes it over
    // as well, so it takes a new MarkForPlacement to try again.
    if (!collider.shape) return;
    BodyRecord* owner = ResolveOwner(collider);
    if (!owner) {
        PlaceStatic(collider);
        return;
    }
    // Set before PlaceTrigger, which reads the owner to find its pose and to join its list.
    collider.owner = owner;
    collider.localPose = LocalPose(*owner, collider);
    if (collider.collider->isTrigger()) {
        PlaceTrigger(collider);
    } else {
        // A solid collider gets no Bullet object of its own. It only joins the list here, and
        // RebuildCompound adds its shape later in the same flush.
        collider.placement = ColliderRecord::Placement::BodyChild;
        owner->solids.push_back(&collider);
        owner->compoundDirty = true;
    }
}

// Shape, pose and flags are set before the object is added, because Bullet computes the bounds and
// looks for pairs at that moment. The user index tells what kind of record the user pointer leads
// to, so the two must be set together.
void BulletWorld::PlaceStatic(ColliderRecord& collider) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(collider.shape);
    object->setWorldTransform(ColliderFrame(collider));
    int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (collider.collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setUserIndex(static_cast<int>(ObjectKind::StaticCollider));
    object->setUserPointer(&collider);
    // Asleep like every static object: pairs with sleeping bodies then cost nothing.
    object->setActivationState(ISLAND_SLEEPING);
    dynamics_->addCollisionObject(object.get(), kAllGroups, kAllGroups);
    collider.ownObject = std::move(object);
    collider.placement = ColliderRecord::Placement::Static;
}

// A body's trigger is a separate object that follows the body, since contact response is switched
// off for a whole object and a trigger inside the compound would be solid.
void BulletWorld::PlaceTrigger(ColliderRecord& collider) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(collider.shape);
    object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
    object->setUserIndex(static_cast<int>(ObjectKind::TriggerProxy));
    object->setUserPointer(&collider);
    // Bullet skips a pair when both of its objects are inactive; staying awake keeps the trigger's
    // overlaps with sleeping bodies up to date.
    object->forceActivationState(DISABLE_DEACTIVATION);
    object->setWorldTransform(collider.owner->body->getWorldTransform() * collider.localPose);
    dynamics_->addCollisionObject(object.get(), kAllGroups, kAllGroups);
    collider.ownObject = std::move(object);
    collider.placement = ColliderRecord::Placement::BodyTrigger;
    collider.owner->triggers.push_back(&collider);
}

// Undoes whichever placement the collider has, and does nothing for one that has none. It does not
// mark the collider for placement: callers that want it back do so themselves. The owner is
// cleared last because the cases above need it.
void BulletWorld::Unplace(ColliderRecord& collider) {
    switch (collider.placement) {
    case ColliderRecord::Placement::Static:
        dynamics_->removeCollisionObject(collider.ownObject.get());
        collider.ownObject.reset();
        break;
    case ColliderRecord::Placement::BodyTrigger:
        dynamics_->removeCollisionObject(collider.ownObject.get());
        collider.ownObject.reset();
        Erase(collider.owner->triggers, &collider);
        break;
    case ColliderRecord::Placement::BodyChild:
        // Out of the compound at once: the shape may be gone before the next Sync.
        collider.owner->compound->removeChildShape(collider.shape);
        Erase(collider.owner->solids, &collider);
        collider.owner->compoundDirty = true;
        structureDirty_ = true;
        break;
    case ColliderRecord::Placement::None:
        break;
    }
    collider.placement = ColliderRecord::Placement::None;
    collider.owner = nullptr;
}

// Placing comes before rebuilding, because Place adds solids to their body and marks its compound
// dirty. However many colliders a body gains or loses between flushes, its compound is rebuilt
// once.
void BulletWorld::FlushStructure() {
    if (!structureDirty_) return;
    for (ColliderRecord* collider : colliders_)
        if (collider->needsPlacement) Place(*collider);
    for (BodyRecord* body : bodies_)
        if (body->compoundDirty) RebuildCompound(*body);
    structureDirty_ = false;
}

// --- bodies --------------------------------------------------------------------------------------

void BulletWorld::AddBody(Rigidbody& rigidbody) {
    if (!rigidbody.record_) rigidbody.record_ = std::make_unique<BodyRecord>(rigidbody);
    BodyRecord& record = *rigidbody.record_;
    if (record.world) return;
    RenewIfEmptied();
    record.world = this;
    record.slot = bodies_.size();
    bodies_.push_back(&record);
    if (!record.body) {
        record.compound = std::make_unique<btCompoundShape>();
        // Only starting values: ConfigureBody sets the real mass, inertia and flags below, and
        // again once the compound has its children.
        btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass(), nullptr, record.compound.get());
        record.body = std::make_unique<btRigidBody>(info);
        record.body->setUserIndex(static_cast<int>(ObjectKind::Body));
        record.body->setUserPointer(&record);
        record.body->setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
        // Without this flag, adding the body to Bullet would overwrite its own gravity with the
        // world's, and useGravity would be lost at each rebuild.
        record.body->setFlags(record.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    Vector3 position = record.transform->position();
    Quaternion rotation = record.transform->rotation();
    btTransform pose = ToBullet(position, rotation);
    record.body->setWorldTransform(pose);
    // Bullet measures a kinematic body's velocity from this pose, so an old one would give the
    // body a false speed in its first step.
    record.body->setInterpolationWorldTransform(pose);
    record.previousPosition = record.currentPosition = position;
    record.previousRotation = record.currentRotation = rotation;
    // Marks the Transform as already read, so SyncBody does not treat the starting pose as a hand
    // move.
    record.writtenChange = record.transform->changeCount();
    record.showingInterpolated = false;
    record.hasMovePosition = record.hasMoveRotation = false;
    record.angularAcceleration = Vector3::zero();
    // Restores what RemoveBody saved or what was set while out of the world. It comes before
    // ConfigureBody, which zeroes the frozen axes.
    record.body->setLinearVelocity(ToBullet(rigidbody.velocity_));
    record.body->setAngularVelocity(ToBullet(rigidbody.angularVelocity_));
    // Before the body is added, because Bullet sorts it by the flags set here.
    ConfigureBody(record);
    AddToWorld(record);
    // Colliders below now move with this body.
    for (Collider* collider : record.gameObject->GetComponentsInChildren<Collider>()) {
        ColliderRecord* member = collider->record_.get();
        // Colliders under a nearer body are taken out as well; ResolveOwner then leads them back
        // to that same body.
        if (member && member->world == this) {
            Unplace(*member);
            MarkForPlacement(*member);
        }
    }
    // Forces a rebuild even when no collider joins, so layers and radius are not left from an
    // earlier stay.
    record.compoundDirty = true;
    structureDirty_ = true;
}

void BulletWorld::RemoveBody(Rigidbody& rigidbody) {
    BodyRecord* record = rigidbody.record_.get();
    if (!record || record->world != this) return;
    // Otherwise the Transform would be left at a pose between two steps, and the body would resume
    // from there.
    if (record->showingInterpolated) WritePose(*record, record->currentPosition, record->currentRotation);
    rigidbody.velocity_ = FromBullet(record->body->getLinearVelocity());
    rigidbody.angularVelocity_ = FromBullet(record->body->getAngularVelocity());
    // Its colliders become static, or join a body further up, at the next Sync.
    std::vector<ColliderRecord*> members = record->solids;
    members.insert(members.end(), record->triggers.begin(), record->triggers.end());
    for (ColliderRecord* member : members) {
        Unplace(*member);
        MarkForPlacement(*member);
    }
    dynamics_->removeRigidBody(record->body.get());
    SwapRemove(bodies_, *record);
    record->world = nullptr;
    // Set by Unplace above. AddBody sets it again if the body returns.
    record->compoundDirty = false;
    renewDue_ = true;
}

btVector3 BulletWorld::Inertia(const BodyRecord& body) const {
    float mass = body.rigidbody->mass();
    if (body.compound->getNumChildShapes() == 0) {
        // A body without solid colliders still turns under torque: as a solid ball of radius 0.5.
        float ball = 0.4f * mass * 0.25f;
        return {ball, ball, ball};
    }
    // Follows from the children present now, which is why a changed compound has to go through
    // ConfigureBody again.
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    body.compound->calculateLocalInertia(mass, inertia);
    return inertia;
}

// Carries the component's settings over to Bullet without adding or removing the body. The mass
// comes first because Bullet derives other values from it, among them the gravity force. Callers
// decide whether the body is woken.
void BulletWorld::ConfigureBody(BodyRecord& record) {
    const Rigidbody& rigidbody = *record.rigidbody;
    btRigidBody& body = *record.body;
    int flags = body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (rigidbody.isKinematic()) {
        body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        // A mass of 0 makes Bullet set the static flag, which must go again or the body would be
        // sorted with the static objects.
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        body.setMassProps(rigidbody.mass(), Inertia(record));
        flags &= ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    bool falls = rigidbody.useGravity() && !rigidbody.isKinematic();
    body.setGravity(falls ? ToBullet(gravity_) : btVector3(0.0f, 0.0f, 0.0f));
    btVector3 linear = LinearFactor(rigidbody.constraints());
    btVector3 angular = AngularFactor(rigidbody.constraints());
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    // A body already moving along an axis that has just been frozen would otherwise keep that
    // speed.
    body.setLinearVelocity(body.getLinearVelocity() * linear);
    body.setAngularVelocity(body.getAngularVelocity() * angular);
}

void BulletWorld::AddToWorld(BodyRecord& record) {
    dynamics_->addRigidBody(record.body.get(), kAllGroups, kAllGroups);
    Activate(record);
}

void BulletWorld::Activate(BodyRecord& record) {
    btRigidBody& body = *record.body;
    if (record.rigidbody->isKinematic()) {
        // Kinematic bodies never sleep, so the step always takes their moves.
        body.forceActivationState(DISABLE_DEACTIVATION);
        return;
    }
    // Bullet's ordinary state change cannot leave DISABLE_DEACTIVATION. Without the forced one, a
    // body that was once kinematic would never fall asleep again.
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
}

void BulletWorld::ApplyBodySettings(BodyRecord& record) {
    ConfigureBody(record);
    // A sleeping body would not respond to the change: one that has just been given gravity would
    // stay hanging in the air.
    Activate(record);
}

void BulletWorld::ChangeBodyKind(BodyRecord& record) {
    // Bullet sorts bodies into static, kinematic and dynamic when they are added: add it again.
    dynamics_->removeRigidBody(record.body.get());
    ConfigureBody(record);
    AddToWorld(record);
}

void BulletWorld::RebuildCompound(BodyRecord& record) {
    // The body leaves while its shape is exchanged, so that Bullet drops the pairs and contacts it
    // had cached for the old children.
    dynamics_->removeRigidBody(record.body.get());
    auto compound = std::make_unique<btCompoundShape>();
    record.layers = 0;
    record.inscribedRadius = 0.0f;
    record.sweptCentre.setZero();
    for (ColliderRecord* solid : record.solids) {
        compound->addChildShape(solid->localPose, solid->shape);
        record.layers |= LayerBit(solid->layer);
        // Keeps the thinnest collider and its centre for the continuous sweep: radii 0.5 and then
        // 0.3 give 0.3. A radius of 0 means none has been taken yet.
        if (record.inscribedRadius == 0.0f || solid->inscribedRadius < record.inscribedRadius) {
            record.inscribedRadius = solid->inscribedRadius;
            record.sweptCentre = solid->localPose.getOrigin();
        }
    }
    // The body must point to the new compound before the next line frees the old one.
    record.body->setCollisionShape(compound.get());
    record.compound = std::move(compound);
    record.compoundDirty = false;
    ConfigureBody(record);
    AddToWorld(record);
}

void BulletWorld::Refresh(btCollisionObject& object) {
    // Pairs are filtered when made: taking the object out and in again lets the filter look afresh.
    dynamics_->removeCollisionObject(&object);
    dynamics_->addCollisionObject(&object, kAllGroups, kAllGroups);
}

void BulletWorld::Teleport(BodyRecord& record, Vector3 position, Quaternion rotation) {
    btTransform pose = ToBullet(position, rotation);
    record.body->setWorldTransform(pose);
    record.body->setInterpolationWorldTransform(pose);
    // With both poses equal there is nothing to interpolate, so the body appears at the new place
    // instead of gliding there.
    record.previousPosition = record.currentPosition = position;
    record.previousRotation = record.currentRotation = rotation;
    record.showingInterpolated = false;
    // Forced, because a hand move that has not been synced yet is meant to be replaced by this
    // pose.
    WritePose(record, position, rotation, true);
    // Bounds are not refreshed for every object at each step, so code that moves one has to update
    // them or its pairs go missing.
    dynamics_->updateSingleAabb(record.body.get());
    for (ColliderRecord* trigger : record.triggers)
        FollowBody(*trigger);
    Activate(record);
}

// --- settings ------------------------------------------------------------------------------------

void BulletWorld::setGravity(Vector3 acceleration) {
    gravity_ = acceleration;
    dynamics_->setGravity(ToBullet(acceleration));
    // Each body carries its own gravity, so a new value has to be handed to all of them. This also
    // wakes them, and kinematic bodies and those without useGravity still get zero.
    for (BodyRecord* body : bodies_)
        ApplyBodySettings(*body);
}

void BulletWorld::setFixedContactOrder(bool fixed) {
    // Bullet then takes the pairs and each island's contacts sorted by their objects' proxies.
    dynamics_->getDispatchInfo().m_deterministicOverlappingPairs = fixed;
    contacts_.setFixedOrder(fixed);
}

void BulletWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!LayerMatrix::Valid(layerA) || !LayerMatrix::Valid(layerB)) return;
    // True when the matrix already says so, which spares taking objects out and putting them back.
    if (layers_.Collide(layerA, layerB) == !ignore) return;
    layers_.SetIgnore(layerA, layerB, ignore);
    // Layers 3 and 5 give 8 | 32 = 40. Pairs already made keep their old verdict, so each object
    // on either layer has to enter Bullet again.
    std::uint32_t affected = LayerBit(layerA) | LayerBit(layerB);
    for (ColliderRecord* collider : colliders_)
        if (collider->ownObject && (LayerBit(collider->layer) & affected)) Refresh(*collider->ownObject);
    for (BodyRecord* body : bodies_) {
        // The body's mask joins the layers of all its solids, so one affected child is enough.
        if (!(body->layers & affected)) continue;
        dynamics_->removeRigidBody(body->body.get());
        AddToWorld(*body);
    }
}

// --- syncing with the scene ----------------------------------------------------------------------

void BulletWorld::Sync() {
    FlushStructure();
    for (BodyRecord* body : bodies_)
        SyncBody(*body);
    SyncChangedColliders();
    FlushStructure();
}

void BulletWorld::SyncChangedColliders() {
    // In the order of the collider list, as when every collider was looked at: objects taken out and put
    // back into Bullet (a layer change) keep the same order, and with it the same simulation.
    std::sort(changed_.begin(), changed_.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->slot < b->slot; });
    for (ColliderRecord* collider : changed_) {
        collider->changeQueued = false;
        if (collider->transform->changeCount() != collider->seenChange) ColliderMoved(*collider);
        // Read after the move: if that took the collider out, LayerChanged only stores the number,
        // and Place reads the layer again anyway.
        int layer = SanitizedLayer(collider->gameObject->layer());
        if (layer != collider->layer) LayerChanged(*collider, layer);
    }
    changed_.clear();
}

void BulletWorld::SyncBody(BodyRecord& record) {
    // writtenChange is the count after the world's own last write, so any difference means that
    // something else moved the Transform. No poses need comparing.
    if (record.transform->changeCount() != record.writtenChange) TeleportFromTransform(record);
}

// Like Teleport but with the Transform as the source, so nothing is written back. Velocity is
// kept. Triggers are not moved here: they changed along with their parent, and ColliderMoved makes
// them follow.
void BulletWorld::TeleportFromTransform(BodyRecord& record) {
    Vector3 position = record.transform->position();
    Quaternion rotation = record.transform->rotation();
    btTransform pose = ToBullet(position, rotation);
    record.body->setWorldTransform(pose);
    record.body->setInterpolationWorldTransform(pose);
    record.previousPosition = record.currentPosition = position;
    record.previousRotation = record.currentRotation = rotation;
    record.showingInterpolated = false;
    record.writtenChange = record.transform->changeCount();
    dynamics_->updateSingleAabb(record.body.get());
    Activate(record);
}

void BulletWorld::ColliderMoved(ColliderRecord& collider) {
    collider.seenChange = collider.transform->changeCount();
    // An unplaced collider has nothing to move. Place will read its pose when its turn comes.
    if (collider.needsPlacement || collider.placement == ColliderRecord::Placement::None) return;
    // A body's own object cannot change owner by moving; anything else may have been reparented.
    bool ownObject = collider.owner && collider.owner->gameObject == collider.gameObject;
    // A new parent can mean another body or none, and a new scale needs a new shape; neither can
    // be fixed by moving the object, so the collider is placed from the start.
    if ((!ownObject && ResolveOwner(collider) != collider.owner) ||
        !(collider.transform->lossyScale() == collider.shapeScale)) {
        Unplace(collider);
        collider.shapeDirty = true;
        MarkForPlacement(collider);
        return;
    }
    switch (collider.placement) {
    case ColliderRecord::Placement::Static:
        collider.ownObject->setWorldTransform(ColliderFrame(collider));
        dynamics_->updateSingleAabb(collider.ownObject.get());
        break;
    case ColliderRecord::Placement::BodyChild: {
        btTransform local = LocalPose(*collider.owner, collider);
        // When the whole body moves, its children keep their place relative to it, and the costly
        // rebuild is skipped. Only a child moved within the body gets past this test.
        if (!SamePose(local, collider.localPose)) {
            collider.localPose = local;
            collider.owner->compoundDirty = true;
            structureDirty_ = true;
        }
        break;
    }
    case ColliderRecord::Placement::BodyTrigger:
        collider.localPose = LocalPose(*collider.owner, collider);
        FollowBody(collider);
        break;
    case ColliderRecord::Placement::None:
        break;
    }
}

void BulletWorld::LayerChanged(ColliderRecord& collider, int layer) {
    collider.layer = layer;
    if (collider.ownObject) {
        Refresh(*collider.ownObject);
    } else if (collider.placement == ColliderRecord::Placement::BodyChild) {
        // The rebuild works out the body's layer mask again and adds the body afresh, so its pairs
        // are filtered by the new layer.
        collider.owner->compoundDirty = true;
        structureDirty_ = true;
    }
}

// The pose relative to the body, in world units: a body at (10, 0, 0) without rotation and a
// collider centred at (10, 1, 0) give (0, 1, 0). Both sides are read from Transforms, which move
// together, so the result also holds while an interpolated pose is shown.
btTransform BulletWorld::LocalPose(const BodyRecord& body, const ColliderRecord& collider) const {
    Quaternion toBody = Quaternion::Inverse(body.transform->rotation());
    Quaternion rotation = collider.transform->rotation();
    Vector3 centre = collider.transform->position() + rotation * collider.shapeCenter;
    return ToBullet(toBody * (centre - body.transform->position()), toBody * rotation);
}

// The body's Bullet pose must be up to date before this is called, as the trigger's pose is taken
// from it.
void BulletWorld::FollowBody(ColliderRecord& trigger) {
    trigger.ownObject->setWorldTransform(trigger.owner->body->getWorldTransform() * trigger.localPose);
    dynamics_->updateSingleAabb(trigger.ownObject.get());
}

// Refuses, and returns false, when the Transform was moved by hand since the last write: the hand
// move wins, and SyncBody picks it up later.
bool BulletWorld::WritePose(BodyRecord& record, Vector3 position, Quaternion rotation, bool force) {
    if (!force && record.transform->changeCount() != record.writtenChange) return false;
    // Writing moves the children too; a collider moved by hand since the last sync must still be seen.
    auto noteMembers = [](std::vector<ColliderRecord*>& members, bool before) {
        for (ColliderRecord* member : members) {
            // An untouched member with seen count 7 ends at its count after the write, so the sync
            // finds no move. One moved by hand, seen 7 but now at 8, gets kStale, which the second
            // pass leaves alone, so the sync still handles it.
            if (before && member->transform->changeCount() != member->seenChange)
                member->seenChange = kStale;
            else if (!before && member->seenChange != kStale)
                member->seenChange = member->transform->changeCount();
        }
    };
    noteMembers(record.solids, true);
    noteMembers(record.triggers, true);
    record.transform->SetPositionAndRotation(position, rotation);
    record.writtenChange = record.transform->changeCount();
    noteMembers(record.solids, false);
    noteMembers(record.triggers, false);
    return true;
}

// --- frame loop ----------------------------------------------------------------------------------

void BulletWorld::BeginFrame() {
    for (BodyRecord* body : bodies_) {
        if (!body->showingInterpolated) continue;
        // Cleared whether or not the write goes through: if it is refused, the Transform holds a
        // hand move and no longer an interpolated pose.
        body->showingInterpolated = false;
        WritePose(*body, body->currentPosition, body->currentRotation);
    }
}

// Changes only Transforms and never the Bullet poses: from x = 1.0 to 1.2 with a fraction of 0.25,
// the object is shown at 1.05 while the body stays at 1.2.
void BulletWorld::ShowInterpolatedPoses(float fraction) {
    fraction = Mathf::Clamp01(fraction);
    for (BodyRecord* body : bodies_) {
        if (body->rigidbody->interpolation() != RigidbodyInterpolation::Interpolate) continue;
        // A resting body already has the right pose, and not writing it spares its children a
        // change.
        if (body->previousPosition == body->currentPosition &&
            body->previousRotation == body->currentRotation)
            continue;
        Vector3 position = Vector3::LerpUnclamped(body->previousPosition, body->currentPosition, fraction);
        Quaternion rotation =
            Quaternion::SlerpUnclamped(body->previousRotation, body->currentRotation, fraction);
        // Only a pose that was really written needs undoing in BeginFrame.
        if (WritePose(*body, position, rotation)) body->showingInterpolated = true;
    }
}

// The order matters: scene changes go in first, then moves and drag, then the Bullet step, then
// poses back to the Transforms. Contacts are reported last, when all bodies have their new poses
// and no loop over bodies_ is running that a contact hook could disturb by adding or removing one.
void BulletWorld::Step(float seconds) {
    Sync();
    for (BodyRecord* body : bodies_)
        PrepareForStep(*body, seconds);
    // Exactly one step of the given length: no sub-steps, no interpolation of Bullet's own.
    dynamics_->stepSimulation(seconds, 0, seconds);
    for (BodyRecord* body : bodies_)
        FinishStep(*body, seconds);
    contacts_.Report(*dispatcher_);
}

void BulletWorld::PrepareForStep(BodyRecord& record, float seconds) {
    btRigidBody& body = *record.body;
    const Rigidbody& rigidbody = *record.rigidbody;
    record.previousPosition = record.currentPosition;
    record.previousRotation = record.currentRotation;
    btTransform pose = body.getWorldTransform();
    if (record.hasMovePosition) pose.setOrigin(ToBullet(record.movePosition));
    if (record.hasMoveRotation) pose.setRotation(ToBullet(record.moveRotation));
    bool moved = record.hasMovePosition || record.hasMoveRotation;
    // A move is good for one step only; a body that should keep going needs a new target each
    // time.
    record.hasMovePosition = record.hasMoveRotation = false;

    if (rigidbody.isKinematic()) {
        // Bullet derives a kinematic body's velocity from the last pose to this one.
        record.preStepVelocity =
            FromBullet((pose.getOrigin() - body.getWorldTransform().getOrigin()) / seconds);
        body.setWorldTransform(pose);
    } else {
        if (moved) {
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            Activate(record);
        }
        // Sleeping bodies are left as they are. A body given a force, a torque or a move has been
        // woken before this point.
        if (body.isActive()) {
            // Dividing never reverses the motion, however large the drag: 10 units/s with drag 0.5
            // and a 0.02 s step becomes 10 / 1.01, about 9.9.
            btVector3 velocity = body.getLinearVelocity() / (1.0f + rigidbody.drag() * seconds);
            btVector3 spin = body.getAngularVelocity() / (1.0f + rigidbody.angularDrag() * seconds) +
                             ToBullet(record.angularAcceleration * seconds);
            body.setLinearVelocity(velocity * body.getLinearFactor());
            body.setAngularVelocity(spin * body.getAngularFactor());
        }
        // Taken after drag but before gravity and contacts, since the step itself overwrites the
        // velocity.
        record.preStepVelocity = FromBullet(body.getLinearVelocity());
    }
    record.angularAcceleration = Vector3::zero();
    // Includes the move of this step, so FinishStep compares against where the body was placed and
    // not where it came from.
    record.stepStart = pose;
    record.movedAtStepStart = moved;
}

void BulletWorld::FinishStep(BodyRecord& record, float seconds) {
    btRigidBody& body = *record.body;
    const Rigidbody& rigidbody = *record.rigidbody;
    btTransform pose = body.getWorldTransform();
    if (!rigidbody.isKinematic()) {
        if (rigidbody.collisionDetectionMode() == CollisionDetectionMode::Continuous &&
            record.inscribedRadius > 0.0f)
            ClampContinuousMotion(record, pose, seconds);
        if (HasConstraints(rigidbody.constraints(), RigidbodyConstraints::FreezeRotation)) {
            // Fully frozen rotation stays exactly as it was, whatever the solver's rounding did.
            pose.setRotation(record.stepStart.getRotation());
            body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        }
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
    }
    // Exact comparison: a body that creeps must still have its Transform follow.
    bool still = !record.movedAtStepStart && pose.getOrigin() == record.stepStart.getOrigin() &&
                 pose.getRotation() == record.stepStart.getRotation();
    // Resting bodies skip the write, the bounds and the triggers, so their Transforms report no
    // change.
    if (!still) {
        record.currentPosition = FromBullet(pose.getOrigin());
        record.currentRotation = FromBullet(pose.getRotation());
        WritePose(record, record.currentPosition, record.currentRotation);
        dynamics_->updateSingleAabb(&body);
        for (ColliderRecord* trigger : record.triggers)
            FollowBody(*trigger);
    }
}

// Runs after the step and pulls the body back along its path if a thin obstacle lay in between.
// Only the pose is changed: the velocity stays, and contacts in later steps deal with it.
void BulletWorld::ClampContinuousMotion(BodyRecord& record, btTransform& pose, float seconds) {
    // The sweep runs through the collider's centre: a kart's sphere sits well above the kart's origin, which
    // lies on the road and would meet it at once.
    btVector3 from = record.stepStart * record.sweptCentre;
    btVector3 to = pose * record.sweptCentre;
    // A shorter move cannot carry the body's core past a surface unseen. With a radius of 0.5 and
    // a 0.02 s step, the sweep starts above 25 units/s.
    if ((to - from).length2() <= record.inscribedRadius * record.inscribedRadius) return;
    ContinuousSweep sweep(*record.body, from, to, layers_,
                          dynamics_->getDispatchInfo().m_allowedCcdPenetration, seconds);
    // Half the radius keeps the sphere clear of the ground the collider rests on: a radius of 0.5
    // sweeps a ball of 0.25.
    btSphereShape sphere(record.inscribedRadius * kSweptSphereShare);
    btTransform start(btQuaternion::getIdentity(), from);
    btTransform end(btQuaternion::getIdentity(), to);
    dynamics_->convexSweepTest(&sphere, start, end, sweep);
    // The hit fraction places the swept centre, and the turned offset leads back to the origin.
    // Centre (0, 0.5, 0) moving from x = 0 to 2 with a hit at 0.25 stops at (0.5, 0.5, 0), so an
    // unrotated body gets its origin at (0.5, 0, 0).
    if (sweep.hasHit())
        pose.setOrigin(from.lerp(to, sweep.m_closestHitFraction) - pose.getBasis() * record.sweptCentre);
}

} // namespace engine
