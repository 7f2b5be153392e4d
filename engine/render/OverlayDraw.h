// What a screen overlay (the interface) draws over the finished 3D image: textured, coloured triangles in
// window pixels, grouped into runs that share a texture. Prepared without the graphics device.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Texture;

struct OverlayVertex {
    float x = 0.0f; // window pixels, lower-left origin
    float y = 0.0f;
    float u = 0.0f; // texture coordinates, (0, 0) at the image's bottom-left
    float v = 0.0f;
    std::uint8_t r = 255, g = 255, b = 255, a = 255; // tint, not premultiplied
};

// One draw call: indexed triangles sampling one texture (null samples white).
struct OverlayBatch {
    const Texture* texture = nullptr;
    int firstIndex = 0;
    int indexCount = 0;
};

struct OverlayDraw {
    int width = 0; // the window's drawable size in pixels
    int height = 0;
    std::vector<OverlayVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<OverlayBatch> batches; // in drawing order

    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};

// Whatever draws over the cameras registers one of these with the render system. Sources draw in order
// of overlayOrder (lowest first), after every camera of the frame.
class OverlaySource {
public:
    virtual ~OverlaySource() = default;
    virtual int overlayOrder() const { return 0; }
    // Appends this frame's triangles; `draw` already holds the window size.
    virtual void BuildOverlay(OverlayDraw& draw) = 0;
};

} // namespace engine
