// Box collider parameters.
#include "engine/physics/BoxCollider.h"

namespace engine {

// Each setter stores its value before ShapeChanged, which has the world replace the collider.
void BoxCollider::setCenter(Vector3 value) {
    center_ = value;
    ShapeChanged();
}

void BoxCollider::setSize(Vector3 value) {
    size_ = value;
    ShapeChanged();
}

} // namespace engine
