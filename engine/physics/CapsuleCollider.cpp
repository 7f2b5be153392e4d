// Capsule collider parameters.
#include "engine/physics/CapsuleCollider.h"

namespace engine {

// Each setter stores its value, then calls ShapeChanged so the world picks up the new shape.
void CapsuleCollider::setCenter(Vector3 value) {
    center_ = value;
    ShapeChanged();
}

void CapsuleCollider::setRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

void CapsuleCollider::setHeight(float value) {
    height_ = value;
    ShapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    // Out-of-range axes clamp to the nearest end: -1 becomes 0, 5 becomes 2.
    direction_ = axis < 0 ? 0 : (axis > 2 ? 2 : axis);
    ShapeChanged();
}

} // namespace engine
