// The device copies of the game's assets: meshes (with their extra colour streams), textures and render
// targets, uploaded on first use and again when the asset changes, kept in each asset's GPU slot; and the
// few objects every pass shares (an empty vertex array, a grey cube map, the default particle texture).
#pragma once

#include "engine/math/Rect.h"
#include "engine/render/gl/GlObjects.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Mesh;
class RenderTexture;
class Texture;
class Texture2D;

// One vertex as the surface programs read it: the normal in ten signed bits an axis (a step of 1/511,
// below what a lit surface's eight-bit colour shows), the colour in bytes.
struct PackedVertex {
    float position[3];
    std::uint32_t normal;
    float uv[2];
    std::uint8_t color[4];
};

class GlResources {
public:
    // Needs the current GL context.
    GlResources();
    // Deletes what this device made; GL objects of assets that outlive it are left to the context.
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    // The vertex array of a mesh, with a renderer's colour stream in place of the mesh's own colours.
    GLuint VaoFor(const Mesh& mesh, const Mesh* stream);
    // The GL texture of any texture: an image, a render target, or a stand-in (white, grey cube) when the
    // texture is missing or of the other kind.
    GLuint TextureId(const Texture* texture, bool cube);
    GlTarget& Target(RenderTexture& texture);
    // Binds the target's framebuffer (the window's when null), its viewport and its scissor.
    void BindTarget(RenderTexture* target, int face, const Rect& viewport);

    // For a triangle the vertex shader makes alone (full-screen passes, the sky).
    GLuint emptyVao() const { return emptyVao_; }
    const Texture2D* particleTexture() const { return particleTexture_.get(); }
    // The device these resources belong to, whose ledger counts what its objects hold.
    const GlAlive& device() const { return alive_; }
    const DeviceMemoryLedger& memory() const { return alive_->memory; }
    // High quality allows trilinear filtering where a texture asks for it.
    void SetHighQuality(bool on) { highQuality_ = on; }

private:
    GlMesh& Upload(const Mesh& mesh);
    void UploadChangedVertices(const Mesh& mesh, GlMesh& gl);
    // The mesh's vertices [first, end) into the upload scratch.
    void Pack(const Mesh& mesh, std::size_t first, std::size_t end);
    void ReturnLists(GlMesh& gl);
    GlMesh& StreamBuffer(const Mesh& stream);
    GlMesh& MeshData(const Mesh& mesh);

    GlAlive alive_ = std::make_shared<GlDevice>();
    std::uint64_t nextSerial_ = 1;
    GLuint emptyVao_ = 0;
    GLuint greyCube_ = 0;
    std::shared_ptr<Texture2D> particleTexture_;
    bool highQuality_ = false;
    // Vertex data being uploaded, kept so meshes changed every frame (skid marks) upload without allocating.
    std::vector<PackedVertex> uploadScratch_;
};

} // namespace engine
