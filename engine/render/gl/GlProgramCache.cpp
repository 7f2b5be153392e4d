// Program variants by label and defines.
#include "engine/render/gl/GlProgramCache.h"

#include "engine/render/DrawList.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GlShaderSource.h"

namespace engine {

GlProgram* GlProgramCache::Get(const std::string& label, const std::string& defines, const char* vertex,
                               const char* fragment) {
    const std::string key = label + "|" + defines;
    auto it = programs_.find(key);
    if (it == programs_.end())
        it = programs_.emplace(key, std::make_unique<GlProgram>(label, defines, vertex, fragment)).first;
    return it->second->valid() ? it->second.get() : nullptr;
}

GlProgram* GlProgramCache::Screen(const std::string& label, const char* fragment,
                                  const std::string& defines) {
    return Get(label, defines, GlShaderSource::ScreenVertex, fragment);
}

GlProgram* GlProgramCache::Surface(const Shader& shader, const CameraDraw& draw) {
    std::string defines;
    const bool shadows = draw.sun.shadows && !draw.shadowCasters.empty() &&
                         (shader.lit || shader.program == ShaderProgram::VertexLit) &&
                         !RenderQueue::IsTransparent(shader.renderQueue);
    if (shader.program == ShaderProgram::Particle) {
        if (shader.blend == BlendMode::Additive) defines += "#define ADDITIVE\n";
        return Get("particle", defines, GlShaderSource::ParticleVertex, GlShaderSource::ParticleFragment);
    }
    if (shader.lit) defines += "#define LIT\n";
    if (shader.lit && draw.quality.perPixelLighting) defines += "#define PER_PIXEL\n";
    if (shader.program == ShaderProgram::Reflective) defines += "#define REFLECT\n";
    if (shader.program == ShaderProgram::VertexLit)
        defines += "#define VERTEX_LIGHT\n";
    else if (shader.vertexColors)
        defines += "#define VERTEX_COLOR\n";
    if (shader.alphaTest) defines += "#define ALPHA_TEST\n";
    if (shadows) defines += "#define SHADOWS\n";
    if (shader.fogged && draw.fog.enabled) defines += "#define FOG\n";
    return Get("surface", defines, GlShaderSource::SurfaceVertex, GlShaderSource::SurfaceFragment);
}

} // namespace engine
