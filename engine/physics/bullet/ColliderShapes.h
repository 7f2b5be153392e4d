// Builds a collider's Bullet shape from its parameters and its object's scale (private to the physics
// module).
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/bullet/PhysicsRecords.h"

#include <array>
#include <cstdint>

namespace engine::ColliderShapes {

// Rebuilds record.shape for `scale` (the object's lossy scale). Leaves it null when the collider has no
// usable geometry: a mesh collider without a mesh, without triangles, or with positions that are not finite.
void Build(ColliderRecord& record, Vector3 scale);

// The vertex indices of triangle `triangle` (overall order) as the mesh shape uses them.
std::array<std::uint32_t, 3> MeshTriangle(const MeshShapeData& data, int triangle);

} // namespace engine::ColliderShapes
