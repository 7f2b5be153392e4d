// Leaf binning by their dequantized bounds, and the tree walk's own per-node tests replayed on a cell's
// leaves.
#include "engine/physics/bullet/GroundRayGrid.h"

#include <BulletCollision/BroadphaseCollision/btQuantizedBvh.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <LinearMath/btAabbUtil2.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Enough cells that a cell holds a handful of road triangles, few enough to stay small on a large mesh.
constexpr float kCellSize = 2.0f;
// Caps the grid's size by enlarging the cells. With 2-unit cells the cap is reached at 2048 units;
// a mesh 4096 units wide gets 4-unit cells.
constexpr int kMostCellsAlongAnAxis = 1024;
// A leaf is binned into every cell its bounds reach, widened by this much, so a point on a bound is never
// left out by a rounding.
constexpr float kBinMargin = 0.01f;

// One part of a mesh's arrays, locked for reading while it lives.
class LockedPart {
public:
    // Locks the part and fills the public fields through Bullet's output parameters. The
    // destructor releases the lock, and copying is deleted so that one lock is never released
    // twice.
    LockedPart(const btStridingMeshInterface& anArrays, int aPart) : arrays_(anArrays), part_(aPart) {
        arrays_.getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices,
                                                 indexStride, faces, indexType, part_);
    }
    ~LockedPart() { arrays_.unLockReadOnlyVertexBase(part_); }
    LockedPart(const LockedPart&) = delete;
    LockedPart& operator=(const LockedPart&) = delete;

    const unsigned char* vertices = nullptr;
    const unsigned char* indices = nullptr;
    int vertexCount = 0, vertexStride = 0, indexStride = 0, faces = 0;
    PHY_ScalarType vertexType = PHY_FLOAT, indexType = PHY_INTEGER;

private:
    const btStridingMeshInterface& arrays_;
    int part_;
};

// Cast reads vertices as float and indices as unsigned int without checking, so a single part in
// another format rules out the grid for the whole mesh.
bool FloatTriangles(const btStridingMeshInterface& arrays) {
    for (int part = 0; part < arrays.getNumSubParts(); ++part) {
        const LockedPart locked(arrays, part);
        if (locked.vertexType != PHY_FLOAT || locked.indexType != PHY_INTEGER) return false;
    }
    return true;
}

} // namespace

