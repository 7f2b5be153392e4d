// The OpenGL draw loop: shadow map, opaque pass, sky, transparent pass and the screen passes.
#include "engine/render/gl/GlRenderBackend.h"

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MobileBloom.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlObjects.h"
#include "engine/render/gl/GlOverlayPass.h"
#include "engine/render/gl/GlShaderSource.h"

#include <cstring>
#include <map>

namespace engine {

namespace {

// The device copy of an asset, when this device made it; an asset first drawn by an earlier device
// (a window that was closed) is uploaded again.
template <typename T>
T* Owned(const GpuResource& resource, const GlAlive& alive) {
    auto* data = dynamic_cast<T*>(resource.gpuData());
    return data && data->MadeBy(alive) ? data : nullptr;
}

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

struct PackedVertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
};
static_assert(sizeof(PackedVertex) == 36);

void Uniform(GLint location, Color c) {
    if (location >= 0) glUniform4f(location, c.r, c.g, c.b, c.a);
}
void Uniform(GLint location, Vector3 v) {
    if (location >= 0) glUniform3f(location, v.x, v.y, v.z);
}
void Uniform(GLint location, float v) {
    if (location >= 0) glUniform1f(location, v);
}
void Uniform(GLint location, const Matrix4x4& m) {
    if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, m.data());
}

Matrix4x4 NormalMatrix(const Matrix4x4& model) {
    return model.inverse().transpose();
}

void UniformNormalMatrix(GLint location, const Matrix4x4& model) {
    if (location < 0) return;
    Matrix4x4 n = NormalMatrix(model);
    float m3[9] = {n.m[0][0], n.m[0][1], n.m[0][2], n.m[1][0], n.m[1][1],
                   n.m[1][2], n.m[2][0], n.m[2][1], n.m[2][2]};
    glUniformMatrix3fv(location, 1, GL_FALSE, m3);
}

std::shared_ptr<Texture2D> MakeParticleTexture() {
    const int size = 64;
    auto texture = std::make_shared<Texture2D>(size, size);
    texture->name = "Default-Particle";
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            float falloff = Mathf::Clamp01(1.0f - Mathf::Sqrt(dx * dx + dy * dy));
            texture->SetPixel(x, y, Color(1, 1, 1, falloff * falloff * (3.0f - 2.0f * falloff)));
        }
    }
    texture->setWrapMode(TextureWrapMode::Clamp);
    texture->Apply();
    return texture;
}

} // namespace

// =========================================================================================================
// Device state
// =========================================================================================================

struct GlRenderBackend::Impl {
    GlAlive alive = std::make_shared<bool>(true);
    std::map<std::string, std::unique_ptr<GlProgram>> programs;
    GLuint emptyVao = 0;
    GLuint particleVao = 0, particleVertices = 0, particleIndices = 0;
    std::size_t particleQuadCapacity = 0;
    std::vector<ParticleVertex> particleScratch;
    GLuint shadowTexture = 0, shadowFramebuffer = 0;
    int shadowSize = 0;
    GLuint greyCube = 0;
    std::shared_ptr<Texture2D> particleTexture;
    std::unique_ptr<GlOverlayPass> overlay; // made at the first overlay
    std::shared_ptr<RenderTexture> sceneTarget, bloomA, bloomB, occlusionTarget;
    std::uint64_t cameraStamp = 0;
    std::uint64_t nextSerial = 1;
    int windowWidth = 0, windowHeight = 0;
    bool highQuality = false;

    // Cached state.
    BlendMode blend = BlendMode::Opaque;
    bool depthWrite = true;
    int cull = -1; // CullMode, -1 unknown
    bool flipped = false;
    GLuint boundProgram = 0;

    ~Impl() {
        programs.clear();
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteVertexArrays(1, &particleVao);
        glDeleteBuffers(1, &particleVertices);
        glDeleteBuffers(1, &particleIndices);
        glDeleteTextures(1, &shadowTexture);
        glDeleteFramebuffers(1, &shadowFramebuffer);
        glDeleteTextures(1, &greyCube);
        // Render targets owned here drop their GL objects while the context still exists.
        sceneTarget.reset();
        bloomA.reset();
        bloomB.reset();
        occlusionTarget.reset();
        particleTexture.reset();
        overlay.reset();
        *alive = false;
    }

    // --- programs ---------------------------------------------------------------------------------------
    GlProgram* Program(const std::string& label, const std::string& defines, const char* vs, const char* fs) {
        const std::string key = label + "|" + defines;
        auto it = programs.find(key);
        if (it == programs.end())
            it = programs.emplace(key, std::make_unique<GlProgram>(label, defines, vs, fs)).first;
        return it->second->valid() ? it->second.get() : nullptr;
    }

