// A sphere collider.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    // Centre in the object's space, scaled with the object.
    Vector3 center() const { return center_; }
    void setCenter(Vector3 value);
    // Scaled by the object's largest scale axis.
    float radius() const { return radius_; }
    void setRadius(float value);

private:
    Vector3 center_ = Vector3::zero();
    float radius_ = 0.5f;
};

} // namespace engine
