// A triangle-mesh collider. Always static: it stays where its Transform puts it, even under a Rigidbody.
//
// Rays report the triangle they hit (in the mesh's overall triangle order) and the texture coordinate
// there. Seams between the mesh's triangles are smoothed for sliding shapes, so bodies run over a
// finely triangulated road without catching on its inner edges.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

#include <memory>

namespace engine {

class MeshCollider final : public Collider {
public:
    // The mesh is shared and must not change while in use; set a new one to change the shape. Its
    // collision tree is built once, when the collider first enters the world after the mesh is set.
    void SetMesh(std::shared_ptr<const CollisionMesh> mesh);
    const std::shared_ptr<const CollisionMesh>& mesh() const { return mesh_; }

protected:
    bool joinsBodies() const override { return false; }

private:
    std::shared_ptr<const CollisionMesh> mesh_;
};

} // namespace engine
