// The physics world on Bullet: which colliders and bodies are in it, keeping it in step with the scene, and
// the step itself (private to the physics module).
//
// Colliders and bodies join when enabled and leave when disabled or destroyed. Placing a collider (static,
// a child of a body's compound, or a trigger following a body) waits for the next Sync, which every step
// and every query runs first: by then the scene has settled, whatever order components were added in.
// Sync also picks up hand moves (a Transform whose change count differs from the one the world last saw or
// wrote) and layer changes: of bodies by looking at each, of colliders by looking only at those whose
// object told the world it changed (there are hundreds of static ones that never move).
//
// Once the last collider and body have left, the next to join finds Bullet's parts made anew: a scene's world
// starts as the run's first did, with no proxy numbers, pair order or contact order left by the scenes
// before, so a race replayed in the same run steps exactly as it was driven.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/bullet/CollisionFilter.h"
#include "engine/physics/bullet/ContactTracker.h"
#include "engine/physics/bullet/LayerMatrix.h"
#include "engine/physics/bullet/PhysicsRecords.h"

#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // --- membership, called by the components ----------------------------------------------------
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // The shape or the trigger flag changed: the collider is placed afresh at the next Sync.
    void ReplaceCollider(Collider& collider);
    Rigidbody* AttachedRigidbody(const Collider& collider) const;
    // The collider's object moved or changed layer: the next Sync looks at it.
    void NoteColliderChanged(ColliderRecord& collider);
    void AddBody(Rigidbody& rigidbody);
    void RemoveBody(Rigidbody& rigidbody);
    // Mass, gravity or constraints changed.
    void ApplyBodySettings(BodyRecord& body);
    // Kinematic on or off.
    void ChangeBodyKind(BodyRecord& body);
    // Puts the body and its Transform at a pose at once, keeping its velocity.
    void Teleport(BodyRecord& body, Vector3 position, Quaternion rotation);
    // Takes a hand move of the body's Transform now rather than at the next Sync.
    void SyncBody(BodyRecord& body);
    // Wakes a sleeping body (kinematic ones never sleep).
    void Activate(BodyRecord& body);

    // --- frame loop ------------------------------------------------------------------------------
    // Puts bodies showing an interpolated pose back to their physics pose.
    void BeginFrame();
    // One step of `seconds`, then the contact hooks.
    void Step(float seconds);
    // Shows interpolating bodies `fraction` (0 to 1) of the way from their previous to their current pose.
    void ShowInterpolatedPoses(float fraction);
    void Sync();
    // Places waiting colliders and rebuilds changed compounds (so a body's mass spread is current).
    void FlushStructure();

    // --- settings --------------------------------------------------------------------------------
    Vector3 gravity() const { return gravity_; }
    void setGravity(Vector3 acceleration);
    const LayerMatrix& layers() const { return layers_; }
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    // Contacts solved and their hooks called in an order of the bodies and colliders touching, rather than
    // in the order Bullet's lists hold them after other bodies' contacts came and went: a body's step then
    // depends on its own contacts alone. It changes how the world steps; Bullet's parts made anew take
    // their own order again.
    void setFixedContactOrder(bool fixed);

    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }

private:
    // Bullet's parts, new, with the world's settings.
    void MakeBullet();
    void RenewIfEmptied();

    // --- placement -------------------------------------------------------------------------------
    BodyRecord* ResolveOwner(const ColliderRecord& collider) const;
    void Place(ColliderRecord& collider);
    void PlaceStatic(ColliderRecord& collider);
    void PlaceTrigger(ColliderRecord& collider);
    void Unplace(ColliderRecord& collider);
    void MarkForPlacement(ColliderRecord& collider);
    void RebuildCompound(BodyRecord& body);
    void ConfigureBody(BodyRecord& body);
    btVector3 Inertia(const BodyRecord& body) const;
    void AddToWorld(BodyRecord& body);
    void Refresh(btCollisionObject& object);

    // --- syncing with the scene ------------------------------------------------------------------
    void SyncChangedColliders();
    void TeleportFromTransform(BodyRecord& body);
    void ColliderMoved(ColliderRecord& collider);
    void LayerChanged(ColliderRecord& collider, int layer);
    btTransform LocalPose(const BodyRecord& body, const ColliderRecord& collider) const;
    void FollowBody(ColliderRecord& trigger);
    // Writes a pose to the body's Transform unless a hand move is waiting (or `force`). True when written.
    bool WritePose(BodyRecord& body, Vector3 position, Quaternion rotation, bool force = false);

    // --- the step --------------------------------------------------------------------------------
    void PrepareForStep(BodyRecord& body, float seconds);
    void FinishStep(BodyRecord& body, float seconds);
    void ClampContinuousMotion(BodyRecord& body, btTransform& pose, float seconds);

    // The matrix and the filter outlive Bullet's parts, whose pair cache points at the filter.
    LayerMatrix layers_;
    PairFilter filter_;
    // Bullet's parts, in the order they must be made (and the reverse in which they go).
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

    ContactTracker contacts_;
    Vector3 gravity_ = {0.0f, -9.81f, 0.0f};
    std::vector<ColliderRecord*> colliders_; // every collider in the world, placed or waiting
    std::vector<BodyRecord*> bodies_;
    std::vector<ColliderRecord*> changed_; // colliders whose object changed since the last Sync
    bool structureDirty_ = false;
    bool renewDue_ = false; // something left since Bullet's parts were made
};

} // namespace engine
