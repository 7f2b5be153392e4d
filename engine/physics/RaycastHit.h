// What a ray or sweep hit: where, the surface normal, how far, and which collider (and mesh triangle).
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

struct RaycastHit {
    Vector3 point;         // world point on the surface
    Vector3 normal;        // world surface normal, facing the ray's origin side
    float distance = 0.0f; // from the origin along the direction (for sweeps: how far the shape travelled)
    // Handles read null once their target is destroyed, so a hit kept across frames never dangles.
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody; // the body the collider moves with, or null
    Ref<Transform> transform; // the body's transform, or the collider's when it has no body
    // Mesh colliders only: the triangle in the mesh's overall triangle order (sub-mesh 0 first), -1
    // otherwise.
    int triangleIndex = -1;
    // Mesh colliders only: the weights of the triangle's three vertices at the hit point, and the
    // texture coordinate they interpolate (zero when the mesh has none).
    Vector3 barycentricCoordinate;
    Vector2 textureCoord;
};

} // namespace engine
