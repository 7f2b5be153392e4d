// Ambient occlusion, bloom, the FXAA composite and blits, each a full-screen triangle.
#include "engine/render/gl/GlPostProcessing.h"

#include "engine/math/Mathf.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/MobileBloom.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlProgramCache.h"
#include "engine/render/gl/GlResources.h"
#include "engine/render/gl/GlShaderSource.h"
#include "engine/render/gl/GlStateCache.h"
#include "engine/render/gl/GlUniforms.h"

#include <string>

namespace engine {

// Turns a camera's off-screen scene into its final image, and copies render textures. For a
// camera, BindSceneTarget must come first, since Apply and its steps read the scene target's size
// and textures without checking that it exists. Apply then runs occlusion and bloom into smaller
// targets, and Composite merges them with the scene into the camera's target. The four targets are
// kept between calls and shared by all cameras using this object, so each camera's effects must
// finish before the next one's scene is bound. Blit uses none of them.
GlPostProcessing::GlPostProcessing(GlResources& resources, GlStateCache& state, GlProgramCache& programs)
    : resources_(resources), state_(state), programs_(programs) {}

// Render targets owned here drop their GL objects while the context still exists.
GlPostProcessing::~GlPostProcessing() = default;

// Mobile bloom counts even without post settings. Each effect tested here is one Apply acts on, so
// the two must change together.
bool GlPostProcessing::Wanted(const CameraDraw& draw) {
    return (draw.post && (draw.post->antialiasing.enabled || draw.post->bloom.enabled ||
                          draw.post->ambientOcclusion.enabled)) ||
           draw.mobileBloom;
}

void GlPostProcessing::BindSceneTarget(const CameraDraw& draw) {
    // A viewport that rounds to zero still gets a target one pixel wide or high, which also keeps
    // the later texel divisions finite.
    const int width = Mathf::Max(1, Mathf::RoundToInt(draw.viewport.width));
    const int height = Mathf::Max(1, Mathf::RoundToInt(draw.viewport.height));
    // The scene needs depth bits both for its own drawing and because the occlusion pass samples
    // them as a texture.
    EnsureTarget(sceneTarget_, width, height, 24);
    resources_.BindTarget(sceneTarget_.get(), -1,
                          Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
}

void GlPostProcessing::Apply(const CameraDraw& draw) {
    state_.SetBlend(BlendMode::Opaque);
    state_.SetDepthWrite(false);
    state_.SetCull(CullMode::Off);
    // Depth testing is switched directly in GL, not through the state cache, so it has to be
    // switched back on at the end.
    glDisable(GL_DEPTH_TEST);
    // Both effects must be rendered before Composite, which samples their results.
    const bool occlusion = AmbientOcclusion(draw);
    const bool bloom = (draw.post && draw.post->bloom.enabled) || draw.mobileBloom;
    const float bloomIntensity = bloom ? Bloom(draw) : 0.0f;
    Composite(draw, occlusion, bloom, bloomIntensity);
    glEnable(GL_DEPTH_TEST);
}

// Renders occlusion from the scene's depth and tells Composite whether to apply it. With the
// effect off it returns before the target is made, so occlusionTarget_ may still be null.
bool GlPostProcessing::AmbientOcclusion(const CameraDraw& draw) {
    const PostProcessing* post = draw.post;
    if (!post || !post->ambientOcclusion.enabled) return false;
    const int width = sceneTarget_->width(), height = sceneTarget_->height();
    // Half the scene's size: 1280 by 720 becomes 640 by 360. The lower bound matters for a
    // one-pixel scene, where 1 / 2 is 0.
    EnsureTarget(occlusionTarget_, Mathf::Max(1, width / 2), Mathf::Max(1, height / 2), 0);
    resources_.BindTarget(occlusionTarget_.get(), -1,
                          Rect(0, 0, static_cast<float>(occlusionTarget_->width()),
                               static_cast<float>(occlusionTarget_->height())));
    if (GlProgram* ao = programs_.Screen("ao", GlShaderSource::AmbientOcclusionFragment)) {
        state_.Use(*ao);
        glActiveTexture(GL_TEXTURE4);
        glBindTexture(GL_TEXTURE_2D, resources_.Target(*sceneTarget_).depth);
        // Back to unit 0, because Bloom binds its textures to whichever unit is active.
        glActiveTexture(GL_TEXTURE0);
        glUniform2f(ao->Uniform("uNearFar"), draw.nearClip, draw.farClip);
        // The projection's two diagonal terms carry the horizontal and vertical scale of the view.
        glUniform2f(ao->Uniform("uProjScale"), draw.projection(0, 0), draw.projection(1, 1));
        Uniform(ao->Uniform("uRadius"), post->ambientOcclusion.radius);
        Uniform(ao->Uniform("uIntensity"), post->ambientOcclusion.intensity);
        FullScreenPass(*ao);
    }
    return true;
}

// Needs either enabled post bloom or mobile bloom, as Apply ensures: without the first,
// mobileBloom is dereferenced unchecked. When both are present, the post settings win.
float GlPostProcessing::Bloom(const CameraDraw& draw) {
    const PostProcessing* post = draw.post;
    const bool full = post && post->bloom.enabled;
    const float threshold = full ? post->bloom.threshold : draw.mobileBloom->threshold;
    const float intensity = full ? post->bloom.intensity : draw.mobileBloom->intensity;
    const int width = sceneTarget_->width(), height = sceneTarget_->height();
    // Quarter size in each direction, so a 1280 by 720 scene blurs at 320 by 180, a sixteenth of
    // the pixels.
    const int bw = Mathf::Max(1, width / 4), bh = Mathf::Max(1, height / 4);
    EnsureTarget(bloomA_, bw, bh, 0);
    EnsureTarget(bloomB_, bw, bh, 0);
    const Rect area(0, 0, static_cast<float>(bw), static_cast<float>(bh));
    GlProgram* bright = programs_.Screen("bright", GlShaderSource::BrightPassFragment);
    GlProgram* blur = programs_.Screen("blur", GlShaderSource::BlurFragment);
    if (!bright || !blur) return intensity;
    resources_.BindTarget(bloomA_.get(), -1, area);
    state_.Use(*bright);
    glBindTexture(GL_TEXTURE_2D, resources_.Target(*sceneTarget_).color);
    // The texel is that of the full-size scene being read, not of the small target being written.
    glUniform2f(bright->Uniform("uTexel"), 1.0f / static_cast<float>(width),
                1.0f / static_cast<float>(height));
    Uniform(bright->Uniform("uThreshold"), threshold);
    FullScreenPass(*bright);
    state_.Use(*blur);
    const GLint step = blur->Uniform("uStep");
    // The blur is split in two: across from A into B, then down from B into A. Two targets are
    // needed because a pass must not sample the texture it writes. The result ends in A, where
    // Composite looks for it.
    resources_.BindTarget(bloomB_.get(), -1, area);
    glBindTexture(GL_TEXTURE_2D, resources_.Target(*bloomA_).color);
    // One texel sideways, 1/320 for a target 320 wide, and none vertically; the second pass swaps
    // the axes.
    glUniform2f(step, 1.0f / static_cast<float>(bw), 0.0f);
    FullScreenPass(*blur);
    resources_.BindTarget(bloomA_.get(), -1, area);
    glBindTexture(GL_TEXTURE_2D, resources_.Target(*bloomB_).color);
    glUniform2f(step, 0.0f, 1.0f / static_cast<float>(bh));
    FullScreenPass(*blur);
    return intensity;
}

// Writes the final image to the camera's own target, filtering edges and adding the effects that
// ran. The flags select both the shader's defines and the textures bound, so they must match what
// Apply has rendered.
void GlPostProcessing::Composite(const CameraDraw& draw, bool occlusion, bool bloom, float bloomIntensity) {
    const PostProcessing* post = draw.post;
    const int width = sceneTarget_->width(), height = sceneTarget_->height();
    // Presets: 0 the one-pass filter, 1 to 4 the edge search with more steps and finer thresholds.
    int quality = 0, steps = 0;
    float edge = 0.166f, edgeMin = 0.0833f;
    if (post && post->antialiasing.enabled) {
        // Out-of-range presets are clamped: 7 acts as 4. Preset 3 gives quality 2 with 5 steps and
        // the finer thresholds; preset 0 gives quality 1 with no steps.
        const int preset = Mathf::Clamp(post->antialiasing.qualityPreset, 0, 4);
        static const int stepsForPreset[5] = {0, 2, 3, 5, 8};
        quality = preset == 0 ? 1 : 2;
        steps = stepsForPreset[preset];
        if (preset >= 3) edge = 0.125f, edgeMin = 0.0625f;
    }
    // The settings are compiled in as constants, so each distinct combination becomes its own
    // cached program.
    std::string defines = "#define FXAA_QUALITY " + std::to_string(quality) + "\n#define FXAA_STEPS " +
                          std::to_string(steps) + "\n#define FXAA_EDGE " + std::to_string(edge) +
                          "\n#define FXAA_EDGE_MIN " + std::to_string(edgeMin) + "\n";
    if (occlusion) defines += "#define OCCLUSION\n";
    if (bloom) defines += "#define BLOOM\n";
    GlProgram* composite = programs_.Screen("composite", GlShaderSource::CompositeFragment, defines);
    resources_.BindTarget(draw.target, draw.cubeFace, draw.viewport);
    if (!composite) return;
    state_.Use(*composite);
    glUniform2f(composite->Uniform("uTexel"), 1.0f / static_cast<float>(width),
                1.0f / static_cast<float>(height));
    Uniform(composite->Uniform("uBloomIntensity"), bloomIntensity);
    if (occlusion)
        glUniform2f(composite->Uniform("uOcclusionTexel"),
                    1.0f / static_cast<float>(occlusionTarget_->width()),
                    1.0f / static_cast<float>(occlusionTarget_->height()));
    // Bloom goes on unit 2 and occlusion on unit 3, leaving unit 0 for the scene.
    if (bloom) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, resources_.Target(*bloomA_).color);
    }
    if (occlusion) {
        glActiveTexture(GL_TEXTURE3);
        glBindTexture(GL_TEXTURE_2D, resources_.Target(*occlusionTarget_).color);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, resources_.Target(*sceneTarget_).color);
    FullScreenPass(*composite);
}

