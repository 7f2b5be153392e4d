// Query callbacks that filter by layer and trigger collider by collider, copy Bullet's per-hit shape
// information while it is valid, and turn mesh hits into triangle indices and texture coordinates.
#include "engine/physics/bullet/WorldQueries.h"

#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/physics/bullet/ColliderShapes.h"
#include "engine/physics/bullet/PhysicsRecords.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <optional>

namespace engine::WorldQueries {

namespace {

// The exact test, made on the collider actually hit. The mask is shifted down by the layer, so
// layer 8 with mask 0x100 leaves 1 and passes, while layer 9 leaves 0. The layer must stay within
// 0 to 31, since a shift by 32 or more is undefined.
bool Accepts(const QuerySettings& settings, const ColliderRecord& collider) {
    return ((settings.layerMask >> collider.layer) & 1u) &&
           (settings.triggers || !collider.collider->isTrigger());
}

// A cheap first test on the whole object; compound bodies are tested again collider by collider.
bool AcceptsObject(const QuerySettings& settings, const btCollisionObject* object) {
    switch (KindOf(object)) {
    case ObjectKind::Body:
        // `layers` is the union over the body's solid colliders, so a match means only that some
        // child may qualify. With layers 0x5 and mask 0x4 the body passes, yet its child on layer
        // 0 has to be refused later; that is why the collectors call Accepts again on each hit.
        return (static_cast<const BodyRecord*>(object->getUserPointer())->layers & settings.layerMask) != 0;
    case ObjectKind::StaticCollider:
    case ObjectKind::TriggerProxy:
        return Accepts(settings, *static_cast<const ColliderRecord*>(object->getUserPointer()));
    case ObjectKind::Unknown:
        break;
    }
    return false;
}

// One accepted hit, copied out of Bullet's callback.
struct Found {
    const ColliderRecord* collider = nullptr;
    // Position along the query: 0 at its start, 1 at its end. Multiplying by the query's length
    // gives the distance.
    btScalar fraction = 1.0f;
    // In world space and normalised by the collector before it is stored.
    btVector3 normal;
    btVector3 point; // sweeps only: rays compute it from the fraction
    int part = -1;   // mesh colliders: Bullet part and triangle within it
    int triangle = -1;
};

// The collider behind a hit, with the mesh part and triangle when it is a mesh. Bullet's shape info lives on
// its stack only for the duration of the callback.
Found Identify(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* shapeInfo) {
    // Everything needed is copied by value, so the result may outlive the callback. Without shape
    // info both indices stay -1, which for a body makes ColliderOf return null and the hit is
    // dropped.
    Found found;
    int part = shapeInfo ? shapeInfo->m_shapePart : -1;
    int index = shapeInfo ? shapeInfo->m_triangleIndex : -1;
    if (KindOf(object) == ObjectKind::Body) {
        // A compound reports its child's index in the triangle slot.
        found.collider = ColliderOf(object, index);
    } else {
        found.collider = ColliderOf(object, -1);
        // Other shapes keep part and triangle at -1, and MakeHit relies on that to skip the
        // triangle details.
        if (found.collider && found.collider->mesh) {
            found.part = part;
            found.triangle = index;
        }
    }
    return found;
}

// Collects ray hits in one of two modes: the single nearest hit, or the nearest hit of each
// collider. Bullet takes the value returned from addSingleResult as the new limit for the object
// under test, while m_closestHitFraction is the limit that later objects start from. Nearest mode
// lowers both; the other mode lowers only the first. With a wall at 0.5 and a crate behind it at
// 0.8, nearest mode keeps just the wall, and the other mode keeps both in whichever order they are
// met.
class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(QuerySettings settings, bool all) : settings_(settings), all_(all) {
        // Bullet's default cast against rounded shapes stops up to a few millimetres short.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return AcceptsObject(settings_, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        Found found = Identify(result.m_collisionObject, result.m_localShapeInfo);
        // The limit goes back unchanged: a refused collider must not shorten the ray, or it would
        // hide accepted ones behind it.
        if (!found.collider || !Accepts(settings_, *found.collider)) return m_closestHitFraction;
        found.fraction = result.m_hitFraction;
        found.normal = normalInWorldSpace ? result.m_hitNormalLocal
                                          : result.m_collisionObject->getWorldTransform().getBasis() *
                                                result.m_hitNormalLocal;
        found.normal.safeNormalize();
        m_collisionObject = result.m_collisionObject;
        if (!all_) {
            // No comparison is needed, because Bullet reports only hits nearer than the current
            // limit, which the next line lowers.
            nearest = found;
            m_closestHitFraction = found.fraction;
            return found.fraction;
        }
        // One mesh can report several triangles in turn, so its entry is replaced rather than
        // repeated: hits at 0.6 and then 0.4 leave one entry at 0.4.
        auto same = std::find_if(hits.begin(), hits.end(),
                                 [&](const Found& f) { return f.collider == found.collider; });
        if (same == hits.end())
            hits.push_back(found);
        else if (found.fraction < same->fraction)
            *same = found;
        // Narrows the search within this object (a mesh keeps its nearest triangle) but not across objects.
        return found.fraction;
    }

