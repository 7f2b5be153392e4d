// Mesh data edits, bounds and normals.
#include "engine/render/Mesh.h"

#include "engine/platform/Log.h"

#include <algorithm>

namespace engine {

// Edits a mesh's vertex lists and sub-mesh index lists and keeps its bounds and culling chunks in
// step with them. Whole-list edits call MarkChanged, and chunks() regroups the triangles once the
// content version differs from the one it last built. UpdateVertices instead raises a separate
// vertex version and widens a changed range, so a small rewrite needs no regrouping. Triangle
// indices are checked against the positions present at that moment, so positions must be set
// before triangles. The lending methods are const and work on mutable members, without marking a
// change.
void Mesh::setVertices(std::vector<Vector3> values) {
    vertices_ = std::move(values);
    RecalculateBounds();
    MarkChanged();
}

void Mesh::setNormals(std::vector<Vector3> values) {
    normals_ = std::move(values);
    MarkChanged();
}

void Mesh::setUv(std::vector<Vector2> values) {
    uv_ = std::move(values);
    MarkChanged();
}

void Mesh::setColors(std::vector<Color> values) {
    colors_ = std::move(values);
    MarkChanged();
}

bool Mesh::LendDrawnLists() const {
    // A readable mesh keeps its lists, and a second call while they are lent returns false, so the
    // caller takes them over only once.
    if (readable_ || lent_) return false;
    // Swapping with a temporary frees the memory, whereas clear() would keep the capacity.
    std::vector<Vector3>().swap(normals_);
    std::vector<Color>().swap(colors_);
    // The chunks' ranges and bounds stay for culling; their index list is the device's now, and is
    // regrouped again from the triangles when another device needs it.
    std::vector<unsigned>().swap(chunks_.indices);
    lent_ = true;
    return true;
}

void Mesh::ReturnDrawnLists(std::vector<Vector3> normals, std::vector<Color> colors) const {
    // Lists set since the lending, or for another vertex count, are the mesh's own now.
    const auto takes = [&](const auto& own, const auto& given) {
        // A list set during the lending is not empty and wins over the returned one. For a mesh of
        // 100 vertices, a returned list of 120 is dropped, and so is an empty one.
        return own.empty() && given.size() == vertices_.size();
    };
    if (takes(normals_, normals)) normals_ = std::move(normals);
    if (takes(colors_, colors)) colors_ = std::move(colors);
    // Lending emptied the chunks' index list without touching its version, so zero here makes
    // chunks() see a mismatch with the content version and regroup.
    chunksVersion_ = 0;
    lent_ = false;
}

void Mesh::setSubMeshCount(int count) {
    // A negative count becomes 0, since the cast would otherwise turn it into a huge size.
    subMeshes_.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
    MarkChanged();
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    // The empty list is static so that the returned reference outlives the call. A reference to a
    // real sub-mesh lasts only until the sub-mesh list is resized or cleared.
    static const std::vector<int> none;
    if (subMesh < 0 || subMesh >= subMeshCount()) return none;
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

// Every check comes before the first change, so a refused list leaves the mesh as it was. A
// sub-mesh past the end is created, with empty ones in between: setting sub-mesh 3 of a mesh that
// has one gives four.
bool Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
    if (subMesh < 0) return false;
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh '" + name + "': a triangle list needs a multiple of three indices");
        return false;
    }
    for (int index : triangles) {
        if (index < 0 || index >= vertexCount()) {
            Log::Error("Mesh '" + name + "': triangle index " + std::to_string(index) + " is out of range");
            return false;
        }
    }
    if (subMesh >= subMeshCount()) setSubMeshCount(subMesh + 1);
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(triangles);
    MarkChanged();
    return true;
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (const auto& list : subMeshes_)
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

void Mesh::setTriangles(std::vector<int> all) {
    // The other sub-meshes are dropped before the list is checked, so a refused list leaves
    // sub-mesh 0 with its former triangles.
    setSubMeshCount(1);
    SetTriangles(std::move(all), 0);
}

int Mesh::triangleCount() const {
    std::size_t count = 0;
    for (const auto& list : subMeshes_)
        count += list.size() / 3;
    return static_cast<int>(count);
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: x values from 5 to 9 give 5 to
    // 9, not 0 to 9.
    Vector3 lo = vertices_.front();
    Vector3 hi = lo;
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

// Vertices shared between triangles get a blended normal, while vertices duplicated along an edge
// keep separate ones.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(vertices_.size());
    for (const auto& list : subMeshes_) {
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            const auto a = static_cast<std::size_t>(list[i]);
            const auto b = static_cast<std::size_t>(list[i + 1]);
            const auto c = static_cast<std::size_t>(list[i + 2]);
            // Clockwise winding in a left-handed space: (b - a) x (c - a) points to the front.
            Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            // The cross product is left unnormalized because its length is twice the triangle's
            // area, which gives the weighting. For (0,0,0), (0,1,0), (1,0,0) it is (0,0,-1),
            // length 1 for an area of 0.5.
            sums[a] += face;
            sums[b] += face;
            sums[c] += face;
        }
    }
    for (Vector3& n : sums)
        n = n.normalized();
    normals_ = std::move(sums);
    MarkChanged();
}

