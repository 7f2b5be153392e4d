// Program compilation and the release of device objects.
#include "engine/render/gl/GlObjects.h"

#include "engine/platform/Log.h"
#include "engine/render/gl/GlShaderDialect.h"

namespace engine {

namespace {

// Returns 0 on failure, which GL never uses for a real shader, so the constructor can test the
// result as a flag. The label appears only in the log.
GLuint Compile(GLenum stage, const std::string& label, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char message[2048] = {};
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        Log::Error("GL: shader '" + label + "' does not compile: " + message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::GlProgram(const std::string& label, const std::string& defines, const char* vertex,
                     const char* fragment) {
    const std::string header = std::string(kGlslHeader) + defines;
    // Both stages are compiled even if the first fails, so one run logs the errors of both. They
    // share the header and defines, which keeps their switches in step.
    GLuint vs = Compile(GL_VERTEX_SHADER, label, header + vertex);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, label, header + fragment);
    if (vs && fs) {
        id_ = glCreateProgram();
        glAttachShader(id_, vs);
        glAttachShader(id_, fs);
        glLinkProgram(id_);
        GLint ok = GL_FALSE;
        glGetProgramiv(id_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char message[2048] = {};
            glGetProgramInfoLog(id_, sizeof message, nullptr, message);
            Log::Error("GL: program '" + label + "' does not link: " + message);
            glDeleteProgram(id_);
            id_ = 0;
        }
    }
    // A shader still attached to a program is only flagged here and is freed along with the
    // program, so this is right after a successful link too.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    // A failed build stops before the uniform lookups and glUseProgram, which need a linked
    // program.
    if (!id_) return;
    // GL gives -1 for a uniform the linked program does not use, and setting location -1 is
    // silently ignored, so programs need not declare them all.
    model = Uniform("uModel");
    normalMatrix = Uniform("uNormalMatrix");
    viewProj = Uniform("uViewProj");
    eye = Uniform("uEye");
    mainTexST = Uniform("uMainTexST");
    sunDir = Uniform("uSunDir");
    sunColor = Uniform("uSunColor");
    ambient = Uniform("uAmbient");
    rimColor = Uniform("uRimColor");
    rimPower = Uniform("uRimPower");
    fogParams = Uniform("uFogParams");
    fogColor = Uniform("uFogColor");
    shadowMatrix = Uniform("uShadowMatrix");
    shadowParams = Uniform("uShadowParams");
    color = Uniform("uColor");
    vertexIntensity = Uniform("uVertexIntensity");
    cutoff = Uniform("uCutoff");
    reflectColor = Uniform("uReflectColor");
    lightStream = Uniform("uLightStream");
    // Fixed texture units: 0 main texture, 1 cube map, 2 bloom, 3 occlusion, 7 shadow map.
    glUseProgram(id_);
    const std::pair<const char*, int> units[] = {{"uMainTex", 0},   {"uCube", 1},  {"uBloom", 2},
                                                 {"uOcclusion", 3}, {"uDepth", 4}, {"uShadowMap", 7}};
    for (const auto& [name, unit] : units)
        if (GLint location = Uniform(name); location >= 0) glUniform1i(location, unit);
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

// Takes this object's bytes back out of the device totals, kind by kind, unless the device is
// already gone.
GlCounted::~GlCounted() {
    if (!alive_) return;
    for (std::size_t kind = 0; kind < bytes_.bytes.size(); ++kind)
        alive_->memory.Add(static_cast<DeviceMemoryKind>(kind), -bytes_.bytes[kind]);
}

void GlCounted::SetBytes(DeviceMemoryKind kind, std::int64_t bytes) {
    // Only the difference is added: going from 100 to 160 bytes adds 60, and setting 0 removes the
    // earlier amount. The total must change before the stored figure is overwritten.
    if (alive_) alive_->memory.Add(kind, bytes - bytes_[kind]);
    bytes_[kind] = bytes;
}

void GlMesh::HoldListsOf(const Mesh& mesh) {
    // A mesh object enters the device's list once; a later call with another mesh only changes the
    // pointer.
    if (!lender) device().lenders.push_back(this);
    lender = &mesh;
}

// Does nothing without a lender, so it can be called repeatedly. The list holds raw pointers, so
// the destructor calls this to leave no dangling entry.
void GlMesh::ReleaseLender() {
    if (!lender) return;
    std::erase(device().lenders, this);
    lender = nullptr;
}

GlMesh::~GlMesh() {
    ReleaseLender();
    if (!deviceAlive()) return;
    for (const StreamVao& entry : streamVaos)
        glDeleteVertexArrays(1, &entry.vao);
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
    if (streamBuffer) glDeleteBuffers(1, &streamBuffer);
}

GlTexture::~GlTexture() {
    if (deviceAlive() && id) glDeleteTextures(1, &id);
}

GlTarget::~GlTarget() {
    if (!deviceAlive()) return;
    // A cube target has one framebuffer per face, a flat one only the first.
    glDeleteFramebuffers(cube ? 6 : 1, framebuffers);
    if (color) glDeleteTextures(1, &color);
    if (depth) {
        // The depth name is a renderbuffer for cubes and a texture otherwise. GL numbers the two
        // separately, so the wrong call could delete an unrelated object.
        if (cube)
            glDeleteRenderbuffers(1, &depth);
        else
            glDeleteTextures(1, &depth);
    }
}

} // namespace engine
