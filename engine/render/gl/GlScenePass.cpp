// Shadow map, surfaces, particles and sky of one camera.
#include "engine/render/gl/GlScenePass.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlProgramCache.h"
#include "engine/render/gl/GlResources.h"
#include "engine/render/gl/GlShaderSource.h"
#include "engine/render/gl/GlStateCache.h"
#include "engine/render/gl/GlUniforms.h"

#include <cstddef>
#include <cstring>

namespace engine {

// The particle vertex array is set up once; DrawParticles later refills its two buffers under the
// same names, so the recorded pointers stay valid.
GlScenePass::GlScenePass(GlResources& resources, GlStateCache& state, GlProgramCache& programs)
    : resources_(resources), state_(state), programs_(programs) {
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVertices_);
    glGenBuffers(1, &particleIndices_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVertices_);
    // Bound while the vertex array is current, which stores the index buffer binding as part of
    // its state.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIndices_);
    const GLsizei stride = sizeof(ParticleVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(ParticleVertex, position)));
    // The indices match those of meshes (0 position, 2 uv, 3 colour). Particles bring no normal
    // and no light stream, so 1 and 4 stay disabled.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(ParticleVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          BufferOffset(offsetof(ParticleVertex, color)));
    glBindVertexArray(0);
}

GlScenePass::~GlScenePass() {
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &particleVertices_);
    glDeleteBuffers(1, &particleIndices_);
    // The shadow map is made on first use; for a name still 0, glDelete does nothing.
    glDeleteTextures(1, &shadowTexture_);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
}

// Must run before DrawScene for the same camera. After a shadow pass the framebuffer, viewport and
// scissor are still the shadow map's, so the camera's target has to be bound in between.
void GlScenePass::BeginCamera(const CameraDraw& draw, RenderStats& stats) {
    // Invalidates the camera uniforms of every program at once: SetCameraUniforms compares its
    // stamp with this one.
    ++cameraStamp_;
    resources_.SetHighQuality(draw.quality.perPixelLighting);
    if (!draw.sun.shadows || draw.shadowCasters.empty()) return;
    RenderShadowMap(draw, stats);
    // The shadow map stays on unit 7 for the whole camera, while materials and the sky use units 0
    // and 1. Unit 0 is made active again because texture binds elsewhere here assume it.
    glActiveTexture(GL_TEXTURE7);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0);
}

// Uniform values stay in their program, so one upload per program and camera is enough. The
// program must be in use, since glUniform writes to the current one.
void GlScenePass::SetCameraUniforms(GlProgram& program, const CameraDraw& draw, const Matrix4x4& viewProj) {
    if (program.cameraStamp == cameraStamp_) return;
    program.cameraStamp = cameraStamp_;
    Uniform(program.viewProj, viewProj);
    Uniform(program.eye, draw.eye);
    // Turned round to point towards the sun. Without a sun it is a valid unit vector, paired with
    // black below.
    Uniform(program.sunDir, draw.sun.present ? -draw.sun.direction.normalized() : Vector3::up());
    Color sun = draw.sun.present ? draw.sun.color : Color::black();
    Uniform(program.sunColor, Vector3(sun.r, sun.g, sun.b));
    Uniform(program.ambient, Vector3(draw.ambient.r, draw.ambient.g, draw.ambient.b));
    // A location of -1 means the compiled program has no such uniform, so the work is skipped.
    if (program.fogParams >= 0) {
        // The shader receives the mode as a number: 0 off, 1 linear, 2 exponential and 3 for the
        // remaining mode.
        float mode = !draw.fog.enabled                       ? 0.0f
                     : draw.fog.mode == FogMode::Linear      ? 1.0f
                     : draw.fog.mode == FogMode::Exponential ? 2.0f
                                                             : 3.0f;
        glUniform4f(program.fogParams, mode, draw.fog.density, draw.fog.start, draw.fog.end);
    }
    Uniform(program.fogColor, Vector3(draw.fog.color.r, draw.fog.color.g, draw.fog.color.b));
    if (program.shadowMatrix >= 0) {
        // Clip space to texture space, with the bias pulled towards the light.
        Matrix4x4 bias = Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
        // Half the scale plus a half maps -1..1 to 0..1: -1 becomes 0 and 1 becomes 1.
        bias(0, 3) = 0.5f;
        bias(1, 3) = 0.5f;
        // The bias is divided by the depth range to turn it into map depth: 0.05 over a range of
        // 50 lowers the compared depth by 0.001. The Max avoids dividing by zero for an empty
        // range.
        bias(2, 3) = 0.5f - draw.sun.shadowBias / Mathf::Max(draw.shadowDepthRange, 1e-3f);
        Uniform(program.shadowMatrix, bias * draw.shadowViewProjection);
    }
}

