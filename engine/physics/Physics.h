// Physics queries and settings of the current runtime's physics world: rays, sweeps, overlaps, gravity and
// the layer collision matrix. Callable at any time, contact callbacks included; queries see colliders added
// and Transforms moved since the last step.
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Layers.h"

#include <cstdint>
#include <vector>

namespace engine {

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { Ignore, Collide };

namespace Physics {

// Queries reach at most this far, whatever distance they are given.
inline constexpr float kMaxQueryDistance = 100000.0f;

Vector3 gravity();
void setGravity(Vector3 acceleration);

// The closest collider on the ray within maxDistance whose layer is in layerMask. Rays hit both faces of a
// mesh's triangles and miss disabled colliders; triggers only with QueryTriggerInteraction::Collide.
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
             std::uint32_t layerMask = LayerMask::DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
             std::uint32_t layerMask = LayerMask::DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
// Every collider on the ray, the nearest hit of each, sorted by distance.
std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                   std::uint32_t layerMask = LayerMask::DefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
// The closest collider on the segment from start to end.
bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit,
              std::uint32_t layerMask = LayerMask::DefaultRaycastLayers,
              QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
// Sweeps a sphere of `radius` from origin along direction; hit.distance is how far its centre travelled.
// Colliders the sphere overlaps at the start are not reported.
bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                float maxDistance = Mathf::Infinity,
                std::uint32_t layerMask = LayerMask::DefaultRaycastLayers,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
// Every collider touching or inside the sphere, each once. The pointers are valid until the end of the
// frame (destruction is deferred to then).
std::vector<Collider*> OverlapSphere(Vector3 position, float radius,
                                     std::uint32_t layerMask = LayerMask::Everything,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

// The collision matrix: colliders on layers a and b pass through each other when ignored (triggers too).
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);

// Each body steps by its own contacts alone, in an order no other body's contacts change, so that a body's
// run replays the same beside other bodies (a ghost of that run). Off by default and in a world made anew
// after the last collider left; switching it changes how every body steps from then on.
void setFixedContactOrder(bool fixed);

// Brings the world up to date with added colliders and moved Transforms now (queries do this themselves).
void SyncTransforms();

} // namespace Physics
} // namespace engine
