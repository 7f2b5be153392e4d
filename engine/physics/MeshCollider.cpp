// Mesh collider parameters.
#include "engine/physics/MeshCollider.h"

namespace engine {

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

} // namespace engine