    GlProgram* SurfaceProgram(const Shader& shader, const CameraDraw& draw) {
        std::string defines;
        const bool shadows = draw.sun.shadows && !draw.shadowCasters.empty() &&
                             (shader.lit || shader.program == ShaderProgram::VertexLit) &&
                             !RenderQueue::IsTransparent(shader.renderQueue);
        if (shader.program == ShaderProgram::Particle) {
            if (shader.blend == BlendMode::Additive) defines += "#define ADDITIVE\n";
            return Program("particle", defines, GlShaderSource::ParticleVertex,
                           GlShaderSource::ParticleFragment);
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
        return Program("surface", defines, GlShaderSource::SurfaceVertex, GlShaderSource::SurfaceFragment);
    }

    void Use(GlProgram& program) {
        if (boundProgram != program.id()) {
            glUseProgram(program.id());
            boundProgram = program.id();
        }
    }

    // --- state ------------------------------------------------------------------------------------------
    void SetBlend(BlendMode mode) {
        if (mode == blend) return;
        blend = mode;
        if (mode == BlendMode::Opaque) {
            glDisable(GL_BLEND);
            return;
        }
        glEnable(GL_BLEND);
        if (mode == BlendMode::AlphaBlend)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFunc(GL_ONE, GL_ONE);
    }
    void SetDepthWrite(bool on) {
        if (on == depthWrite) return;
        depthWrite = on;
        glDepthMask(on ? GL_TRUE : GL_FALSE);
    }
    void SetCull(CullMode mode) {
        if (static_cast<int>(mode) == cull) return;
        cull = static_cast<int>(mode);
        if (mode == CullMode::Off) {
            glDisable(GL_CULL_FACE);
            return;
        }
        glEnable(GL_CULL_FACE);
        glCullFace(mode == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    void SetFlipped(bool flip) {
        // Front faces wind clockwise on screen; a flipped projection mirrors that.
        glFrontFace(flip ? GL_CCW : GL_CW);
        flipped = flip;
    }
    void ResetState() {
        blend = BlendMode::AlphaBlend;
        SetBlend(BlendMode::Opaque);
        depthWrite = false;
        SetDepthWrite(true);
        cull = -1;
        SetCull(CullMode::Back);
        SetFlipped(false);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        boundProgram = 0;
    }

    // --- resources --------------------------------------------------------------------------------------
    GlMesh& Upload(const Mesh& mesh);
    GlMesh& StreamBuffer(const Mesh& stream);
    GLuint VaoFor(const Mesh& mesh, const Mesh* stream);
    GLuint TextureId(const Texture* texture, bool cube);
    GlTarget& Target(RenderTexture& texture);
    void BindTarget(RenderTexture* target, int face, const Rect& viewport);
    void EnsureShadowMap(int size);
    void EnsureRenderTarget(std::shared_ptr<RenderTexture>& slot, int width, int height, int depth);

    // --- passes -----------------------------------------------------------------------------------------
    void SetCameraUniforms(GlProgram& program, const CameraDraw& draw, const Matrix4x4& viewProj);
    void SetMaterialUniforms(GlProgram& program, const Material& material);
    void DrawShadowMap(const CameraDraw& draw, RenderStats& stats);
    void DrawScene(const CameraDraw& draw, RenderStats& stats);
    void DrawItems(const std::vector<DrawItem>& items, const CameraDraw& draw, RenderStats& stats);
    void DrawParticles(const DrawItem& item, const CameraDraw& draw, RenderStats& stats);
    void DrawSky(const CameraDraw& draw);
    void DrawPost(const CameraDraw& draw);
    void FullScreenPass(GlProgram& program);
};

// --- resources -------------------------------------------------------------------------------------------

GlMesh& GlRenderBackend::Impl::Upload(const Mesh& mesh) {
    auto* gl = Owned<GlMesh>(mesh, alive);
    if (!gl) {
        auto created = std::make_unique<GlMesh>(alive);
        gl = created.get();
        gl->serial = nextSerial++;
        mesh.setGpuData(std::move(created));
    }
    if (gl->vao && gl->version == mesh.contentVersion()) return *gl;

    const std::size_t count = static_cast<std::size_t>(mesh.vertexCount());
    const bool hasNormals = mesh.normals().size() == count;
    const bool hasUv = mesh.uv().size() == count;
    const bool hasColors = mesh.colors().size() == count;
    std::vector<PackedVertex> packed(count);
    for (std::size_t i = 0; i < count; ++i) {
        PackedVertex& v = packed[i];
        const Vector3 p = mesh.vertices()[i];
        const Vector3 n = hasNormals ? mesh.normals()[i] : Vector3::up();
        const Vector2 uv = hasUv ? mesh.uv()[i] : Vector2::zero();
        const Color c = hasColors ? mesh.colors()[i] : Color::white();
        v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
        v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
        v.uv[0] = uv.x, v.uv[1] = uv.y;
        v.color[0] = Color::ToByte(c.r), v.color[1] = Color::ToByte(c.g), v.color[2] = Color::ToByte(c.b),
        v.color[3] = Color::ToByte(c.a);
    }
    if (!gl->vao) {
        glGenVertexArrays(1, &gl->vao);
        glGenBuffers(1, &gl->vertexBuffer);
        glGenBuffers(1, &gl->indexBuffer);
    }
    gl->hasColors = hasColors;
    glBindVertexArray(gl->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl->vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                 packed.data(), GL_STATIC_DRAW);
    const auto& indices = mesh.chunks().indices;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl->indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)),
                 indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(PackedVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(24));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(32));
    // Light colours: the mesh's own colours unless a renderer brings a stream.
    if (hasColors) {
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(32));
    } else {
        glDisableVertexAttribArray(4);
    }
    glBindVertexArray(0);
    // The stream variants point at the old buffers' layout: rebuild them on demand.
    for (const auto& entry : gl->streamVaos)
        glDeleteVertexArrays(1, &entry.vao);
    gl->streamVaos.clear();
    gl->version = mesh.contentVersion();
    return *gl;
}

