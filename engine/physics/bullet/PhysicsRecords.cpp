// Record construction, and finding the record behind a Bullet object or shape.
#include "engine/physics/bullet/PhysicsRecords.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

ColliderRecord::ColliderRecord(Collider& aCollider)
    : collider(&aCollider), transform(aCollider.transform()), gameObject(aCollider.gameObject()) {}

// Does nothing outside a world or when already queued, so however often the object moves between
// two Syncs, it takes one entry in the world's list.
void ColliderRecord::WatchedObjectChanged() {
    if (world && !changeQueued) world->NoteColliderChanged(*this);
}

BodyRecord::BodyRecord(Rigidbody& aRigidbody)
    : rigidbody(&aRigidbody), transform(aRigidbody.transform()), gameObject(aRigidbody.gameObject()) {}

ObjectKind KindOf(const btCollisionObject* object) {
    return object ? static_cast<ObjectKind>(object->getUserIndex()) : ObjectKind::Unknown;
}

// `childIndex` matters only for a body, whose compound holds one child per solid collider; static
// colliders and trigger proxies ignore it, so callers pass -1 for them.
ColliderRecord* ColliderOf(const btCollisionObject* object, int childIndex) {
    switch (KindOf(object)) {
    case ObjectKind::StaticCollider:
    case ObjectKind::TriggerProxy:
        return static_cast<ColliderRecord*>(object->getUserPointer());
    case ObjectKind::Body: {
        const btCompoundShape* compound = static_cast<BodyRecord*>(object->getUserPointer())->compound.get();
        // A hit without a child index arrives as -1 and gives null here instead of reading outside
        // the compound.
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        return static_cast<ColliderRecord*>(compound->getChildShape(childIndex)->getUserPointer());
    }
    case ObjectKind::Unknown:
        break;
    }
    // Also reached by an index matching no enumerator, such as the -1 Bullet gives a new object.
    return nullptr;
}

ColliderRecord* ColliderOf(const btCollisionObjectWrapper* wrapper) {
    if (!wrapper) return nullptr;
    // Compound children and whole shapes carry their record; a mesh's triangles are made on the fly.
    if (void* own = wrapper->getCollisionShape()->getUserPointer()) return static_cast<ColliderRecord*>(own);
    const btCollisionObject* object = wrapper->getCollisionObject();
    // A body's triangle cannot be traced to one child without its index, so the answer is null,
    // not a guess.
    return KindOf(object) == ObjectKind::Body ? nullptr : ColliderOf(object, -1);
}

} // namespace engine