    std::vector<Found> hits;      // every object's nearest, when all
    std::optional<Found> nearest; // the nearest of all, otherwise (a kart's rays every step allocate nothing)

private:
    QuerySettings settings_;
    bool all_;
};

// A ray into one triangle mesh, reporting to the ray's collector as Bullet's own mesh ray does.
class MeshRay final : public btTriangleRaycastCallback {
public:
    MeshRay(const btVector3& from, const btVector3& to, RayCollector& collector,
            const btCollisionObject& object)
        : btTriangleRaycastCallback(from, to, collector.m_flags), collector_(collector), object_(object) {
        // Starts from the nearest hit so far, so triangles behind an object already hit are
        // discarded without being reported.
        m_hitFraction = collector.m_closestHitFraction;
    }

    // Called by Bullet's triangle test for each hit nearer than m_hitFraction. The returned value
    // becomes the new m_hitFraction, so whatever the collector answers decides how far the rest of
    // the mesh is searched.
    btScalar reportHit(const btVector3& normalLocal, btScalar fraction, int part, int triangle) override {
        btCollisionWorld::LocalShapeInfo shapeInfo;
        shapeInfo.m_shapePart = part;
        shapeInfo.m_triangleIndex = triangle;
        // The normal is rotated into world space here, which is why the collector is told `true`
        // below and does not rotate it again. The result points at shapeInfo on this stack frame;
        // that is enough because the collector copies the indices before returning.
        btCollisionWorld::LocalRayResult result(
            &object_, &shapeInfo, object_.getWorldTransform().getBasis() * normalLocal, fraction);
        return collector_.addSingleResult(result, true);
    }

private:
    RayCollector& collector_;
    const btCollisionObject& object_;
};

// The closest-hit ray through the broadphase as Bullet casts it, candidate by candidate in the same order,
// except that a mesh collider hit straight down (a kart's or a pickup's ray to the road) is tested through
// the mesh's ground grid instead of a walk down its whole tree: the same triangles in the same order.
class ClosestRay final : public btBroadphaseRayCallback {
public:
    // Fills in the base class fields that the broadphase uses to test the ray against bounding
    // boxes. For a ray 10 units straight down, the direction is (0, -1, 0), the inverse is
    // (BT_LARGE_FLOAT, -1, BT_LARGE_FLOAT), the signs are (0, 1, 0) and m_lambda_max is 10. The
    // large value stands in for a division by zero on axes the ray does not move along. The two
    // ends must differ, as a zero direction cannot be normalised.
    ClosestRay(const btVector3& from, const btVector3& to, RayCollector& collector)
        : from_(btQuaternion::getIdentity(), from), to_(btQuaternion::getIdentity(), to),
          collector_(collector) {
        btVector3 direction = to - from;
        direction.normalize();
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] =
                direction[axis] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0.0f;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than a hit at the ray's very start, so the remaining candidates
        // are not tested.
        if (collector_.m_closestHitFraction == 0.0f) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The layer test comes before any shape work, so filtered objects cost only this check.
        if (!collector_.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        // A null mesh sends the object down Bullet's general path, which handles primitives,
        // compounds and trigger proxies.
        MeshShapeData* mesh =
            shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE ? MeshOf(*object, *shape) : nullptr;
        if (mesh)
            CastIntoMesh(*object, *mesh);
        else
            btCollisionWorld::rayTestSingle(from_, to_, object, shape, object->getWorldTransform(),
                                            collector_);
        return true;
    }

private:
    static MeshShapeData* MeshOf(const btCollisionObject& object, const btCollisionShape& shape) {
        if (KindOf(&object) != ObjectKind::StaticCollider) return nullptr;
        const ColliderRecord* collider = ColliderOf(&object, -1);
        // CastIntoMesh casts into the record's own shape, so the object must be carrying exactly
        // that one; otherwise the ray would be tested against different geometry.
        if (!collider || !collider->mesh || collider->mesh->shape.get() != &shape) return nullptr;
        return collider->mesh.get();
    }

