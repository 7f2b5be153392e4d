// Engine-internal GL wrappers: programs with their uniform locations, and the device copies of meshes,
// textures and render targets kept in each asset's GPU slot.
#pragma once

#include "engine/render/DeviceMemory.h"
#include "engine/render/GpuResource.h"
#include "engine/render/gl/GlApi.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Mesh;
class RenderTexture;
class Texture;

// A byte offset into the bound buffer, as the GL calls that take one want it.
inline const void* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Shared by the device and every GL object it made: a GL object outliving the device is not deleted
// (the context is gone with it). The ledger counts the bytes the live objects hold.
struct GlMesh;
struct GlDevice {
    bool alive = true;
    DeviceMemoryLedger memory;
    // Meshes whose normals and colours only this device holds, to hand back when it closes.
    std::vector<GlMesh*> lenders;
};
using GlAlive = std::shared_ptr<GlDevice>;

// A device object's bytes, by kind, counted in its device's ledger while it lives.
class GlCounted : public GpuData {
public:
    explicit GlCounted(GlAlive alive) : alive_(std::move(alive)) {}
    ~GlCounted() override;
    GlCounted(const GlCounted&) = delete;
    GlCounted& operator=(const GlCounted&) = delete;

    // Whether this object was made by the device that holds `alive`.
    bool MadeBy(const GlAlive& alive) const { return alive_ == alive; }
    // What the object holds of that kind now (a new upload replaces the old size).
    void SetBytes(DeviceMemoryKind kind, std::int64_t bytes);

protected:
    bool deviceAlive() const { return alive_ && alive_->alive; }
    GlDevice& device() const { return *alive_; }

private:
    GlAlive alive_;
    DeviceMemory bytes_;
};

class GlProgram {
public:
    // Compiles and links; on failure logs the driver's message and `valid()` is false.
    GlProgram(const std::string& label, const std::string& defines, const char* vertex, const char* fragment);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool valid() const { return id_ != 0; }
    GLuint id() const { return id_; }
    // -1 when the program does not use it.
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

    // Locations the draw loop sets, looked up once.
    GLint model, normalMatrix, viewProj, eye, mainTexST, sunDir, sunColor, ambient, rimColor, rimPower,
        fogParams, fogColor, shadowMatrix, shadowParams, color, vertexIntensity, cutoff, reflectColor,
        lightStream;
    // Which camera pass last set its per-camera values.
    std::uint64_t cameraStamp = 0;

private:
    GLuint id_ = 0;
};

struct GlMesh final : GlCounted {
    explicit GlMesh(GlAlive alive) : GlCounted(std::move(alive)) {}
    ~GlMesh() override;
    // Counted among the device's lenders while `mesh` lends its lists to this buffer.
    void HoldListsOf(const Mesh& mesh);
    void ReleaseLender();

    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint vao = 0;
    std::uint64_t version = 0;
    std::uint64_t vertexVersion = 0;
    bool hasColors = false;
    std::size_t vertexCount = 0;
    // The mesh whose normals and colours this buffer holds alone, if it lent them.
    const Mesh* lender = nullptr;
    // As an additional stream of another mesh: its colours alone.
    GLuint streamBuffer = 0;
    std::uint64_t streamVersion = 0;
    std::uint64_t serial = 0;
    struct StreamVao {
        std::uint64_t serial;
        GLuint vao;
    };
    std::vector<StreamVao> streamVaos;
};

struct GlTexture final : GlCounted {
    explicit GlTexture(GlAlive alive) : GlCounted(std::move(alive)) {}
    ~GlTexture() override;
    GLuint id = 0;
    std::uint64_t version = 0;
    GLint minFilter = 0;
};

// A render texture: a colour texture (2D or cube) with a depth texture or buffer, and a framebuffer per
// face.
struct GlTarget final : GlCounted {
    explicit GlTarget(GlAlive alive) : GlCounted(std::move(alive)) {}
    ~GlTarget() override;
    GLuint color = 0;
    GLuint depth = 0; // texture for 2D targets, renderbuffer for cube targets
    GLuint framebuffers[6] = {};
    int width = 0;
    int height = 0;
    bool cube = false;
};

} // namespace engine
