// Collider shapes in world units: boxes, spheres and capsules sized by the object's scale, and mesh shapes
// with a bounding-volume tree and the edge data that smooths sliding over inner seams.
#include "engine/physics/bullet/ColliderShapes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/bullet/BulletConvert.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <cmath>
#include <type_traits>

namespace engine::ColliderShapes {

// The mesh shape reads the engine's vertex array in place.
static_assert(std::is_same_v<btScalar, float>, "Bullet must be the single-precision build");
static_assert(sizeof(Vector3) == 3 * sizeof(float) && std::is_standard_layout_v<Vector3>);

namespace {

// Smaller extents than this make Bullet's margins and contact tolerances misbehave.
constexpr float kMinExtent = 1e-3f;
// Bullet keeps a contact until the surfaces are this far apart.
constexpr float kContactBreakingDistance = 0.02f;
// The quantized tree stores a part in 10 bits and a triangle in 21.
constexpr std::size_t kMaxQuantizedParts = 1024;
constexpr std::size_t kMaxQuantizedTriangles = (1u << 21) - 1;

// A mesh shape whose bounds reach a contact distance beyond its triangles. A flat road's bounds are
// otherwise infinitely thin, and the child of a compound body resting on it loses its contact (Bullet tests
// child bounds without any slack) whenever it rises by a rounding error.
template <typename MeshShape>
class PaddedMesh final : public MeshShape {
public:
    using MeshShape::MeshShape;
    void getAabb(const btTransform& transform, btVector3& aabbMin, btVector3& aabbMax) const override {
        MeshShape::getAabb(transform, aabbMin, aabbMax);
        btVector3 pad(kContactBreakingDistance, kContactBreakingDistance, kContactBreakingDistance);
        aabbMin -= pad;
        aabbMax += pad;
    }
};

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

float AtLeastMin(float value) {
    return value > kMinExtent ? value : kMinExtent;
}

void BuildBox(ColliderRecord& record, const BoxCollider& box, Vector3 scale) {
    Vector3 half = Vector3::Scale(Abs(box.size()), Abs(scale)) * 0.5f;
    half = {AtLeastMin(half.x), AtLeastMin(half.y), AtLeastMin(half.z)};
    record.ownedShape = std::make_unique<btBoxShape>(ToBullet(half));
    record.shapeCenter = Vector3::Scale(box.center(), scale);
    record.inscribedRadius = Mathf::Min(half.x, Mathf::Min(half.y, half.z));
}

void BuildSphere(ColliderRecord& record, const SphereCollider& sphere, Vector3 scale) {
    Vector3 s = Abs(scale);
    float radius = AtLeastMin(std::fabs(sphere.radius()) * Mathf::Max(s.x, Mathf::Max(s.y, s.z)));
    record.ownedShape = std::make_unique<btSphereShape>(radius);
    record.shapeCenter = Vector3::Scale(sphere.center(), scale);
    record.inscribedRadius = radius;
}

void BuildCapsule(ColliderRecord& record, const CapsuleCollider& capsule, Vector3 scale) {
    Vector3 s = Abs(scale);
    int axis = capsule.direction();
    float across =
        axis == 0 ? Mathf::Max(s.y, s.z) : (axis == 1 ? Mathf::Max(s.x, s.z) : Mathf::Max(s.x, s.y));
    float radius = AtLeastMin(std::fabs(capsule.radius()) * across);
    float length = std::fabs(capsule.height()) * s[axis];
    // Bullet's height is the distance between the cap centres. Too short a capsule is a sphere, and is built
    // as one: Bullet meets spheres with a much cheaper test (a kart's capsule is one).
    float between = length - 2.0f * radius;
    if (between <= 0.0f)
        record.ownedShape = std::make_unique<btSphereShape>(radius);
    else if (axis == 0)
        record.ownedShape = std::make_unique<btCapsuleShapeX>(radius, between);
    else if (axis == 1)
        record.ownedShape = std::make_unique<btCapsuleShape>(radius, between);
    else
        record.ownedShape = std::make_unique<btCapsuleShapeZ>(radius, between);
    record.shapeCenter = Vector3::Scale(capsule.center(), scale);
    record.inscribedRadius = radius;
}

bool AllFinite(const std::vector<Vector3>& vertices) {
    for (Vector3 v : vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    return true;
}

bool IndicesInRange(const CollisionMesh& mesh) {
    for (const auto& indices : mesh.subMeshes)
        for (std::uint32_t index : indices)
            if (index >= mesh.vertices.size()) return false;
    return true;
}

// The mesh's indices with every triangle that reaches past the vertex array made degenerate, so triangle
// numbering stays the mesh's own.
std::vector<std::vector<std::uint32_t>> Repaired(const CollisionMesh& mesh) {
    std::vector<std::vector<std::uint32_t>> repaired = mesh.subMeshes;
    for (auto& indices : repaired) {
        for (std::size_t at = 0; at + 2 < indices.size(); at += 3) {
            if (indices[at] >= mesh.vertices.size() || indices[at + 1] >= mesh.vertices.size() ||
                indices[at + 2] >= mesh.vertices.size())
                indices[at] = indices[at + 1] = indices[at + 2] = 0;
        }
    }
    return repaired;
}

std::unique_ptr<MeshShapeData> BuildMeshData(const std::shared_ptr<const CollisionMesh>& mesh,
                                             const std::string& objectName) {
    if (mesh->vertices.empty() || mesh->triangleCount() == 0) return nullptr;
    if (!AllFinite(mesh->vertices)) {
        Log::Write(LogLevel::Warning, "Mesh collider ignored: its mesh has positions that are not numbers",
                   objectName);
        return nullptr;
    }
    auto data = std::make_unique<MeshShapeData>();
    data->mesh = mesh;
    if (!IndicesInRange(*mesh)) {
        Log::Write(LogLevel::Warning,
                   "Mesh collider: triangles with indices past the vertex list are left out", objectName);
        data->repairedSubMeshes = Repaired(*mesh);
    }
    const auto& subMeshes = data->repairedSubMeshes.empty() ? mesh->subMeshes : data->repairedSubMeshes;

    data->triangles = std::make_unique<btTriangleIndexVertexArray>();
    int first = 0;
    std::size_t largestPart = 0;
    for (const auto& indices : subMeshes) {
        std::size_t count = indices.size() / 3;
        if (count > 0) {
            btIndexedMesh part;
            part.m_numTriangles = static_cast<int>(count);
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
            part.m_triangleIndexStride = 3 * static_cast<int>(sizeof(std::uint32_t));
            part.m_numVertices = static_cast<int>(mesh->vertices.size());
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
            part.m_vertexStride = static_cast<int>(sizeof(Vector3));
            part.m_indexType = PHY_INTEGER;
            part.m_vertexType = PHY_FLOAT;
            data->triangles->addIndexedMesh(part, PHY_INTEGER);
            data->partFirstTriangle.push_back(first);
            largestPart = std::max(largestPart, count);
        }
        first += static_cast<int>(count);
    }
    bool quantized =
        data->partFirstTriangle.size() <= kMaxQuantizedParts && largestPart <= kMaxQuantizedTriangles;
    data->shape =
        std::make_unique<PaddedMesh<btBvhTriangleMeshShape>>(data->triangles.get(), quantized, true);
    data->edges = std::make_unique<btTriangleInfoMap>();
    btGenerateInternalEdgeInfo(data->shape.get(), data->edges.get());
    return data;
}

void BuildMesh(ColliderRecord& record, const MeshCollider& collider, Vector3 scale) {
    const auto& mesh = collider.mesh();
    if (!mesh) {
        record.mesh.reset();
        return;
    }
    if (!record.mesh || record.mesh->mesh != mesh)
        record.mesh = BuildMeshData(mesh, collider.gameObject()->name());
    if (!record.mesh) return;
    record.mesh->shape->setUserPointer(&record);
    if (scale == Vector3::one()) {
        record.shape = record.mesh->shape.get();
    } else {
        record.ownedShape = std::make_unique<PaddedMesh<btScaledBvhTriangleMeshShape>>(
            record.mesh->shape.get(), ToBullet(scale));
        record.shape = record.ownedShape.get();
    }
}

} // namespace

void Build(ColliderRecord& record, Vector3 scale) {
    record.shape = nullptr;
    record.ownedShape.reset();
    record.shapeScale = scale;
    record.shapeCenter = Vector3::zero();
    record.inscribedRadius = 0.0f;
    record.shapeDirty = false;
    if (const auto* box = dynamic_cast<const BoxCollider*>(record.collider))
        BuildBox(record, *box, scale);
    else if (const auto* sphere = dynamic_cast<const SphereCollider*>(record.collider))
        BuildSphere(record, *sphere, scale);
    else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(record.collider))
        BuildCapsule(record, *capsule, scale);
    else if (const auto* mesh = dynamic_cast<const MeshCollider*>(record.collider))
        BuildMesh(record, *mesh, scale);
    if (record.ownedShape && !record.shape) record.shape = record.ownedShape.get();
    if (record.shape) record.shape->setUserPointer(&record);
}

std::array<std::uint32_t, 3> MeshTriangle(const MeshShapeData& data, int triangle) {
    if (data.repairedSubMeshes.empty()) return data.mesh->TriangleIndices(triangle);
    for (const auto& indices : data.repairedSubMeshes) {
        int count = static_cast<int>(indices.size() / 3);
        if (triangle < count) {
            auto at = static_cast<std::size_t>(triangle) * 3;
            return {indices[at], indices[at + 1], indices[at + 2]};
        }
        triangle -= count;
    }
    return {0, 0, 0};
}

} // namespace engine::ColliderShapes