GlMesh& GlRenderBackend::Impl::StreamBuffer(const Mesh& stream) {
    auto* gl = Owned<GlMesh>(stream, alive);
    if (!gl) {
        auto created = std::make_unique<GlMesh>(alive);
        gl = created.get();
        gl->serial = nextSerial++;
        stream.setGpuData(std::move(created));
    }
    if (gl->streamBuffer && gl->streamVersion == stream.contentVersion()) return *gl;
    std::vector<std::uint8_t> bytes(stream.colors().size() * 4);
    for (std::size_t i = 0; i < stream.colors().size(); ++i) {
        const Color c = stream.colors()[i];
        bytes[i * 4] = Color::ToByte(c.r);
        bytes[i * 4 + 1] = Color::ToByte(c.g);
        bytes[i * 4 + 2] = Color::ToByte(c.b);
        bytes[i * 4 + 3] = Color::ToByte(c.a);
    }
    if (!gl->streamBuffer) glGenBuffers(1, &gl->streamBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gl->streamBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_STATIC_DRAW);
    gl->streamVersion = stream.contentVersion();
    return *gl;
}

GLuint GlRenderBackend::Impl::VaoFor(const Mesh& mesh, const Mesh* stream) {
    GlMesh& gl = Upload(mesh);
    if (!stream) return gl.vao;
    const GlMesh& streamData = StreamBuffer(*stream);
    const GLuint buffer = streamData.streamBuffer;
    const std::uint64_t serial = streamData.serial;
    for (const auto& entry : gl.streamVaos)
        if (entry.serial == serial) return entry.vao;
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
    const GLsizei stride = sizeof(PackedVertex);
    for (GLuint attribute = 0; attribute < 4; ++attribute)
        glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(0));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(12));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(24));
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(32));
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, 4, Offset(0));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indexBuffer);
    glBindVertexArray(0);
    gl.streamVaos.push_back({serial, vao});
    return vao;
}

