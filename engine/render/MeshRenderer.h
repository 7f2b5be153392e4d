// Draws its object's MeshFilter mesh: sub-mesh i with material i; sub-meshes without a material are not
// drawn.
#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer {
public:
    // Per-renderer vertex data over the filter's mesh: its colours, one per vertex of that mesh, are the
    // light colours that "Wildkart/VertexLit" materials read (baked lighting); the stream needs no
    // positions of its own. A stream whose colour count differs from the mesh's vertex count is ignored.
    std::shared_ptr<Mesh> additionalVertexStreams;

    // The filter's mesh, or null.
    Mesh* mesh() const;
    Bounds bounds() const override;
};

} // namespace engine
