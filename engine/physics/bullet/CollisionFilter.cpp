// Pair rules for the broad phase, per-child layer tests for compound bodies, and new-contact adjustments.
#include "engine/physics/bullet/CollisionFilter.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/physics/bullet/PhysicsRecords.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

namespace engine {

namespace {

std::uint32_t LayerBit(int layer) {
    return 1u << static_cast<unsigned>(layer);
}

// Colliders on layers the matrix keeps apart pass through each other even inside one compound pair.
bool ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* first = static_cast<const ColliderRecord*>(a->getUserPointer());
    const auto* second = static_cast<const ColliderRecord*>(b->getUserPointer());
    if (!first || !second || !first->world) return true;
    return first->world->layers().Collide(first->layer, second->layer);
}

bool OnContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                    const btCollisionObjectWrapper* wrapper1, int part1, int index1) {
    // In a convex-versus-mesh manifold the mesh is always the second object. This replaces normals that
    // point out of a triangle's inner edges with the surface normal, so sliding shapes do not hop on seams.
    // Both faces count: a wall met from behind its winding must not push the kart through it.
    btAdjustInternalEdgeContacts(point, wrapper1, wrapper0, part1, index1,
                                 BT_TRIANGLE_CONVEX_DOUBLE_SIDED | BT_TRIANGLE_CONCAVE_DOUBLE_SIDED);
    const ColliderRecord* a = ColliderOf(wrapper0);
    const ColliderRecord* b = ColliderOf(wrapper1);
    if (a && b) {
        const PhysicMaterial& ma = a->collider->material();
        const PhysicMaterial& mb = b->collider->material();
        point.m_combinedFriction =
            PhysicMaterial::Combine(ma.friction, ma.frictionCombine, mb.friction, mb.frictionCombine);
        point.m_combinedRestitution =
            PhysicMaterial::Combine(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
    }
    return true;
}

} // namespace

Participant Describe(const btCollisionObject* object) {
    Participant participant;
    switch (KindOf(object)) {
    case ObjectKind::Body: {
        const auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
        participant.body = body;
        participant.dynamic = !body->rigidbody->isKinematic();
        participant.layers = body->layers;
        break;
    }
    case ObjectKind::StaticCollider: {
        const auto* collider = static_cast<const ColliderRecord*>(object->getUserPointer());
        participant.trigger = !object->hasContactResponse();
        participant.layers = LayerBit(collider->layer);
        break;
    }
    case ObjectKind::TriggerProxy: {
        const auto* collider = static_cast<const ColliderRecord*>(object->getUserPointer());
        participant.body = collider->owner;
        participant.trigger = true;
        participant.layers = LayerBit(collider->layer);
        break;
    }
    case ObjectKind::Unknown:
        break;
    }
    return participant;
}

bool MayTouch(const Participant& a, const Participant& b, const LayerMatrix& layers) {
    if (!a.body && !b.body) return false;
    if (a.body == b.body) return false;
    if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;
    return layers.AnyCollide(a.layers, b.layers);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    return MayTouch(Describe(static_cast<const btCollisionObject*>(proxy0->m_clientObject)),
                    Describe(static_cast<const btCollisionObject*>(proxy1->m_clientObject)), layers_);
}

void InstallBulletCallbacks() {
    gCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gContactAddedCallback = &OnContactAdded;
}

} // namespace engine