    // Moves both ends of the ray into the mesh's frame, where its triangles are stored. A rigid
    // transform keeps proportions along the ray, so the fractions found there hold in the world
    // unchanged; only the normal has to be turned back, which MeshRay does.
    void CastIntoMesh(const btCollisionObject& object, MeshShapeData& mesh) {
        const btTransform toLocal = object.getWorldTransform().inverse();
        const btVector3 fromLocal = toLocal * from_.getOrigin();
        const btVector3 toLocalEnd = toLocal * to_.getOrigin();
        MeshRay ray(fromLocal, toLocalEnd, collector_, object);
        // The flag, not the pointer, records that the build was tried: Build may give null, and
        // without the flag it would run again on every ray. Because a query writes to the
        // collider's data here, first rays into the same mesh must not run in parallel.
        if (!mesh.groundRaysMade) {
            mesh.groundRays = GroundRayGrid::Build(*mesh.shape);
            mesh.groundRaysMade = true;
        }
        // When there is no grid, or Cast returns false for this ray, the mesh's tree is walked
        // instead. Both routes report through the same MeshRay, so the collector sees no
        // difference.
        if (!mesh.groundRays || !mesh.groundRays->Cast(*mesh.shape, fromLocal, toLocalEnd, ray))
            mesh.shape->performRaycast(&ray, fromLocal, toLocalEnd);
    }

    btTransform from_;
    btTransform to_;
    RayCollector& collector_;
};

// Keeps the single nearest hit of a sweep. `hit.collider` stays null until a hit is accepted, and
// SphereCast reads that as nothing found.
class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
public:
    explicit SweepCollector(QuerySettings settings) : settings_(settings) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return AcceptsObject(settings_, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // A sweep starting inside a collider does not report it (Bullet would, at distance zero).
        if (result.m_hitFraction <= 0.0f) return m_closestHitFraction;
        Found found = Identify(result.m_hitCollisionObject, result.m_localShapeInfo);
        if (!found.collider || !Accepts(settings_, *found.collider)) return m_closestHitFraction;
        found.fraction = result.m_hitFraction;
        found.normal = normalInWorldSpace ? result.m_hitNormalLocal
                                          : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                result.m_hitNormalLocal;
        found.normal.safeNormalize();
        // Used as a world position despite Bullet's name for it: SphereCast passes it to MakeHit
        // without converting it.
        found.point = result.m_hitPointLocal;
        hit = found;
        // Later objects must beat this fraction to be reported, so overwriting `hit` leaves the
        // nearest.
        m_closestHitFraction = found.fraction;
        return found.fraction;
    }

    Found hit;

private:
    QuerySettings settings_;
};

