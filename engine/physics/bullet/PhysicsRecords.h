// The physics world's bookkeeping for each collider and body: their Bullet objects and what was last
// synced from the scene (private to the physics module).
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/bullet/GroundRayGrid.h"
#include "engine/scene/ObjectWatcher.h"

#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class BulletWorld;
class Collider;
class GameObject;
class Rigidbody;
class Transform;
struct BodyRecord;

// What a Bullet collision object stands for, kept in its user index; its user pointer is the record.
enum class ObjectKind : int {
    Unknown = 0,
    StaticCollider = 1, // user pointer: ColliderRecord
    Body = 2,           // user pointer: BodyRecord
    TriggerProxy = 3    // a body's trigger collider following the body; user pointer: ColliderRecord
};

// The triangles behind a mesh collider: built once per mesh, kept while the collider keeps the mesh.
struct MeshShapeData {
    std::shared_ptr<const CollisionMesh> mesh;
    // Used instead of the mesh's own indices when some were out of range (those triangles made degenerate).
    std::vector<std::vector<std::uint32_t>> repairedSubMeshes;
    // Overall index of the first triangle of each Bullet part (one part per non-empty sub-mesh).
    std::vector<int> partFirstTriangle;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    std::unique_ptr<btTriangleInfoMap> edges;
    // Made on the first ray straight down into the mesh (null when the mesh's tree does not allow one).
    std::unique_ptr<GroundRayGrid> groundRays;
    bool groundRaysMade = false;
};

// Watches its object while in a world, so a Sync looks only at colliders that moved or changed layer.
struct ColliderRecord final : ObjectWatcher {
    enum class Placement { None, Static, BodyChild, BodyTrigger };

    explicit ColliderRecord(Collider& aCollider);
    void WatchedObjectChanged() override;

    Collider* collider;
    Transform* transform;
    GameObject* gameObject;
    BulletWorld* world = nullptr; // set while the collider is in a world

    // --- shape, in world units: the object's scale is applied ------------------------------------
    btCollisionShape* shape = nullptr; // null when there is no geometry (a mesh collider without triangles)
    std::unique_ptr<btCollisionShape> ownedShape;
    std::unique_ptr<MeshShapeData> mesh;
    Vector3 shapeScale;
    Vector3 shapeCenter; // the collider's centre, scaled, in the object's axes
    float inscribedRadius = 0.0f;
    bool shapeDirty = true;

    // --- placement in the world ------------------------------------------------------------------
    Placement placement = Placement::None;
    bool needsPlacement = false;
    BodyRecord* owner = nullptr;                        // BodyChild, BodyTrigger
    std::unique_ptr<btCollisionObject> ownObject;       // Static, BodyTrigger
    btTransform localPose = btTransform::getIdentity(); // BodyChild, BodyTrigger: in the owner's frame
    int layer = 0;
    std::uint64_t seenChange = 0; // the Transform's change count when last synced
    bool changeQueued = false;    // in the world's list of colliders to look at in the next Sync
    std::size_t slot = 0;         // index in the world's collider list
};

struct BodyRecord {
    explicit BodyRecord(Rigidbody& aRigidbody);

    Rigidbody* rigidbody;
    Transform* transform;
    GameObject* gameObject;
    BulletWorld* world = nullptr; // set while the body is in a world

    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> solids;   // children of the compound
    std::vector<ColliderRecord*> triggers; // trigger proxies following the body
    bool compoundDirty = false;
    std::uint32_t layers = 0;     // the solid colliders' layers, bit n = layer n
    float inscribedRadius = 0.0f; // of the thinnest solid collider, for continuous detection
    btVector3 sweptCentre{0.0f, 0.0f,
                          0.0f}; // that collider's centre in the body's axes, where the sweep runs

    std::uint64_t writtenChange = 0; // the Transform's change count right after the world last wrote it
    bool showingInterpolated = false;
    Vector3 previousPosition, currentPosition; // the pose before and after the last step
    Quaternion previousRotation, currentRotation;

    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    Vector3 movePosition;
    Quaternion moveRotation;
    Vector3 angularAcceleration; // torque added in Acceleration mode, applied over the next step
    btTransform stepStart = btTransform::getIdentity(); // the pose the current step started from
    bool movedAtStepStart = false; // MovePosition or MoveRotation took effect as the step began
    Vector3 preStepVelocity;       // linear velocity as the step began, for relative velocities
    std::size_t slot = 0;          // index in the world's body list
};

// --- reading Bullet objects back -----------------------------------------------------------------

ObjectKind KindOf(const btCollisionObject* object);
// The collider behind a collision object; `childIndex` picks the collider of a body's compound.
ColliderRecord* ColliderOf(const btCollisionObject* object, int childIndex);
// The collider behind a shape as Bullet's narrow phase presents it (a compound child, a mesh triangle...).
ColliderRecord* ColliderOf(const btCollisionObjectWrapper* wrapper);

} // namespace engine