// Copies through the radial blur when the material's shader is of that kind; any other material,
// or none, gives a plain copy. Without a program nothing is bound or drawn.
void GlPostProcessing::Blit(RenderTexture& source, RenderTexture* destination, const Rect& viewport,
                            const Material* material) {
    const bool radial = material && material->shader()->program == ShaderProgram::RadialBlur;
    GlProgram* program = radial ? programs_.Screen("radial", GlShaderSource::RadialBlurFragment)
                                : programs_.Screen("copy", GlShaderSource::CopyFragment);
    if (!program) return;
    const GLuint sourceColor = resources_.Target(source).color;
    resources_.BindTarget(destination, -1, viewport);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    state_.SetBlend(BlendMode::Opaque);
    state_.SetCull(CullMode::Off);
    state_.Use(*program);
    if (radial) {
        Uniform(program->Uniform("uBlurStrength"), material->GetFloat("_BlurStrength"));
        Uniform(program->Uniform("uBlurWidth"), material->GetFloat("_BlurWidth"));
        Uniform(program->Uniform("uImageWidth"), material->GetFloat("_iHeight"));
        Uniform(program->Uniform("uImageHeight"), material->GetFloat("_iWidth"));
        glUniform2f(program->Uniform("uCenterOffset"), material->GetFloat("_iDeltaCenterX"),
                    material->GetFloat("_iDeltaCenterY"));
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sourceColor);
    FullScreenPass(*program);
    glEnable(GL_DEPTH_TEST);
    // Unbinding keeps later buffer setup from altering the shared empty vertex array.
    glBindVertexArray(0);
}

// Makes the target on first use and resizes it afterwards. The depth bits count only at creation,
// so a slot must be asked for the same depth each time.
void GlPostProcessing::EnsureTarget(std::shared_ptr<RenderTexture>& slot, int width, int height, int depth) {
    if (!slot) {
        slot = std::make_shared<RenderTexture>(width, height, depth);
        slot->name = "Post";
    }
    slot->setSize(width, height);
}

void GlPostProcessing::FullScreenPass(GlProgram& program) {
    state_.Use(program);
    // Core profile contexts refuse to draw without a bound vertex array, even when no attributes
    // are read.
    glBindVertexArray(resources_.emptyVao());
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

} // namespace engine