// Gathers the colliders touching a probe object, each listed once in the order first reported. The
// probe is held by reference and has to outlive the collector.
class OverlapCollector final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(QuerySettings settings, const btCollisionObject& probe)
        : settings_(settings), probe_(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return AcceptsObject(settings_, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                             const btCollisionObjectWrapper* wrapper1, int, int) override {
        // Bullet's distance is negative for penetration and zero for exact contact; a positive one
        // is a gap between the surfaces.
        if (point.getDistance() > 0.0f) return 0.0f; // near, not touching
        // Bullet may present the pair in either order, so the other side is found by comparing
        // with the probe. Taking a fixed side could look up the probe itself, which has no record.
        const btCollisionObjectWrapper* other =
            wrapper0->getCollisionObject() == &probe_ ? wrapper1 : wrapper0;
        const ColliderRecord* collider = ColliderOf(other);
        if (!collider || !Accepts(settings_, *collider)) return 0.0f;
        // Two shapes can share several contact points, and a body several colliders, so duplicates
        // are judged by collider and not by object.
        if (std::find(found.begin(), found.end(), collider->collider) == found.end())
            found.push_back(collider->collider);
        return 0.0f;
    }

    std::vector<Collider*> found;

private:
    QuerySettings settings_;
    const btCollisionObject& probe_;
};

// Barycentric weights of p in the triangle (a, b, c); p lies in its plane.
Vector3 Barycentric(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    // Solves p - a = v * ab + w * ac from dot products; the weight of a is what remains to 1. With
    // a = (0, 0, 0), b = (2, 0, 0), c = (0, 2, 0) and p = (0.5, 1, 0), d00 and d11 are 4, d01 is
    // 0, d20 is 1 and d21 is 2. The denominator is 16, v is 4/16 = 0.25, w is 8/16 = 0.5, and the
    // result is (0.25, 0.25, 0.5).
    Vector3 ab = b - a;
    Vector3 ac = c - a;
    Vector3 ap = p - a;
    float d00 = Vector3::Dot(ab, ab);
    float d01 = Vector3::Dot(ab, ac);
    float d11 = Vector3::Dot(ac, ac);
    float d20 = Vector3::Dot(ap, ab);
    float d21 = Vector3::Dot(ap, ac);
    float denominator = d00 * d11 - d01 * d01;
    // A triangle with no area, its corners in a line or coinciding, has no unique answer; all the
    // weight goes to a, which avoids dividing by zero.
    if (denominator == 0.0f) return {1.0f, 0.0f, 0.0f};
    float v = (d11 * d20 - d01 * d21) / denominator;
    float w = (d00 * d21 - d01 * d20) / denominator;
    return {1.0f - v - w, v, w};
}

// The triangle index in the mesh's own order, and the barycentric weights and texture coordinate at the
// point.
void DescribeTriangle(const ColliderRecord& collider, const Found& found, RaycastHit& hit) {
    const MeshShapeData& data = *collider.mesh;
    // Without a valid part the triangle fields of the hit keep their defaults.
    if (found.part < 0 || static_cast<std::size_t>(found.part) >= data.partFirstTriangle.size()) return;
    // Bullet counts triangles from zero in each part. If the parts start at 0 and 120, triangle 7
    // of part 1 is number 127 overall.
    hit.triangleIndex = data.partFirstTriangle[static_cast<std::size_t>(found.part)] + found.triangle;
    auto corners = ColliderShapes::MeshTriangle(data, hit.triangleIndex);
    const btTransform& frame = collider.ownObject->getWorldTransform();
    Vector3 world[3];
    // Corners are scaled first and then posed, as the shape itself is in scaled units. They must
    // end up in world space because hit.point is.
    for (int i = 0; i < 3; ++i)
        world[i] = FromBullet(frame *
                              ToBullet(Vector3::Scale(data.mesh->vertices[corners[i]], collider.shapeScale)));
    hit.barycentricCoordinate = Barycentric(hit.point, world[0], world[1], world[2]);
    const auto& uvs = data.mesh->uvs;
    // Texture coordinates are looked up by vertex index, so they are usable only with one per
    // vertex. The index and weights set above remain valid without them.
    if (uvs.size() != data.mesh->vertices.size()) return;
    Vector3 weight = hit.barycentricCoordinate;
    hit.textureCoord = uvs[corners[0]] * weight.x + uvs[corners[1]] * weight.y + uvs[corners[2]] * weight.z;
}

