// The quads a widget emits for one frame: positions in the widget's local space (virtual units), texture
// coordinates and colours. The root turns them into window pixels.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace engine {

class UIGeometry {
public:
    struct Vertex {
        Vector2 position;
        Vector2 uv;
        Color color;
    };

    // A quad from `area` (local units) sampling `uv` (texture coordinates, bottom-left origin).
    void AddQuad(const Rect& area, const Rect& uv, Color color);
    void Clear() { vertices_.clear(); }
    // Four vertices per quad: bottom-left, top-left, top-right, bottom-right.
    const std::vector<Vertex>& vertices() const { return vertices_; }
    std::vector<Vertex>& vertices() { return vertices_; }
    int quadCount() const { return static_cast<int>(vertices_.size() / 4); }

private:
    std::vector<Vertex> vertices_;
};

} // namespace engine