// Finds the bounds of all leaves on the x and z axes, sizes the grid to them, then bins the leaves
// by a counting sort into one flat array.
std::unique_ptr<GroundRayGrid> GroundRayGrid::Build(btBvhTriangleMeshShape& mesh) {
    btOptimizedBvh* tree = mesh.getOptimizedBvh();
    if (!tree || !tree->isQuantized() || !FloatTriangles(*mesh.getMeshInterface())) return nullptr;
    const QuantizedNodeArray& nodes = tree->getQuantizedNodeArray();
    auto grid = std::unique_ptr<GroundRayGrid>(new GroundRayGrid());
    float maxX = -BT_LARGE_FLOAT, maxZ = -BT_LARGE_FLOAT;
    grid->minX_ = grid->minZ_ = BT_LARGE_FLOAT;
    for (int node = 0; node < nodes.size(); ++node) {
        if (!nodes[node].isLeafNode()) continue;
        const btVector3 low = tree->unQuantize(nodes[node].m_quantizedAabbMin);
        const btVector3 high = tree->unQuantize(nodes[node].m_quantizedAabbMax);
        grid->minX_ = std::min(grid->minX_, low.x() - kBinMargin);
        grid->minZ_ = std::min(grid->minZ_, low.z() - kBinMargin);
        maxX = std::max(maxX, high.x() + kBinMargin);
        maxZ = std::max(maxZ, high.z() + kBinMargin);
    }
    if (grid->minX_ > maxX) return grid; // no triangles: every ray misses
    grid->cell_ = std::max({kCellSize, (maxX - grid->minX_) / kMostCellsAlongAnAxis,
                            (maxZ - grid->minZ_) / kMostCellsAlongAnAxis});
    // The extra column gives a point on the far edge a cell of its own. A width of 5 with 2-unit
    // cells gives 2 + 1 = 3 columns.
    grid->columns_ = static_cast<int>((maxX - grid->minX_) / grid->cell_) + 1;
    grid->rows_ = static_cast<int>((maxZ - grid->minZ_) / grid->cell_) + 1;
    // One entry more than there are cells, so the last cell also has an end.
    grid->cellStart_.assign(static_cast<std::size_t>(grid->columns_ * grid->rows_) + 1, 0);
    // Counted, then filled in the tree's order, so each cell lists its leaves as the walk meets them.
    for (int pass = 0; pass < 2; ++pass) {
        // A write cursor for each cell. It has to be copied afresh in the second pass, once
        // cellStart_ holds start positions instead of counts.
        std::vector<int> fill(grid->cellStart_.begin(), grid->cellStart_.end() - 1);
        for (int node = 0; node < nodes.size(); ++node) {
            if (!nodes[node].isLeafNode()) continue;
            int x0, z0, x1, z1;
            grid->LeafCells(mesh, node, x0, z0, x1, z1);
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x) {
                    const std::size_t cell = static_cast<std::size_t>(z * grid->columns_ + x);
                    if (pass == 0)
                        ++grid->cellStart_[cell + 1];
                    else
                        grid->nodes_[static_cast<std::size_t>(fill[cell]++)] = node;
                }
        }
        // Turns counts into starts. Cells with 2, 0 and 3 leaves are stored as 0, 2, 0, 3 and
        // become 0, 2, 2, 5: the middle cell is empty and nodes_ needs 5 entries.
        if (pass == 0) {
            for (std::size_t c = 1; c < grid->cellStart_.size(); ++c)
                grid->cellStart_[c] += grid->cellStart_[c - 1];
            grid->nodes_.resize(static_cast<std::size_t>(grid->cellStart_.back()));
        }
    }
    return grid;
}

// Gives the inclusive range of cells a leaf reaches. It relies on minX_, minZ_, cell_, columns_
// and rows_ being set, and both passes of Build must get the same answer for the counts to match
// the writes.
void GroundRayGrid::LeafCells(btBvhTriangleMeshShape& mesh, int node, int& x0, int& z0, int& x1,
                              int& z1) const {
    btOptimizedBvh* tree = mesh.getOptimizedBvh();
    const btQuantizedBvhNode& leaf = tree->getQuantizedNodeArray()[node];
    const btVector3 low = tree->unQuantize(leaf.m_quantizedAabbMin);
    const btVector3 high = tree->unQuantize(leaf.m_quantizedAabbMax);
    const auto cellOf = [this](float offset, int count) {
        // The clamp keeps a bound on the grid's edge from rounding to a cell outside it. With
        // 2-unit cells, offsets 3.5 to 6.2 give cells 1 to 3.
        return std::clamp(static_cast<int>(std::floor(offset / cell_)), 0, count - 1);
    };
    x0 = cellOf(low.x() - kBinMargin - minX_, columns_);
    x1 = cellOf(high.x() + kBinMargin - minX_, columns_);
    z0 = cellOf(low.z() - kBinMargin - minZ_, rows_);
    z1 = cellOf(high.z() + kBinMargin - minZ_, rows_);
}