// Also expects the program in use. It leaves texture unit 0 active on every path.
void GlScenePass::SetMaterialUniforms(GlProgram& program, const Material& material, bool forParticles) {
    const Shader& shader = *material.shader();
    const bool particle = shader.program == ShaderProgram::Particle;
    Uniform(program.color, material.color());
    if (program.mainTexST >= 0) {
        Vector2 scale = material.GetTextureScale("_MainTex"), offset = material.GetTextureOffset("_MainTex");
        glUniform4f(program.mainTexST, scale.x, scale.y, offset.x, offset.y);
    }
    Uniform(program.rimColor, material.GetColor("_RimColor"));
    Uniform(program.rimPower, material.GetFloat("_RimPower"));
    Uniform(program.vertexIntensity, material.GetFloat("_VertexIntensity"));
    Uniform(program.cutoff, material.GetFloat("_Cutoff"));
    Uniform(program.reflectColor, material.GetColor("_ReflectColor"));
    const Texture* main = material.mainTexture().get();
    // The soft dot replaces a missing texture only when a particle shader is drawn by
    // DrawParticles; otherwise TextureId turns null into plain white.
    if (!main && particle && forParticles) main = resources_.particleTexture();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, resources_.TextureId(main, false));
    if (shader.program == ShaderProgram::Reflective) {
        glActiveTexture(GL_TEXTURE1);
        // A missing cube map, or a texture of another kind, becomes the grey cube.
        glBindTexture(GL_TEXTURE_CUBE_MAP, resources_.TextureId(material.GetTexture("_Cube").get(), true));
        glActiveTexture(GL_TEXTURE0);
    }
}

