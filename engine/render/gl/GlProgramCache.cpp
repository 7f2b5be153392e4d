// Program variants by label and defines.
#include "engine/render/gl/GlProgramCache.h"

#include "engine/render/DrawList.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GlShaderSource.h"

namespace engine {

// Hands out shader programs, compiling each variant the first time it is asked for. Surface
// reduces a shader and camera to feature bits and looks those up first; only a new combination
// builds its defines and goes through Get, as Screen does directly. Get owns the programs, while
// the surface table borrows pointers to them, so entries must not be removed from one alone. The
// sources are not part of the key: a label must always come with the same vertex and fragment
// source. A failed program stays cached and yields null without another compile.
GlProgram* GlProgramCache::Get(const std::string& label, const std::string& defines, const char* vertex,
                               const char* fragment) {
    auto it = programs_.find(KeyView{label, defines});
    if (it == programs_.end())
        it = programs_
                 .emplace(Key{label, defines}, std::make_unique<GlProgram>(label, defines, vertex, fragment))
                 .first;
    return it->second->valid() ? it->second.get() : nullptr;
}

GlProgram* GlProgramCache::Screen(const std::string& label, const char* fragment,
                                  const std::string& defines) {
    return Get(label, defines, GlShaderSource::ScreenVertex, fragment);
}

namespace {

// A surface program's features, one bit each, in the order of their defines.
enum SurfaceFeature : unsigned {
    // This bit has no define of its own: it chooses the particle sources instead.
    kParticle = 1u << 0,
    kAdditive = 1u << 1,
    kLit = 1u << 2,
    kPerPixel = 1u << 3,
    kReflect = 1u << 4,
    kVertexLight = 1u << 5,
    kVertexColor = 1u << 6,
    kAlphaTest = 1u << 7,
    kShadows = 1u << 8,
    kFog = 1u << 9,
};

unsigned SurfaceFeatures(const Shader& shader, const CameraDraw& draw) {
    // Particles return early, so lighting, shadow and fog settings never multiply their variants.
    if (shader.program == ShaderProgram::Particle)
        return kParticle | (shader.blend == BlendMode::Additive ? kAdditive : 0u);
    // Shadows need a casting sun, at least one caster and a lit or vertex-lit shader outside the
    // transparent queues. Dropping the bit otherwise lets such draws share the unshadowed program.
    const bool shadows = draw.sun.shadows && !draw.shadowCasters.empty() &&
                         (shader.lit || shader.program == ShaderProgram::VertexLit) &&
                         !RenderQueue::IsTransparent(shader.renderQueue);
    unsigned features = 0;
    if (shader.lit) features |= kLit;
    if (shader.lit && draw.quality.perPixelLighting) features |= kPerPixel;
    if (shader.program == ShaderProgram::Reflective) features |= kReflect;
    // Vertex lighting takes precedence: a vertex-lit shader that also has vertex colours gets only
    // the first bit.
    if (shader.program == ShaderProgram::VertexLit)
        features |= kVertexLight;
    else if (shader.vertexColors)
        features |= kVertexColor;
    if (shader.alphaTest) features |= kAlphaTest;
    if (shadows) features |= kShadows;
    if (shader.fogged && draw.fog.enabled) features |= kFog;
    return features;
}

} // namespace

GlProgram* GlProgramCache::Surface(const Shader& shader, const CameraDraw& draw) {
    const unsigned features = SurfaceFeatures(shader, draw);
    // A stored null is returned as well, so a variant that failed is not tried again.
    if (const auto it = surfaces_.find(features); it != surfaces_.end()) return it->second;
    static constexpr std::pair<unsigned, const char*> kDefines[] = {{kAdditive, "#define ADDITIVE\n"},
                                                                    {kLit, "#define LIT\n"},
                                                                    {kPerPixel, "#define PER_PIXEL\n"},
                                                                    {kReflect, "#define REFLECT\n"},
                                                                    {kVertexLight, "#define VERTEX_LIGHT\n"},
                                                                    {kVertexColor, "#define VERTEX_COLOR\n"},
                                                                    {kAlphaTest, "#define ALPHA_TEST\n"},
                                                                    {kShadows, "#define SHADOWS\n"},
                                                                    {kFog, "#define FOG\n"}};
    std::string defines;
    // The table's fixed order gives equal features equal text. Lit, per-pixel and fog are bits 4 +
    // 8 + 512 = 524, and yield LIT, PER_PIXEL and FOG in that order.
    for (const auto& [feature, define] : kDefines)
        if (features & feature) defines += define;
    GlProgram* program =
        features & kParticle
            ? Get("particle", defines, GlShaderSource::ParticleVertex, GlShaderSource::ParticleFragment)
            : Get("surface", defines, GlShaderSource::SurfaceVertex, GlShaderSource::SurfaceFragment);
    surfaces_.emplace(features, program);
    return program;
}

} // namespace engine