// True means the ray has been dealt with, even when nothing was hit; only a ray that is not
// vertical returns false.
bool GroundRayGrid::Cast(btBvhTriangleMeshShape& mesh, const btVector3& from, const btVector3& to,
                         btTriangleCallback& callback) const {
    if (from.x() != to.x() || from.z() != to.z()) return false;
    // Build leaves columns_ at zero when the tree has no leaves.
    if (columns_ == 0) return true;
    const float offsetX = from.x() - minX_, offsetZ = from.z() - minZ_;
    if (!(offsetX >= 0.0f && offsetZ >= 0.0f)) return true; // beside every leaf (or not a number)
    // Limited while still a float, because converting a very large offset to int is undefined. A
    // point past the far edge becomes columns_ or more and is rejected below.
    const int x = static_cast<int>(std::min(offsetX / cell_, static_cast<float>(columns_)));
    const int z = static_cast<int>(std::min(offsetZ / cell_, static_cast<float>(rows_)));
    if (x >= columns_ || z >= rows_) return true;

    // The walk's own set-up: its unit direction, reach and slab signs, and the ray's quantized bounds.
    const btOptimizedBvh* tree = mesh.getOptimizedBvh();
    btVector3 direction = to - from;
    direction.safeNormalize();
    // Must be taken before the loop below replaces the direction with its reciprocals. A ray from
    // y = 10 to y = 4 has direction (0, -1, 0) and reach 6.
    const btScalar reach = direction.dot(to - from);
    for (int axis = 0; axis < 3; ++axis)
        direction[axis] = direction[axis] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / direction[axis];
    const unsigned int signs[3] = {direction[0] < 0.0f, direction[1] < 0.0f, direction[2] < 0.0f};
    btVector3 low = from, high = from;
    low.setMin(to);
    high.setMax(to);
    unsigned short queryLow[3], queryHigh[3];
    // The last argument picks the rounding, down for the low corner and up for the high one, so
    // the quantized box does not shrink below the ray.
    tree->quantizeWithClamp(queryLow, low, 0);
    tree->quantizeWithClamp(queryHigh, high, 1);

    const btStridingMeshInterface& arrays = *mesh.getMeshInterface();
    const btVector3& scaling = arrays.getScaling();
    // Bullet's accessor is not const; the nodes are only read here.
    const QuantizedNodeArray& nodes = const_cast<btOptimizedBvh*>(tree)->getQuantizedNodeArray();
    const std::size_t cell = static_cast<std::size_t>(z * columns_ + x);
    // Only one cell is visited and a leaf is listed once in it, so no triangle is tested twice.
    for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const btQuantizedBvhNode& leaf = nodes[nodes_[static_cast<std::size_t>(k)]];
        // A cell is wider than the ray, so many of its leaves may lie beside it. The integer test
        // discards those before the costlier slab test.
        if (!testQuantizedAabbAgainstQuantizedAabb(queryLow, queryHigh, leaf.m_quantizedAabbMin,
                                                   leaf.m_quantizedAabbMax))
            continue;
        const btVector3 bounds[2] = {tree->unQuantize(leaf.m_quantizedAabbMin),
                                     tree->unQuantize(leaf.m_quantizedAabbMax)};
        btScalar along = 1.0f;
        // The reach stays the full ray length for each leaf, so an earlier hit does not shorten
        // the test for later ones. The value written to along is not used.
        if (!btRayAabb2(from, direction, signs, bounds, along, 0.0f, reach)) continue;
        const int part = leaf.getPartId();
        const int triangle = leaf.getTriangleIndex();
        btVector3 corner[3];
        {
            // The inner block releases the lock before the callback runs.
            const LockedPart locked(arrays, part);
            const auto* corners =
                reinterpret_cast<const unsigned int*>(locked.indices + triangle * locked.indexStride);
            for (int j = 0; j < 3; ++j) {
                const auto* v = reinterpret_cast<const float*>(
                    locked.vertices + corners[j] * static_cast<unsigned>(locked.vertexStride));
                // The arrays hold unscaled vertices, so the mesh's scaling is applied to bring the
                // corners into the ray's frame.
                corner[j] = btVector3(v[0] * scaling.x(), v[1] * scaling.y(), v[2] * scaling.z());
            }
        }
        callback.processTriangle(corner, part, triangle);
    }
    return true;
}

} // namespace engine
