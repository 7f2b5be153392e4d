// A small software rasteriser for looking at generated models: z-buffered triangles with vertex colours and
// an optional texture, perspective or orthographic, with distance fog.
#pragma once

#include "tools/common/image/Image.h"

#include <glm/glm.hpp>
#include <vector>

namespace models::preview {

struct Texture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    glm::vec4 Sample(glm::vec2 uv) const;
};

struct Vertex {
    glm::vec3 position;
    glm::vec4 color;
    glm::vec2 uv;
};

class Rasterizer {
public:
    Rasterizer(int width, int height, glm::vec4 background);

    void SetCamera(const glm::mat4& view, const glm::mat4& projection, bool orthographic);
    void SetFog(glm::vec3 color, float density) { fogColor_ = color, fogDensity_ = density; }
    // Counter-clockwise front faces (glTF); back faces are skipped unless doubleSided.
    void DrawTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture* texture,
                      bool doubleSided, bool blend);
    // Half the size, four samples a pixel.
    tools::Image Resolve() const;

private:
    int width_, height_;
    std::vector<glm::vec4> color_;
    std::vector<float> depth_;
    glm::mat4 viewProjection_{1.0f};
    glm::mat4 view_{1.0f};
    bool orthographic_ = false;
    glm::vec3 fogColor_{1.0f};
    float fogDensity_ = 0.0f;
};

} // namespace models::preview