const MeshChunks& Mesh::chunks() const {
    // A full build takes the chunk bounds from the current positions, so both versions are brought
    // up to date and the step below is skipped.
    if (chunksVersion_ != contentVersion()) {
        MeshChunks::Build(*this, chunks_);
        chunksVersion_ = contentVersion();
        chunkBoundsVersion_ = vertexVersion_;
    }
    // Vertices rewritten in place: a mesh drawn whole has one chunk a sub-mesh, which takes the bounds.
    if (chunkBoundsVersion_ != vertexVersion_) {
        for (MeshChunk& chunk : chunks_.chunks)
            chunk.bounds = bounds_;
        chunkBoundsVersion_ = vertexVersion_;
    }
    return chunks_;
}

void Mesh::UpdateVertices(int first, std::span<const Vector3> positions, std::span<const Vector3> normals,
                          std::span<const Vector2> uv, std::span<const Color> colors) {
    const int count = static_cast<int>(positions.size());
    const auto sized = [&](std::size_t size) { return size == positions.size(); };
    // All four lists must have the same length, even where the mesh lacks one of them; copyInto
    // then passes over a list that does not match the vertex count.
    if (first < 0 || first + count > vertexCount() || !sized(normals.size()) || !sized(uv.size()) ||
        !sized(colors.size())) {
        Log::Error("Mesh '" + name + "': vertices " + std::to_string(first) + " to " +
                   std::to_string(first + count) + " are not in the mesh");
        return;
    }
    const auto at = static_cast<std::size_t>(first);
    std::copy(positions.begin(), positions.end(), vertices_.begin() + static_cast<std::ptrdiff_t>(at));
    const auto copyInto = [&](auto& into, auto from) {
        if (into.size() == vertices_.size())
            std::copy(from.begin(), from.end(), into.begin() + static_cast<std::ptrdiff_t>(at));
    };
    copyInto(normals_, normals);
    copyInto(uv_, uv);
    copyInto(colors_, colors);
    // A split mesh culls by its chunks' own bounds: those are rebuilt with the whole mesh.
    if (chunksVersion_ == contentVersion() && chunks_.chunks.size() + 1 > chunks_.firstChunk.size()) {
        MarkChanged();
        return;
    }
    // Only one range is kept, so separate rewrites merge with the gap between them: [10, 20) and
    // then [40, 45) become [10, 45).
    changed_ = changed_.empty()
                   ? VertexRange{first, first + count}
                   : VertexRange{std::min(changed_.first, first), std::max(changed_.end, first + count)};
    ++vertexVersion_;
}

Mesh::VertexRange Mesh::TakeChangedVertices() const {
    const VertexRange taken = changed_;
    changed_ = {};
    return taken;
}

void Mesh::SwapData(std::vector<Vector3>& vertices, std::vector<Vector3>& normals, std::vector<Vector2>& uv,
                    std::vector<Color>& colors, std::vector<int>& triangles) {
    vertices_.swap(vertices);
    normals_.swap(normals);
    uv_.swap(uv);
    colors_.swap(colors);
    // One sub-mesh must exist before its list can be swapped; any others are dropped.
    subMeshes_.resize(1);
    subMeshes_[0].swap(triangles);
    // The check follows the swap because vertexCount() must count the new positions.
    for (int index : subMeshes_[0]) {
        if (index < 0 || index >= vertexCount()) {
            Log::Error("Mesh '" + name + "': triangle index " + std::to_string(index) + " is out of range");
            subMeshes_[0].clear();
            // Clearing the list ends the validity of the loop's iterators, so the loop must stop
            // here.
            break;
        }
    }
    RecalculateBounds();
    MarkChanged();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    // With no sub-meshes left, GetTriangles gives the shared empty list for every index.
    subMeshes_.clear();
    bounds_ = Bounds();
    MarkChanged();
}

} // namespace engine
