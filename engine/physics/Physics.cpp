// The Physics entry points: argument checks, bringing the world up to date, then the query.
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/physics/bullet/WorldQueries.h"

#include <cmath>

namespace engine::Physics {

namespace {

// Checks the arguments of physics queries and settings, then passes them to the current world.
// Rays and sweeps go through QueryWorld, which returns null for unusable input, and otherwise
// clamps the distance and syncs the world before WorldQueries runs. Refused input therefore looks
// like a miss: false or an empty list.
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The world brought up to date for a query, or null when the query cannot hit anything.
BulletWorld* QueryWorld(Vector3 origin, Vector3 direction, float& length) {
    // The direction may have any length, but one that normalizes to zero points nowhere and is
    // refused.
    if (!Finite(origin) || !Finite(direction) || direction.normalized() == Vector3::zero()) return nullptr;
    // NaN needs its own test, since NaN <= 0 is false and would slip through.
    if (std::isnan(length) || length <= 0.0f) return nullptr;
    // length is a reference, so the caller's maxDistance is cut as well: the default Infinity
    // becomes 100000 before the query uses it.
    length = Mathf::Min(length, kMaxQueryDistance);
    BulletWorld& world = PhysicsWorld::Get().bullet();
    world.Sync();
    return &world;
}

QuerySettings Settings(std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return {layerMask, triggers == QueryTriggerInteraction::Collide};
}

} // namespace

Vector3 gravity() {
    return PhysicsWorld::Get().bullet().gravity();
}

void setGravity(Vector3 acceleration) {
    // A NaN or infinite component leaves the previous gravity in place.
    if (Finite(acceleration)) PhysicsWorld::Get().bullet().setGravity(acceleration);
}

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
             QueryTriggerInteraction triggers) {
    BulletWorld* world = QueryWorld(origin, direction, maxDistance);
    // The && stops at a null world, so a refused query returns false without writing to hit.
    return world && WorldQueries::Raycast(*world, origin, direction.normalized(), maxDistance,
                                          Settings(layerMask, triggers), &hit);
}

bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
             QueryTriggerInteraction triggers) {
    BulletWorld* world = QueryWorld(origin, direction, maxDistance);
    return world && WorldQueries::Raycast(*world, origin, direction.normalized(), maxDistance,
                                          Settings(layerMask, triggers), nullptr);
}

std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                   std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    BulletWorld* world = QueryWorld(origin, direction, maxDistance);
    if (!world) return {};
    return WorldQueries::RaycastAll(*world, origin, direction.normalized(), maxDistance,
                                    Settings(layerMask, triggers));
}

bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, std::uint32_t layerMask,
              QueryTriggerInteraction triggers) {
    // From (0, 0, 0) to (0, 0, 5) this casts along Z for a distance of 5. Equal end points give a
    // zero direction, which QueryWorld refuses, so the result is false.
    return Raycast(start, end - start, hit, Vector3::Distance(start, end), layerMask, triggers);
}

bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    if (!std::isfinite(radius) || radius <= 0.0f) return false;
    BulletWorld* world = QueryWorld(origin, direction, maxDistance);
    return world && WorldQueries::SphereCast(*world, origin, radius, direction.normalized(), maxDistance,
                                             Settings(layerMask, triggers), hit);
}

std::vector<Collider*> OverlapSphere(Vector3 position, float radius, std::uint32_t layerMask,
                                     QueryTriggerInteraction triggers) {
    // There is no direction or distance here, so QueryWorld does not fit; the checks, the Sync and
    // the clamp to kMaxQueryDistance are done in place.
    if (!Finite(position) || !std::isfinite(radius) || radius <= 0.0f) return {};
    BulletWorld& world = PhysicsWorld::Get().bullet();
    world.Sync();
    return WorldQueries::OverlapSphere(world, position, Mathf::Min(radius, kMaxQueryDistance),
                                       Settings(layerMask, triggers));
}

void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::Get().bullet().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool GetIgnoreLayerCollision(int layerA, int layerB) {
    // Both layers are validated before the matrix is read, and an invalid one answers false. The
    // matrix tells whether layers collide, hence the negation.
    return LayerMatrix::Valid(layerA) && LayerMatrix::Valid(layerB) &&
           !PhysicsWorld::Get().bullet().layers().Collide(layerA, layerB);
}

void setFixedContactOrder(bool fixed) {
    PhysicsWorld::Get().bullet().setFixedContactOrder(fixed);
}

void SyncTransforms() {
    PhysicsWorld::Get().bullet().Sync();
}

} // namespace engine::Physics
