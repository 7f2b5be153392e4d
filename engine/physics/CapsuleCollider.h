// A capsule collider: a cylinder with half-sphere caps along one of the object's axes.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    // Centre in the object's space, scaled with the object.
    Vector3 center() const { return center_; }
    void setCenter(Vector3 value);
    // Scaled by the larger of the object's two scale axes across the capsule.
    float radius() const { return radius_; }
    void setRadius(float value);
    // Whole length, caps included; a height below twice the radius makes a sphere. Scaled along the axis.
    float height() const { return height_; }
    void setHeight(float value);
    // The axis the capsule lies along: 0 = X, 1 = Y, 2 = Z.
    int direction() const { return direction_; }
    void setDirection(int axis);

private:
    Vector3 center_ = Vector3::zero();
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace engine
