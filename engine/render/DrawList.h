// What one camera draws in one pass, prepared without the graphics device: the visible pieces sorted
// for drawing, the lights, fog and effects. The graphics back-end only executes it.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderSettings.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class ImageEffect;
class Material;
class Mesh;
class MeshRenderer;
class MobileBloom;
class ParticleSystemRenderer;
class PostProcessing;
class RenderTexture;
class Renderer;

// One draw: a run of chunks of one sub-mesh with one material, or a particle system.
struct DrawItem {
    const Material* material = nullptr;
    const Mesh* mesh = nullptr;
    const Mesh* stream = nullptr; // additional vertex stream, or null
    int firstIndex = 0;           // into the mesh's chunk index list
    int indexCount = 0;
    const ParticleSystemRenderer* particles = nullptr;
    Matrix4x4 model;
    float distance = 0.0f; // from the camera, for transparent ordering
    bool receiveShadows = true;
    bool twoSidedShadow = false;
};

struct SunLight {
    bool present = false;
    Vector3 direction{0.0f, -1.0f, 0.0f}; // the way the light travels
    Color color = Color::black();         // colour × intensity
    bool shadows = false;
    float shadowStrength = 0.0f;
    float shadowBias = 0.05f;
};

struct FogSettings {
    bool enabled = false;
    FogMode mode = FogMode::Exponential;
    Color color;
    float density = 0.0f;
    float start = 0.0f;
    float end = 0.0f;
};

// How much work the current quality level allows.
struct QualityProfile {
    bool perPixelLighting = false;
    bool shadows = false;
    int shadowMapSize = 1024;
    float shadowDistance = 45.0f;
};

struct CameraDraw {
    Camera* camera = nullptr;
    Matrix4x4 view;
    Matrix4x4 projection;
    Vector3 eye;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    // Pixels of the target, lower-left origin; target null is the window.
    Rect viewport;
    RenderTexture* target = nullptr;
    int cubeFace = -1; // 0..5 when drawing into one face of a cube target
    int targetWidth = 0;
    int targetHeight = 0;
    bool flipWinding = false; // cube faces are drawn upside down

    int clearFlags = 0; // CameraClearFlags
    Color background;
    const Material* skybox = nullptr;

    std::vector<DrawItem> opaque;      // sorted for the fewest state changes
    std::vector<DrawItem> transparent; // farthest first
    std::vector<DrawItem> shadowCasters;
    Matrix4x4 shadowViewProjection;
    float shadowDepthRange = 1.0f; // world units from the shadow volume's near to its far plane

    Color ambient;
    SunLight sun;
    FogSettings fog;
    QualityProfile quality;

    const PostProcessing* post = nullptr; // enabled stack, or null
    const MobileBloom* mobileBloom = nullptr;
    std::vector<ImageEffect*> imageEffects;
};

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
    int culledRenderers = 0;
    int particles = 0;

    void Reset() { *this = {}; }
};

} // namespace engine
