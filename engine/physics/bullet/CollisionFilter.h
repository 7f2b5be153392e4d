// Which collision objects may touch, and the hooks Bullet calls per shape pair and per new contact point
// (private to the physics module).
//
// The rules: two static colliders never touch; a body's own colliders never touch each other; two solid
// colliders touch only when one of them moves with a non-kinematic body; triggers touch anything with a body
// on either side; and the layer collision matrix has the last word, collider by collider.
#pragma once

#include "engine/physics/bullet/LayerMatrix.h"

#include <btBulletCollisionCommon.h>
#include <cstdint>

namespace engine {

struct BodyRecord;

struct Participant {
    const BodyRecord* body = nullptr; // the body it moves with, or null when static
    bool dynamic = false;             // a non-kinematic body
    bool trigger = false;
    std::uint32_t layers = 0; // bit n = layer n
};

Participant Describe(const btCollisionObject* object);
bool MayTouch(const Participant& a, const Participant& b, const LayerMatrix& layers);

// The broad phase's filter: pairs that fail MayTouch are never made.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const LayerMatrix& layers) : layers_(layers) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    const LayerMatrix& layers_;
};

// Installs Bullet's process-wide callbacks: the layer test between a compound's child colliders and the
// other side, and the contact-added hook that smooths mesh seams and combines surface materials.
void InstallBulletCallbacks();

} // namespace engine
