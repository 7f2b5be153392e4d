// A grid on the ground plane over a triangle mesh's tree leaves, so a ray straight down (or up) tests the few
// leaves around its point instead of walking the whole tree (private to the physics module).
#pragma once

#include <memory>
#include <vector>

class btBvhTriangleMeshShape;
class btTriangleCallback;
class btVector3;

namespace engine {

class GroundRayGrid {
public:
    // Null when the mesh's tree is not quantized or its arrays are not 32-bit indices and float vertices: the
    // tree walk is then left to Bullet.
    static std::unique_ptr<GroundRayGrid> Build(btBvhTriangleMeshShape& mesh);

    // Tests exactly the leaves Bullet's tree walk would test for this ray, in the walk's order, with the
    // callback's own triangle test, so hits and their order are the walk's to the last bit. False when the
    // ray (in the mesh's frame) is not straight up or down: the caller walks the tree.
    bool Cast(btBvhTriangleMeshShape& mesh, const btVector3& from, const btVector3& to,
              btTriangleCallback& callback) const;

private:
    void LeafCells(btBvhTriangleMeshShape& mesh, int node, int& x0, int& z0, int& x1, int& z1) const;

    float minX_ = 0.0f, minZ_ = 0.0f, cell_ = 1.0f;
    int columns_ = 0, rows_ = 0;
    // Cell c holds the tree's leaf nodes nodes_[cellStart_[c] .. cellStart_[c + 1]), in the tree's order.
    std::vector<int> cellStart_;
    std::vector<int> nodes_;
};

} // namespace engine
