// Triangle mesh data: vertex positions, normals, texture coordinates, colours, sub-meshes and bounds.
//
// Positions and normals are in the mesh's local space (left-handed). Triangles are clockwise seen
// from the front. Each sub-mesh is a list of vertex-index triples drawn with its own material.
// Changes reach the screen on the next frame; the renderer uploads a changed mesh once.
#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/render/GpuResource.h"
#include "engine/render/MeshChunks.h"

#include <span>
#include <string>
#include <vector>

namespace engine {

class Mesh : public GpuResource {
public:
    std::string name;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // Setting the positions recalculates the bounds. Normals, uv and colours are used only when their
    // count matches the vertex count.
    void setVertices(std::vector<Vector3> values);
    void setNormals(std::vector<Vector3> values);
    void setUv(std::vector<Vector2> values);
    void setColors(std::vector<Color> values);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Growing adds empty sub-meshes; shrinking drops the last ones.
    void setSubMeshCount(int count);
    const std::vector<int>& GetTriangles(int subMesh) const;
    // Indices outside the vertex list, or a count that is not a multiple of three, are refused (logged).
    bool SetTriangles(std::vector<int> triangles, int subMesh);
    // Every sub-mesh's triangles, one list after the other.
    std::vector<int> triangles() const;
    void setTriangles(std::vector<int> all);
    int triangleCount() const;

    const Bounds& bounds() const { return bounds_; }
    // Also the bounds of a mesh drawn whole (one culling chunk a sub-mesh) after UpdateVertices.
    void setBounds(const Bounds& value) { bounds_ = value; }
    void RecalculateBounds();
    // Smooth normals from the area-weighted face normals of every vertex's triangles.
    void RecalculateNormals();
    void Clear();
    // Exchanges the vertex lists and the triangles of a single sub-mesh with the caller's, so that a mesh
    // rebuilt every frame (skid marks) reuses its storage: the caller gets the previous lists back to refill.
    // Normals, uv and colours are used only when their count matches; indices out of range are refused
    // (logged) and leave the mesh empty.
    void SwapData(std::vector<Vector3>& vertices, std::vector<Vector3>& normals, std::vector<Vector2>& uv,
                  std::vector<Color>& colors, std::vector<int>& triangles);
    // Rewrites the vertices from `first` on with the given lists (one length; normals, uv and colours are
    // used where the mesh has them) in a mesh whose vertex count and triangles stay, so the back end
    // uploads only that range. The bounds are the caller's to set. Refused (logged) past the end.
    void UpdateVertices(int first, std::span<const Vector3> positions, std::span<const Vector3> normals,
                        std::span<const Vector2> uv, std::span<const Color> colors);
    // Vertices rewritten in place since the back end last took them: [first, end).
    struct VertexRange {
        int first = 0;
        int end = 0;
        bool empty() const { return end <= first; }
    };
    // Goes up with every UpdateVertices; the content version stays.
    std::uint64_t vertexVersion() const { return vertexVersion_; }
    // The back end takes the rewritten range, and it starts again empty.
    VertexRange TakeChangedVertices() const;
    // Marks the content changed after the lists were edited in place by a loader.
    void UploadMeshData() { MarkChanged(); }
    // A mesh that is only drawn (a model's) lends its normals and colours, and its chunks' index list, to
    // the renderer once uploaded: normals() and colors() are empty while the renderer holds the only
    // copy, which it hands back when its window closes or the mesh changes. Positions, uv and triangles stay for colliders, culling and
    // surface lookups.
    void MarkNoLongerReadable() { readable_ = false; }
    bool isReadable() const { return readable_; }
    // The renderer's side: the mesh lets the lists go when it is not readable (true then), and takes
    // back those it has not been given anew. Such a mesh is not rewritten in place (UpdateVertices).
    bool LendDrawnLists() const;
    void ReturnDrawnLists(std::vector<Vector3> normals, std::vector<Color> colors) const;
    bool lendsDrawnLists() const { return lent_; }
    // The triangles regrouped for culling (rebuilt after a change, on first use).
    const MeshChunks& chunks() const;

private:
    std::vector<Vector3> vertices_;
    mutable std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    mutable std::vector<Color> colors_;
    bool readable_ = true;
    mutable bool lent_ = false;
    std::vector<std::vector<int>> subMeshes_;
    Bounds bounds_;
    mutable MeshChunks chunks_;
    mutable std::uint64_t chunksVersion_ = 0;
    mutable std::uint64_t chunkBoundsVersion_ = 0;
    std::uint64_t vertexVersion_ = 0;
    mutable VertexRange changed_;
};

} // namespace engine
