// Rays, sphere sweeps and sphere overlaps against a Bullet world (private to the physics module).
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <vector>

namespace engine {

class BulletWorld;
class Collider;

struct QuerySettings {
    std::uint32_t layerMask;
    bool triggers;
};

namespace WorldQueries {

// The closest hit along a ray of `length` from origin in the unit `direction`; hit may be null.
bool Raycast(BulletWorld& world, Vector3 origin, Vector3 direction, float length, QuerySettings settings,
             RaycastHit* hit);
// The nearest hit of every collider along the ray, sorted by distance.
std::vector<RaycastHit> RaycastAll(BulletWorld& world, Vector3 origin, Vector3 direction, float length,
                                   QuerySettings settings);
bool SphereCast(BulletWorld& world, Vector3 origin, float radius, Vector3 direction, float length,
                QuerySettings settings, RaycastHit& hit);
std::vector<Collider*> OverlapSphere(BulletWorld& world, Vector3 position, float radius,
                                     QuerySettings settings);

} // namespace WorldQueries
} // namespace engine
