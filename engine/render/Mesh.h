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
    // Marks the content changed after the lists were edited in place by a loader.
    void UploadMeshData() { MarkChanged(); }
    // The triangles regrouped for culling (rebuilt after a change, on first use).
    const MeshChunks& chunks() const;

private:
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<int>> subMeshes_;
    Bounds bounds_;
    mutable MeshChunks chunks_;
    mutable std::uint64_t chunksVersion_ = 0;
};

} // namespace engine
