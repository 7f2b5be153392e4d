// Sphere collider parameters.
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::setCenter(Vector3 value) {
    // Stored before ShapeChanged, so whatever that call sets off already reads the new value.
    center_ = value;
    ShapeChanged();
}

void SphereCollider::setRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

} // namespace engine