RaycastHit MakeHit(const Found& found, Vector3 point, float distance) {
    RaycastHit hit;
    const ColliderRecord& collider = *found.collider;
    hit.point = point;
    hit.normal = FromBullet(found.normal);
    hit.distance = distance;
    hit.collider = collider.collider;
    // A collider belonging to a body reports the body's transform, which may differ from the
    // transform of the object holding the collider; `hit.collider` still names the exact one.
    if (collider.owner) {
        hit.rigidbody = collider.owner->rigidbody;
        hit.transform = collider.owner->transform;
    } else {
        hit.transform = collider.transform;
    }
    if (collider.mesh && found.triangle >= 0) DescribeTriangle(collider, found, hit);
    return hit;
}

// The returned collector points at collider records, so callers must turn its hits into results
// before any collider leaves the world.
RayCollector CastRay(BulletWorld& world, Vector3 origin, Vector3 direction, float length,
                     QuerySettings settings, bool all) {
    RayCollector collector(settings, all);
    const btVector3 from = ToBullet(origin), to = ToBullet(origin + direction * length);
    if (all) {
        world.dynamics().rayTest(from, to, collector);
    } else {
        // The broadphase is called directly so that ClosestRay handles each candidate; the world's
        // own rayTest would bypass the ground grid.
        ClosestRay ray(from, to, collector);
        world.dynamics().getBroadphase()->rayTest(from, to, ray);
    }
    return collector;
}

} // namespace

bool Raycast(BulletWorld& world, Vector3 origin, Vector3 direction, float length, QuerySettings settings,
             RaycastHit* hit) {
    const std::optional<Found> nearest = CastRay(world, origin, direction, length, settings, false).nearest;
    if (!nearest) return false;
    // A caller that only asks whether something is in the way passes null and skips the triangle
    // and texture work.
    if (hit) {
        // With a length of 20, a fraction of 0.25 gives a distance of 5. This is a true distance
        // only when the direction has unit length.
        float distance = nearest->fraction * length;
        *hit = MakeHit(*nearest, origin + direction * distance, distance);
    }
    return true;
}

std::vector<RaycastHit> RaycastAll(BulletWorld& world, Vector3 origin, Vector3 direction, float length,
                                   QuerySettings settings) {
    std::vector<Found> found = CastRay(world, origin, direction, length, settings, true).hits;
    // Hits arrive in the order the broadphase visits objects, not by distance. The stable sort
    // keeps that order between equal fractions.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.fraction < b.fraction; });
    std::vector<RaycastHit> hits;
    hits.reserve(found.size());
    for (const Found& each : found) {
        float distance = each.fraction * length;
        hits.push_back(MakeHit(each, origin + direction * distance, distance));
    }
    return hits;
}

bool SphereCast(BulletWorld& world, Vector3 origin, float radius, Vector3 direction, float length,
                QuerySettings settings, RaycastHit& hit) {
    SweepCollector collector(settings);
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    btTransform to(btQuaternion::getIdentity(), ToBullet(origin + direction * length));
    world.dynamics().convexSweepTest(&sphere, from, to, collector);
    // `hit` is left untouched when nothing is found.
    if (!collector.hit.collider) return false;
    // The distance is how far the sphere's centre travels, not how far away the contact point is.
    // A sphere of radius 0.5 swept 10 units towards a wall 4 units ahead stops at a fraction of
    // about 0.35, so the distance is about 3.5 while the point lies on the wall.
    hit = MakeHit(collector.hit, FromBullet(collector.hit.point), collector.hit.fraction * length);
    return true;
}

std::vector<Collider*> OverlapSphere(BulletWorld& world, Vector3 position, float radius,
                                     QuerySettings settings) {
    btSphereShape sphere(radius);
    // The probe is never added to the world, so nothing has to be removed afterwards. It only
    // borrows the sphere, which is declared first and so outlives it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(position)));
    OverlapCollector collector(settings, probe);
    world.dynamics().contactTest(&probe, collector);
    return collector.found;
}

} // namespace engine::WorldQueries