GLuint GlRenderBackend::Impl::TextureId(const Texture* texture, bool cube) {
    if (auto* target = dynamic_cast<const RenderTexture*>(texture)) {
        if (target->isCubemap() != cube)
            return cube ? greyCube : TextureId(Texture2D::whiteTexture().get(), false);
        return Target(const_cast<RenderTexture&>(*target)).color;
    }
    if (cube) return greyCube;
    auto* image = dynamic_cast<const Texture2D*>(texture);
    if (!image) image = Texture2D::whiteTexture().get();
    auto* gl = Owned<GlTexture>(*image, alive);
    if (!gl) {
        auto created = std::make_unique<GlTexture>(alive);
        gl = created.get();
        glGenTextures(1, &gl->id);
        image->setGpuData(std::move(created));
    }
    const GLint minFilter = image->filterMode() == FilterMode::Point ? GL_NEAREST
                            : !image->mipmaps()                      ? GL_LINEAR
                            : image->filterMode() == FilterMode::Trilinear && highQuality
                                ? GL_LINEAR_MIPMAP_LINEAR
                                : GL_LINEAR_MIPMAP_NEAREST;
    if (gl->version != image->contentVersion()) {
        glBindTexture(GL_TEXTURE_2D, gl->id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width(), image->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image->rawData().data());
        if (image->mipmaps()) glGenerateMipmap(GL_TEXTURE_2D);
        const GLint wrap = image->wrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                        image->filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
        gl->version = image->contentVersion();
        gl->minFilter = 0;
    }
    if (gl->minFilter != minFilter) {
        glBindTexture(GL_TEXTURE_2D, gl->id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        gl->minFilter = minFilter;
    }
    return gl->id;
}

GlTarget& GlRenderBackend::Impl::Target(RenderTexture& texture) {
    auto* gl = Owned<GlTarget>(texture, alive);
    const bool cube = texture.isCubemap();
    const int height = cube ? texture.width() : texture.height();
    if (gl && gl->width == texture.width() && gl->height == height && gl->cube == cube) return *gl;
    auto created = std::make_unique<GlTarget>(alive);
    gl = created.get();
    gl->width = texture.width();
    gl->height = height;
    gl->cube = cube;
    const GLenum internal = texture.format() == RenderTextureFormat::ARGBHalf ? GL_RGBA16F : GL_RGBA8;
    const GLenum type = texture.format() == RenderTextureFormat::ARGBHalf ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE;
    const GLint filter = texture.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glGenTextures(1, &gl->color);
    if (cube) {
        glBindTexture(GL_TEXTURE_CUBE_MAP, gl->color);
        for (int face = 0; face < 6; ++face)
            glTexImage2D(static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0,
                         static_cast<GLint>(internal), gl->width, gl->width, 0, GL_RGBA, type, nullptr);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
        if (texture.depth() > 0) {
            glGenRenderbuffers(1, &gl->depth);
            glBindRenderbuffer(GL_RENDERBUFFER, gl->depth);
            glRenderbufferStorage(GL_RENDERBUFFER,
                                  texture.depth() == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                                  gl->width, gl->width);
        }
        glGenFramebuffers(6, gl->framebuffers);
        for (int face = 0; face < 6; ++face) {
            glBindFramebuffer(GL_FRAMEBUFFER, gl->framebuffers[face]);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                   static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), gl->color, 0);
            if (gl->depth)
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gl->depth);
        }
    } else {
        glBindTexture(GL_TEXTURE_2D, gl->color);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), gl->width, gl->height, 0, GL_RGBA, type,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        const GLint wrap = texture.wrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glGenFramebuffers(1, gl->framebuffers);
        glBindFramebuffer(GL_FRAMEBUFFER, gl->framebuffers[0]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl->color, 0);
        if (texture.depth() > 0) {
            // A depth texture, so screen passes can read the scene's depth.
            glGenTextures(1, &gl->depth);
            glBindTexture(GL_TEXTURE_2D, gl->depth);
            glTexImage2D(GL_TEXTURE_2D, 0,
                         texture.depth() == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, gl->width,
                         gl->height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, gl->depth, 0);
        }
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("GL: render texture '" + texture.name + "' is not a complete target");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    texture.setGpuData(std::move(created));
    return *gl;
}

void GlRenderBackend::Impl::BindTarget(RenderTexture* target, int face, const Rect& viewport) {
    GLuint framebuffer = 0;
    if (target) framebuffer = Target(*target).framebuffers[face >= 0 ? face : 0];
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const GLint x = static_cast<GLint>(Mathf::Round(viewport.x));
    const GLint y = static_cast<GLint>(Mathf::Round(viewport.y));
    const GLsizei w = static_cast<GLsizei>(Mathf::Round(viewport.xMax())) - x;
    const GLsizei h = static_cast<GLsizei>(Mathf::Round(viewport.yMax())) - y;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
}

void GlRenderBackend::Impl::EnsureShadowMap(int size) {
    if (shadowTexture && shadowSize == size) return;
    if (!shadowTexture) {
        glGenTextures(1, &shadowTexture);
        glGenFramebuffers(1, &shadowFramebuffer);
    }
    shadowSize = size;
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    const GLenum noColour = GL_NONE;
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderBackend::Impl::EnsureRenderTarget(std::shared_ptr<RenderTexture>& slot, int width, int height,
                                               int depth) {
    if (!slot) {
        slot = std::make_shared<RenderTexture>(width, height, depth);
        slot->name = "Post";
    }
    slot->setSize(width, height);
}

// --- uniforms --------------------------------------------------------------------------------------------

void GlRenderBackend::Impl::SetCameraUniforms(GlProgram& program, const CameraDraw& draw,
                                              const Matrix4x4& viewProj) {
    if (program.cameraStamp == cameraStamp) return;
    program.cameraStamp = cameraStamp;
    Uniform(program.viewProj, viewProj);
    Uniform(program.eye, draw.eye);
    Uniform(program.sunDir, draw.sun.present ? -draw.sun.direction.normalized() : Vector3::up());
    Color sun = draw.sun.present ? draw.sun.color : Color::black();
    Uniform(program.sunColor, Vector3(sun.r, sun.g, sun.b));
    Uniform(program.ambient, Vector3(draw.ambient.r, draw.ambient.g, draw.ambient.b));
    if (program.fogParams >= 0) {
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
        bias(0, 3) = 0.5f;
        bias(1, 3) = 0.5f;
        bias(2, 3) = 0.5f - draw.sun.shadowBias / Mathf::Max(draw.shadowDepthRange, 1e-3f);
        Uniform(program.shadowMatrix, bias * draw.shadowViewProjection);
    }
}

void GlRenderBackend::Impl::SetMaterialUniforms(GlProgram& program, const Material& material) {
    const Shader& shader = *material.shader();
    const bool particle = shader.program == ShaderProgram::Particle;
    Uniform(program.color, material.GetColor(particle ? "_TintColor" : "_Color"));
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
    if (!main && particle) main = particleTexture.get();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureId(main, false));
    if (shader.program == ShaderProgram::Reflective) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_CUBE_MAP, TextureId(material.GetTexture("_Cube").get(), true));
        glActiveTexture(GL_TEXTURE0);
    }
}

