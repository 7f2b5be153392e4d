// Scan conversion by bounding box and edge functions; perspective-correct colour and texture coordinates.
#include "tools/models/preview/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace models::preview {

// Takes the nearest texel and repeats the texture outside 0 to 1, so u = -0.25 reads at 0.75. The
// clamp catches a fraction that rounds up to exactly 1.
glm::vec4 Texture::Sample(glm::vec2 uv) const {
    if (width == 0) return glm::vec4(1.0f);
    float u = uv.x - std::floor(uv.x), v = uv.y - std::floor(uv.y);
    const int x = std::clamp(static_cast<int>(u * static_cast<float>(width)), 0, width - 1);
    const int y = std::clamp(static_cast<int>(v * static_cast<float>(height)), 0, height - 1);
    const unsigned char* p = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

// Keeps two samples per pixel in each direction, which Resolve averages. Depth starts very far
// away so that the first surface always passes.
Rasterizer::Rasterizer(int width, int height, glm::vec4 background)
    : width_(width * 2), height_(height * 2), color_(static_cast<std::size_t>(width_ * height_), background),
      depth_(static_cast<std::size_t>(width_ * height_), 1e30f) {}

void Rasterizer::SetCamera(const glm::mat4& view, const glm::mat4& projection, bool orthographic) {
    view_ = view;
    viewProjection_ = projection * view;
    orthographic_ = orthographic;
}

void Rasterizer::DrawTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture* texture,
                              bool doubleSided, bool blend) {
    const Vertex* v[3] = {&a, &b, &c};
    glm::vec4 clip[3];
    float viewDepth[3];
    for (int i = 0; i < 3; ++i) {
        clip[i] = viewProjection_ * glm::vec4(v[i]->position, 1.0f);
        // View space looks along negative z, so the negated value is the distance ahead, used for
        // fog.
        viewDepth[i] = -(view_ * glm::vec4(v[i]->position, 1.0f)).z;
        if (clip[i].w <= 0.05f) return; // behind the eye: dropped rather than clipped, fine for previews
    }
    glm::vec2 s[3];
    float invW[3], z[3];
    for (int i = 0; i < 3; ++i) {
        invW[i] = 1.0f / clip[i].w;
        // Maps -1 to 1 onto the sample grid, with y flipped because rows run downwards.
        s[i] = {(clip[i].x * invW[i] * 0.5f + 0.5f) * static_cast<float>(width_),
                (0.5f - clip[i].y * invW[i] * 0.5f) * static_cast<float>(height_)};
        z[i] = clip[i].z * invW[i];
        if (orthographic_) invW[i] = 1.0f;
    }
    const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
    // A triangle seen edge-on covers nothing, and its area is a divisor below.
    if (std::fabs(area) < 1e-8f) return;
    // Screen y points down, so counter-clockwise in the world shows as negative area here.
    if (area > 0.0f && !doubleSided) return;
    // Clamping to the image leaves an empty range for a triangle wholly outside it.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            float w[3];
            for (int i = 0; i < 3; ++i) {
                const glm::vec2 e0 = s[(i + 1) % 3], e1 = s[(i + 2) % 3];
                // Dividing by the signed area makes the weights positive inside for either
                // winding, so back faces pass the same test.
                w[i] = ((e1.x - e0.x) * (p.y - e0.y) - (p.x - e0.x) * (e1.y - e0.y)) / area;
            }
            if (w[0] < 0 || w[1] < 0 || w[2] < 0) continue;
            // Depth after the perspective divide is linear across the screen, so the plain weights
            // are right for it; colour, texture coordinates and distance are not.
            const float depth = w[0] * z[0] + w[1] * z[1] + w[2] * z[2];
            const std::size_t index = static_cast<std::size_t>(y * width_ + x);
            if (depth >= depth_[index]) continue;
            // Midway on screen between corners with w of 1 and 3, the inverse weights 0.5 and
            // 0.167 give shares of 0.75 and 0.25: the nearer corner counts more.
            const float pw = w[0] * invW[0] + w[1] * invW[1] + w[2] * invW[2];
            glm::vec4 colour(0.0f);
            glm::vec2 uv(0.0f);
            float dist = 0.0f;
            for (int i = 0; i < 3; ++i) {
                const float k = w[i] * invW[i] / pw;
                colour += v[i]->color * k;
                uv += v[i]->uv * k;
                dist += viewDepth[i] * k;
            }
            if (texture) colour *= texture->Sample(uv);
            // Skipped before depth is written, so the holes in a cut-out texture do not hide what
            // lies behind.
            if (colour.a < 0.05f) continue;
            // Zero density gives no fog; 0.002 at a distance of 500 gives about 63%.
            const float fog = 1.0f - std::exp(-fogDensity_ * dist);
            glm::vec3 rgb = glm::mix(glm::vec3(colour), fogColor_, std::clamp(fog, 0.0f, 1.0f));
            if (blend) {
                // Blended surfaces are tested against depth but do not write it, so they never
                // block something drawn later.
                rgb = glm::mix(glm::vec3(color_[index]), rgb, colour.a);
            } else {
                depth_[index] = depth;
            }
            color_[index] = glm::vec4(rgb, 1.0f);
        }
}

tools::Image Rasterizer::Resolve() const {
    tools::Image out(width_ / 2, height_ / 2);
    for (int y = 0; y < height_ / 2; ++y)
        for (int x = 0; x < width_ / 2; ++x) {
            glm::vec4 sum(0.0f);
            // k / 2 picks the row and k % 2 the column of the two-by-two block.
            for (int k = 0; k < 4; ++k)
                sum += color_[static_cast<std::size_t>((y * 2 + k / 2) * width_ + x * 2 + k % 2)];
            sum *= 0.25f;
            out.Set(x, y, {sum.r, sum.g, sum.b, 1.0f});
        }
    return out;
}

} // namespace models::preview