void GlScenePass::EnsureShadowMap(int size) {
    // Kept between cameras and frames while the size stays the same. A new size gives the same
    // texture name new storage, so the names are not made again.
    if (shadowTexture_ && shadowSize_ == size) return;
    if (!shadowTexture_) {
        glGenTextures(1, &shadowTexture_);
        glGenFramebuffers(1, &shadowFramebuffer_);
    }
    shadowSize_ = size;
    // Counted at four bytes a texel for 24-bit depth: a 2048 map is 16777216 bytes.
    shadowBytes_.SetBytes(DeviceMemoryKind::ShadowMap, std::int64_t{size} * size * 4);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of comparing a reference depth with the stored one, not the
    // depth itself; with the linear filter, GL may blend neighbouring results into softer edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    const GLenum noColour = GL_NONE;
    // The framebuffer has depth alone; without a draw and a read buffer of none, GL 3.3 would call
    // it incomplete.
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlScenePass::RenderShadowMap(const CameraDraw& draw, RenderStats& stats) {
    // Comes before the framebuffer is bound below, because making the map leaves the window's
    // framebuffer bound.
    EnsureShadowMap(draw.quality.shadowMapSize);
    GlProgram* program =
        programs_.Get("shadow", "", GlShaderSource::ShadowVertex, GlShaderSource::ShadowFragment);
    if (!program) return;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    // The scissor limits glClear too; one left from a camera would clear just a part of the map.
    glScissor(0, 0, shadowSize_, shadowSize_);
    // Before the clear, because glClear leaves depth untouched while depth writes are off.
    state_.SetDepthWrite(true);
    glClear(GL_DEPTH_BUFFER_BIT);
    state_.SetBlend(BlendMode::Opaque);
    // Both sides of a surface cast, so open meshes and mirrored models need no special care.
    state_.SetCull(CullMode::Off);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more on steep slopes, so lit surfaces do not
    // shadow themselves.
    glPolygonOffset(1.5f, 3.0f);
    state_.Use(*program);
    Uniform(program->viewProj, draw.shadowViewProjection);
    for (const DrawItem& item : draw.shadowCasters) {
        // No stream is passed: the depth pass has no use for light colours, so it takes the mesh's
        // plain vertex array.
        glBindVertexArray(resources_.VaoFor(*item.mesh, nullptr));
        Uniform(program->model, item.model);
        // The offset is in bytes and an index takes four: firstIndex 300 starts at byte 1200.
        glDrawElements(GL_TRIANGLES, item.indexCount, GL_UNSIGNED_INT,
                       BufferOffset(static_cast<std::size_t>(item.firstIndex) * 4));
        ++stats.drawCalls;
    }
    // Set directly and not through state_, so it must be undone here or it would shift the
    // surfaces drawn next.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Draws in the order given and skips state changes between neighbours with the same material or
// vertex array, so a list grouped by material costs less. The order is kept because blending
// depends on it.
void GlScenePass::DrawItems(const std::vector<DrawItem>& items, const CameraDraw& draw, RenderStats& stats) {
    const Matrix4x4 viewProj = draw.projection * draw.view;
    const Material* lastMaterial = nullptr;
    GlProgram* program = nullptr;
    GLuint lastVao = 0;
    for (const DrawItem& item : items) {
        if (item.particles) {
            DrawParticles(item, draw, stats);
            // DrawParticles changes the program, the state and the vertex array, so both memories
            // are cleared and the next item sets everything again.
            lastMaterial = nullptr;
            lastVao = 0;
            continue;
        }
        if (item.material != lastMaterial) {
            const Shader& shader = *item.material->shader();
            program = programs_.Surface(shader, draw);
            // Stored before the null check: further items with the same material then skip at the
            // test below without asking for the program again.
            lastMaterial = item.material;
            if (!program) continue;
            // Before the uniforms, which go to the program in use.
            state_.Use(*program);
            SetCameraUniforms(*program, draw, viewProj);
            SetMaterialUniforms(*program, *item.material);
            state_.SetBlend(shader.blend);
            state_.SetDepthWrite(shader.zWrite);
            state_.SetDepthTest(shader.zTest);
            state_.SetCull(shader.cull);
        }
        if (!program) continue;
        // Called even for a repeated mesh, since it also uploads changes.
        GLuint vao = resources_.VaoFor(*item.mesh, item.stream);
        if (vao != lastVao) {
            glBindVertexArray(vao);
            lastVao = vao;
        }
        Uniform(program->model, item.model);
        Uniform(program->lightStream, item.stream ? 1.0f : 0.0f);
        UniformNormalMatrix(program->normalMatrix, item.model);
        // The second value is per item: the sun's strength when the item receives shadows,
        // otherwise 0.
        if (program->shadowParams >= 0)
            glUniform2f(program->shadowParams, draw.sun.shadowStrength,
                        item.receiveShadows ? draw.sun.shadowStrength : 0.0f);
        glDrawElements(GL_TRIANGLES, item.indexCount, GL_UNSIGNED_INT,
                       BufferOffset(static_cast<std::size_t>(item.firstIndex) * sizeof(unsigned)));
        ++stats.drawCalls;
        // Three indices a triangle, so 36 indices count as 12.
        stats.triangles += item.indexCount / 3;
    }
}

void GlScenePass::DrawParticles(const DrawItem& item, const CameraDraw& draw, RenderStats& stats) {
    // Empties the list but keeps its memory, so steady particle counts draw without allocating.
    particleScratch_.clear();
    item.particles->BuildQuads(*draw.camera, particleScratch_);
    if (particleScratch_.empty()) return;
    const Shader& shader = *item.material->shader();
    GlProgram* program = programs_.Surface(shader, draw);
    if (!program) return;
    state_.Use(*program);
    SetCameraUniforms(*program, draw, draw.projection * draw.view);
    // The flag allows the default dot as texture.
    SetMaterialUniforms(*program, *item.material, true);
    // The quads are placed by BuildQuads and used as they are, with no model transform.
    Uniform(program->model, Matrix4x4::identity());
    state_.SetBlend(shader.blend);
    // Fixed here and not taken from the shader: particles are hidden by nearer surfaces but do not
    // hide one another.
    state_.SetDepthWrite(false);
    state_.SetDepthTest(true);
    state_.SetCull(CullMode::Off);
    // BuildQuads must deliver four vertices a quad, in order around its outline, to suit the index
    // pattern below.
    const std::size_t quads = particleScratch_.size() / 4;
    glBindVertexArray(particleVao_);
    // The indices depend on the count alone, so they are rebuilt just when it outgrows them.
    // Doubling leaves room: 100 quads make indices for 200, which is 1200 numbers.
    if (quads > particleQuadCapacity_) {
        particleQuadCapacity_ = quads * 2;
        std::vector<unsigned> indices(particleQuadCapacity_ * 6);
        for (std::size_t q = 0; q < particleQuadCapacity_; ++q) {
            const unsigned base = static_cast<unsigned>(q * 4);
            // Two triangles sharing a diagonal: quad 2 starts at vertex 8 and gives 8, 9, 10 and
            // 8, 10, 11.
            const unsigned pattern[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            std::memcpy(&indices[q * 6], pattern, sizeof pattern);
        }
        // The particle vertex array is already bound, so this binding is stored in it and not in a
        // mesh's.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIndices_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, particleVertices_);
    // A fresh store each draw: the device never waits for the previous one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleScratch_.size() * sizeof(ParticleVertex)),
                 particleScratch_.data(), GL_STREAM_DRAW);
    // Draws the quads built now, which may be fewer than the index buffer has room for.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.particles += static_cast<int>(quads);
    stats.triangles += static_cast<int>(quads * 2);
}

void GlScenePass::DrawSky(const CameraDraw& draw) {
    const Material& sky = *draw.skybox;
    const bool cube = sky.shader()->program == ShaderProgram::SkyboxCubemap;
    // The define selects one of two variants built from the same source, a cube map or a computed
    // sky.
    GlProgram* program = programs_.Get("sky", cube ? "#define CUBE\n" : "", GlShaderSource::SkyVertex,
                                       GlShaderSource::SkyFragment);
    if (!program) return;
    state_.Use(*program);
    Matrix4x4 rotationOnly = draw.view;
    // With the camera's position removed, the inverse matrix turns screen points into pure
    // directions, so the sky does not shift as the camera moves.
    rotationOnly(0, 3) = rotationOnly(1, 3) = rotationOnly(2, 3) = 0.0f;
    Uniform(program->Uniform("uInverseViewProj"), (draw.projection * rotationOnly).inverse());
    if (cube) {
        Uniform(program->color, sky.GetColor("_Tint"));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_CUBE_MAP, resources_.TextureId(sky.GetTexture("_Tex").get(), true));
        glActiveTexture(GL_TEXTURE0);
    } else {
        Uniform(program->Uniform("uSkyTint"), sky.GetColor("_SkyTint"));
        Uniform(program->Uniform("uHorizonColor"), sky.GetColor("_HorizonColor"));
        Uniform(program->Uniform("uGroundColor"), sky.GetColor("_GroundColor"));
        Uniform(program->Uniform("uExponent"), sky.GetFloat("_Exponent"));
        Uniform(program->Uniform("uSunColor"), sky.GetColor("_SunColor"));
        Uniform(program->Uniform("uSunDirection"), sky.GetColor("_SunDirection"));
        Uniform(program->Uniform("uSunSize"), sky.GetFloat("_SunSize"));
    }
    state_.SetBlend(BlendMode::Opaque);
    // The sky leaves the depth of the opaque pass as it is for the transparent items that follow.
    state_.SetDepthWrite(false);
    state_.SetCull(CullMode::Off);
    // The core profile refuses to draw without a vertex array, even when the shader makes all the
    // vertices.
    glBindVertexArray(resources_.emptyVao());
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Expects the camera's target to be bound and BeginCamera to have run. depthCleared says that the
// caller has already cleared the depth, so it is left alone here.
void GlScenePass::DrawScene(const CameraDraw& draw, RenderStats& stats, bool depthCleared) {
    // Set before anything is drawn and put back at the end, so that one camera's mirrored winding
    // does not reach the next.
    state_.SetFlipped(draw.flipWinding);
    const CameraClearFlags flags = static_cast<CameraClearFlags>(draw.clearFlags);
    const bool sky = flags == CameraClearFlags::Skybox && draw.skybox;
    GLbitfield clear = 0;
    // A skybox camera without a sky material falls back to its background colour. With a sky no
    // colour clear is needed, since the sky fills what the opaque pass leaves open.
    if (flags == CameraClearFlags::SolidColor || (flags == CameraClearFlags::Skybox && !sky)) {
        glClearColor(draw.background.r, draw.background.g, draw.background.b, draw.background.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (flags != CameraClearFlags::Nothing && !depthCleared) clear |= GL_DEPTH_BUFFER_BIT;
    // The previous pass may have ended with depth writes off, and the depth clear would then do
    // nothing.
    state_.SetDepthWrite(true);
    if (clear) glClear(clear);
    DrawItems(draw.opaque, draw, stats);
    // The sky after the opaque pass: covered pixels fail the depth test and cost nothing.
    if (sky) DrawSky(draw);
    DrawItems(draw.transparent, draw, stats);
    state_.SetFlipped(false);
}

} // namespace engine