// --- passes ----------------------------------------------------------------------------------------------

void GlRenderBackend::Impl::DrawShadowMap(const CameraDraw& draw, RenderStats& stats) {
    EnsureShadowMap(draw.quality.shadowMapSize);
    GlProgram* program = Program("shadow", "", GlShaderSource::ShadowVertex, GlShaderSource::ShadowFragment);
    if (!program) return;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, shadowSize, shadowSize);
    glScissor(0, 0, shadowSize, shadowSize);
    SetDepthWrite(true);
    glClear(GL_DEPTH_BUFFER_BIT);
    SetBlend(BlendMode::Opaque);
    SetCull(CullMode::Off);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    Use(*program);
    Uniform(program->viewProj, draw.shadowViewProjection);
    for (const DrawItem& item : draw.shadowCasters) {
        glBindVertexArray(VaoFor(*item.mesh, nullptr));
        Uniform(program->model, item.model);
        glDrawElements(GL_TRIANGLES, item.indexCount, GL_UNSIGNED_INT,
                       Offset(static_cast<std::size_t>(item.firstIndex) * 4));
        ++stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderBackend::Impl::DrawItems(const std::vector<DrawItem>& items, const CameraDraw& draw,
                                      RenderStats& stats) {
    const Matrix4x4 viewProj = draw.projection * draw.view;
    const Material* lastMaterial = nullptr;
    GlProgram* program = nullptr;
    GLuint lastVao = 0;
    for (const DrawItem& item : items) {
        if (item.particles) {
            DrawParticles(item, draw, stats);
            lastMaterial = nullptr;
            lastVao = 0;
            continue;
        }
        if (item.material != lastMaterial) {
            const Shader& shader = *item.material->shader();
            program = SurfaceProgram(shader, draw);
            lastMaterial = item.material;
            if (!program) continue;
            Use(*program);
            SetCameraUniforms(*program, draw, viewProj);
            SetMaterialUniforms(*program, *item.material);
            SetBlend(shader.blend);
            SetDepthWrite(shader.zWrite);
            SetCull(shader.cull);
        }
        if (!program) continue;
        GLuint vao = VaoFor(*item.mesh, item.stream);
        if (vao != lastVao) {
            glBindVertexArray(vao);
            lastVao = vao;
        }
        Uniform(program->model, item.model);
        UniformNormalMatrix(program->normalMatrix, item.model);
        if (program->shadowParams >= 0)
            glUniform2f(program->shadowParams, draw.sun.shadowStrength,
                        item.receiveShadows ? draw.sun.shadowStrength : 0.0f);
        glDrawElements(GL_TRIANGLES, item.indexCount, GL_UNSIGNED_INT,
                       Offset(static_cast<std::size_t>(item.firstIndex) * sizeof(unsigned)));
        ++stats.drawCalls;
        stats.triangles += item.indexCount / 3;
    }
}

void GlRenderBackend::Impl::DrawParticles(const DrawItem& item, const CameraDraw& draw, RenderStats& stats) {
    particleScratch.clear();
    item.particles->BuildQuads(*draw.camera, particleScratch);
    if (particleScratch.empty()) return;
    const Shader& shader = *item.material->shader();
    GlProgram* program = SurfaceProgram(shader, draw);
    if (!program) return;
    Use(*program);
    SetCameraUniforms(*program, draw, draw.projection * draw.view);
    SetMaterialUniforms(*program, *item.material);
    SetBlend(shader.blend);
    SetDepthWrite(false);
    SetCull(CullMode::Off);
    const std::size_t quads = particleScratch.size() / 4;
    glBindVertexArray(particleVao);
    if (quads > particleQuadCapacity) {
        particleQuadCapacity = quads * 2;
        std::vector<unsigned> indices(particleQuadCapacity * 6);
        for (std::size_t q = 0; q < particleQuadCapacity; ++q) {
            const unsigned base = static_cast<unsigned>(q * 4);
            const unsigned pattern[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            std::memcpy(&indices[q * 6], pattern, sizeof pattern);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIndices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, particleVertices);
    // A fresh store each draw: the device never waits for the previous one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleScratch.size() * sizeof(ParticleVertex)),
                 particleScratch.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.particles += static_cast<int>(quads);
    stats.triangles += static_cast<int>(quads * 2);
}

void GlRenderBackend::Impl::DrawSky(const CameraDraw& draw) {
    const Material& sky = *draw.skybox;
    const bool cube = sky.shader()->program == ShaderProgram::SkyboxCubemap;
    GlProgram* program =
        Program("sky", cube ? "#define CUBE\n" : "", GlShaderSource::SkyVertex, GlShaderSource::SkyFragment);
    if (!program) return;
    Use(*program);
    Matrix4x4 rotationOnly = draw.view;
    rotationOnly(0, 3) = rotationOnly(1, 3) = rotationOnly(2, 3) = 0.0f;
    Uniform(program->Uniform("uInverseViewProj"), (draw.projection * rotationOnly).inverse());
    if (cube) {
        Uniform(program->color, sky.GetColor("_Tint"));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_CUBE_MAP, TextureId(sky.GetTexture("_Tex").get(), true));
        glActiveTexture(GL_TEXTURE0);
    } else {
        Uniform(program->Uniform("uSkyTint"), sky.GetColor("_SkyTint"));
        Uniform(program->Uniform("uHorizonColor"), sky.GetColor("_HorizonColor"));
        Uniform(program->Uniform("uGroundColor"), sky.GetColor("_GroundColor"));
        Uniform(program->Uniform("uExponent"), sky.GetFloat("_Exponent"));
    }
    SetBlend(BlendMode::Opaque);
    SetDepthWrite(false);
    SetCull(CullMode::Off);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlRenderBackend::Impl::FullScreenPass(GlProgram& program) {
    Use(program);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlRenderBackend::Impl::DrawScene(const CameraDraw& draw, RenderStats& stats) {
    SetFlipped(draw.flipWinding);
    const CameraClearFlags flags = static_cast<CameraClearFlags>(draw.clearFlags);
    const bool sky = flags == CameraClearFlags::Skybox && draw.skybox;
    GLbitfield clear = 0;
    if (flags == CameraClearFlags::SolidColor || (flags == CameraClearFlags::Skybox && !sky)) {
        glClearColor(draw.background.r, draw.background.g, draw.background.b, draw.background.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (flags != CameraClearFlags::Nothing) clear |= GL_DEPTH_BUFFER_BIT;
    SetDepthWrite(true);
    if (clear) glClear(clear);
    DrawItems(draw.opaque, draw, stats);
    // The sky after the opaque pass: covered pixels fail the depth test and cost nothing.
    if (sky) DrawSky(draw);
    DrawItems(draw.transparent, draw, stats);
    SetFlipped(false);
}

void GlRenderBackend::Impl::DrawPost(const CameraDraw& draw) {
    const PostProcessing* post = draw.post;
    const RenderTexture& scene = *sceneTarget;
    const int width = scene.width(), height = scene.height();
    SetBlend(BlendMode::Opaque);
    SetDepthWrite(false);
    SetCull(CullMode::Off);
    glDisable(GL_DEPTH_TEST);

    const bool occlusion = post && post->ambientOcclusion.enabled;
    if (occlusion) {
        EnsureRenderTarget(occlusionTarget, Mathf::Max(1, width / 2), Mathf::Max(1, height / 2), 0);
        BindTarget(occlusionTarget.get(), -1,
                   Rect(0, 0, static_cast<float>(occlusionTarget->width()),
                        static_cast<float>(occlusionTarget->height())));
        if (GlProgram* ao =
                Program("ao", "", GlShaderSource::ScreenVertex, GlShaderSource::AmbientOcclusionFragment)) {
            Use(*ao);
            glActiveTexture(GL_TEXTURE4);
            glBindTexture(GL_TEXTURE_2D, Target(*sceneTarget).depth);
            glActiveTexture(GL_TEXTURE0);
            glUniform2f(ao->Uniform("uNearFar"), draw.nearClip, draw.farClip);
            glUniform2f(ao->Uniform("uProjScale"), draw.projection(0, 0), draw.projection(1, 1));
            Uniform(ao->Uniform("uRadius"), post->ambientOcclusion.radius);
            Uniform(ao->Uniform("uIntensity"), post->ambientOcclusion.intensity);
            FullScreenPass(*ao);
        }
    }

    const bool bloom = (post && post->bloom.enabled) || draw.mobileBloom;
    float bloomIntensity = 0.0f;
    if (bloom) {
        const float threshold =
            post && post->bloom.enabled ? post->bloom.threshold : draw.mobileBloom->threshold;
        bloomIntensity = post && post->bloom.enabled ? post->bloom.intensity : draw.mobileBloom->intensity;
        const int bw = Mathf::Max(1, width / 4), bh = Mathf::Max(1, height / 4);
        EnsureRenderTarget(bloomA, bw, bh, 0);
        EnsureRenderTarget(bloomB, bw, bh, 0);
        const Rect area(0, 0, static_cast<float>(bw), static_cast<float>(bh));
        GlProgram* bright =
            Program("bright", "", GlShaderSource::ScreenVertex, GlShaderSource::BrightPassFragment);
        GlProgram* blur = Program("blur", "", GlShaderSource::ScreenVertex, GlShaderSource::BlurFragment);
        if (bright && blur) {
            BindTarget(bloomA.get(), -1, area);
            Use(*bright);
            glBindTexture(GL_TEXTURE_2D, Target(*sceneTarget).color);
            glUniform2f(bright->Uniform("uTexel"), 1.0f / static_cast<float>(width),
                        1.0f / static_cast<float>(height));
            Uniform(bright->Uniform("uThreshold"), threshold);
            FullScreenPass(*bright);
            Use(*blur);
            const GLint step = blur->Uniform("uStep");
            BindTarget(bloomB.get(), -1, area);
            glBindTexture(GL_TEXTURE_2D, Target(*bloomA).color);
            glUniform2f(step, 1.0f / static_cast<float>(bw), 0.0f);
            FullScreenPass(*blur);
            BindTarget(bloomA.get(), -1, area);
            glBindTexture(GL_TEXTURE_2D, Target(*bloomB).color);
            glUniform2f(step, 0.0f, 1.0f / static_cast<float>(bh));
            FullScreenPass(*blur);
        }
    }

    // Presets: 0 the one-pass filter, 1 to 4 the edge search with more steps and finer thresholds.
    int quality = 0, steps = 0;
    float edge = 0.166f, edgeMin = 0.0833f;
    if (post && post->antialiasing.enabled) {
        const int preset = Mathf::Clamp(post->antialiasing.qualityPreset, 0, 4);
        static const int stepsForPreset[5] = {0, 2, 3, 5, 8};
        quality = preset == 0 ? 1 : 2;
        steps = stepsForPreset[preset];
        if (preset >= 3) edge = 0.125f, edgeMin = 0.0625f;
    }
    std::string defines = "#define FXAA_QUALITY " + std::to_string(quality) + "\n#define FXAA_STEPS " +
                          std::to_string(steps) + "\n#define FXAA_EDGE " + std::to_string(edge) +
                          "\n#define FXAA_EDGE_MIN " + std::to_string(edgeMin) + "\n";
    if (occlusion) defines += "#define OCCLUSION\n";
    if (bloom) defines += "#define BLOOM\n";
    GlProgram* composite =
        Program("composite", defines, GlShaderSource::ScreenVertex, GlShaderSource::CompositeFragment);
    BindTarget(draw.target, draw.cubeFace, draw.viewport);
    if (composite) {
        Use(*composite);
        glUniform2f(composite->Uniform("uTexel"), 1.0f / static_cast<float>(width),
                    1.0f / static_cast<float>(height));
        Uniform(composite->Uniform("uBloomIntensity"), bloomIntensity);
        if (occlusion)
            glUniform2f(composite->Uniform("uOcclusionTexel"),
                        1.0f / static_cast<float>(occlusionTarget->width()),
                        1.0f / static_cast<float>(occlusionTarget->height()));
        if (bloom) {
            glActiveTexture(GL_TEXTURE2);
            glBindTexture(GL_TEXTURE_2D, Target(*bloomA).color);
        }
        if (occlusion) {
            glActiveTexture(GL_TEXTURE3);
            glBindTexture(GL_TEXTURE_2D, Target(*occlusionTarget).color);
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, Target(*sceneTarget).color);
        FullScreenPass(*composite);
    }
    glEnable(GL_DEPTH_TEST);
}

// =========================================================================================================
// Back-end entry points
// =========================================================================================================

GlRenderBackend::GlRenderBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GlRenderBackend::~GlRenderBackend() = default;

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create() {
    if (!GlApi::ContextSupported()) return nullptr;
    auto impl = std::make_unique<Impl>();
    glGenVertexArrays(1, &impl->emptyVao);
    glGenVertexArrays(1, &impl->particleVao);
    glGenBuffers(1, &impl->particleVertices);
    glGenBuffers(1, &impl->particleIndices);
    glBindVertexArray(impl->particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, impl->particleVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl->particleIndices);
    const GLsizei stride = sizeof(ParticleVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(ParticleVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(ParticleVertex, color)));
    glBindVertexArray(0);
    // Attributes a mesh lacks read these constants.
    glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
    glVertexAttrib4f(4, 1.0f, 1.0f, 1.0f, 1.0f);

    glGenTextures(1, &impl->greyCube);
    glBindTexture(GL_TEXTURE_CUBE_MAP, impl->greyCube);
    const std::uint8_t grey[4] = {128, 128, 128, 255};
    for (int face = 0; face < 6; ++face)
        glTexImage2D(static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0, GL_RGBA8, 1, 1, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, grey);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    GlApi::ConfigureContext();
    impl->particleTexture = MakeParticleTexture();
    impl->ResetState();
    return std::unique_ptr<GlRenderBackend>(new GlRenderBackend(std::move(impl)));
}

void GlRenderBackend::BeginFrame(int windowWidth, int windowHeight) {
    impl_->windowWidth = windowWidth;
    impl_->windowHeight = windowHeight;
    impl_->ResetState();
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    // Screen areas no camera covers stay black.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
}

void GlRenderBackend::Draw(const CameraDraw& draw, RenderStats& stats) {
    Impl& d = *impl_;
    ++d.cameraStamp;
    d.highQuality = draw.quality.perPixelLighting;
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    if (draw.sun.shadows && !draw.shadowCasters.empty()) {
        d.DrawShadowMap(draw, stats);
        glActiveTexture(GL_TEXTURE7);
        glBindTexture(GL_TEXTURE_2D, d.shadowTexture);
        glActiveTexture(GL_TEXTURE0);
    }
    const bool post = (draw.post && (draw.post->antialiasing.enabled || draw.post->bloom.enabled ||
                                     draw.post->ambientOcclusion.enabled)) ||
                      draw.mobileBloom;
    if (post) {
        const int width = Mathf::Max(1, Mathf::RoundToInt(draw.viewport.width));
        const int height = Mathf::Max(1, Mathf::RoundToInt(draw.viewport.height));
        d.EnsureRenderTarget(d.sceneTarget, width, height, 24);
        d.BindTarget(d.sceneTarget.get(), -1,
                     Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
        d.DrawScene(draw, stats);
        d.DrawPost(draw);
    } else {
        d.BindTarget(draw.target, draw.cubeFace, draw.viewport);
        d.DrawScene(draw, stats);
    }
    glBindVertexArray(0);
}

void GlRenderBackend::DrawOverlay(const OverlayDraw& draw, RenderStats& stats) {
    Impl& d = *impl_;
    if (draw.batches.empty()) return;
    if (!d.overlay) d.overlay = std::make_unique<GlOverlayPass>();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, d.windowWidth, d.windowHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    d.SetBlend(BlendMode::AlphaBlend);
    d.SetCull(CullMode::Off);
    d.SetDepthWrite(false);
    d.overlay->Draw(
        draw, [&d](const Texture* texture) { return d.TextureId(texture, false); }, stats);
    d.boundProgram = 0;
    glEnable(GL_DEPTH_TEST);
}

void GlRenderBackend::Blit(RenderTexture& source, RenderTexture* destination, const Rect& viewport,
                           const Material* material) {
    Impl& d = *impl_;
    const bool radial = material && material->shader()->program == ShaderProgram::RadialBlur;
    GlProgram* program =
        radial ? d.Program("radial", "", GlShaderSource::ScreenVertex, GlShaderSource::RadialBlurFragment)
               : d.Program("copy", "", GlShaderSource::ScreenVertex, GlShaderSource::CopyFragment);
    if (!program) return;
    const GLuint sourceColor = d.Target(source).color;
    d.BindTarget(destination, -1, viewport);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    d.SetBlend(BlendMode::Opaque);
    d.SetCull(CullMode::Off);
    d.Use(*program);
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
    d.FullScreenPass(*program);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

std::shared_ptr<Texture2D> GlRenderBackend::ReadPixels(RenderTexture* source) {
    Impl& d = *impl_;
    int width = d.windowWidth, height = d.windowHeight;
    if (source) {
        GlTarget& target = d.Target(*source);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffers[0]);
        width = target.width;
        height = target.height;
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
    }
    if (width <= 0 || height <= 0) return nullptr;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    auto image = std::make_shared<Texture2D>(width, height, false);
    image->SetRawData(width, height, std::move(pixels));
    return image;
}

void GlRenderBackend::Finish() {
    glFinish();
}

std::string GlRenderBackend::deviceVersion() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string("OpenGL ") + (version ? version : "");
}

} // namespace engine
