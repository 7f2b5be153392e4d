// Uploads of meshes, colour streams, textures and render targets, and the shared stand-in objects.
#include "engine/render/gl/GlResources.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <cstddef>
#include <vector>

namespace engine {

namespace {

// The device copy of an asset, when this device made it; an asset first drawn by an earlier device
// (a window that was closed) is uploaded again.
template <typename T>
T* Owned(const GpuResource& resource, const GlAlive& alive) {
    // The slot holds a base pointer, so the cast also yields null when it is empty or holds
    // another kind of GPU data. Callers treat null as "make a new one" and overwrite the slot.
    auto* data = dynamic_cast<T*>(resource.gpuData());
    return data && data->MadeBy(alive) ? data : nullptr;
}

// The attribute pointers use sizeof as their stride, so the struct must stay free of padding: 12
// bytes of position, 4 of normal, 8 of uv and 4 of colour make 28.
static_assert(sizeof(PackedVertex) == 28);

// x, y and z from -1 to 1 as ten-bit two's complement fields, lowest first (GL_INT_2_10_10_10_REV).
std::uint32_t PackNormal(Vector3 n) {
    // Scales to -511..511 and keeps the low ten bits: 1.0 gives 511 (0x1FF), -1.0 gives -511,
    // whose low bits are 0x201. The mask stops a negative number's sign bits from spilling into
    // the fields above. The top two bits of the word stay 0.
    const auto field = [](float v, int shift) {
        const int steps = Mathf::RoundToInt(Mathf::Clamp(v, -1.0f, 1.0f) * 511.0f);
        return (static_cast<std::uint32_t>(steps) & 0x3FFu) << shift;
    };
    return field(n.x, 0) | field(n.y, 10) | field(n.z, 20);
}

Vector3 UnpackNormal(std::uint32_t packed) {
    // Moves the field to the top of the word and shifts it back as a signed number, which copies
    // its sign bit down: 0x201 becomes -511 and so -1.0. The Max covers the pattern for -512,
    // which would otherwise fall just below -1.
    const auto field = [packed](int shift) {
        const auto steps = static_cast<std::int32_t>(packed << (22 - shift)) >> 22;
        return Mathf::Max(static_cast<float>(steps) / 511.0f, -1.0f);
    };
    return {field(0), field(10), field(20)};
}

// Positions, normals, uv and the mesh's own colours of the bound vertex buffer, as attributes 0 to 3.
void PointAtPackedVertices() {
    // glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER in the bound vertex array,
    // so the caller must bind both first. Upload and VaoFor share this layout, which keeps a
    // mesh's plain and stream vertex arrays alike.
    const GLsizei stride = sizeof(PackedVertex);
    for (GLuint attribute = 0; attribute < 4; ++attribute)
        glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(PackedVertex, position)));
    // A packed 2_10_10_10 type must be declared with four components although three are used;
    // GL_TRUE scales the integers back to -1..1.
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride,
                          BufferOffset(offsetof(PackedVertex, normal)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(PackedVertex, uv)));
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          BufferOffset(offsetof(PackedVertex, color)));
}

// An RGBA8 image with, when it has them, its smaller copies down to one texel.
std::int64_t ImageBytes(int width, int height, bool mipmaps) {
    // Summed in 64 bits, since 32768 x 32768 texels of four bytes already pass the 32-bit range.
    // With mipmaps, 4 x 2 counts 32 bytes, then 2 x 1 counts 8 and 1 x 1 counts 4: 44 in all.
    std::int64_t bytes = 0;
    for (;;) {
        bytes += std::int64_t{width} * height * 4;
        if (!mipmaps || (width == 1 && height == 1)) return bytes;
        // Each side halves on its own and stops at 1, so a long narrow image goes on until its
        // longer side is 1 too.
        width = Mathf::Max(1, width / 2);
        height = Mathf::Max(1, height / 2);
    }
}

std::shared_ptr<Texture2D> MakeParticleTexture() {
    // A soft round dot: white everywhere, with the alpha falling from nearly 1 at the centre to 0
    // at the inscribed circle.
    const int size = 64;
    auto texture = std::make_shared<Texture2D>(size, size);
    texture->name = "Default-Particle";
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Texel centres mapped to -1..1: x = 0 gives -0.984 and x = 63 gives 0.984, so the dot
            // is symmetric about the middle of the image.
            float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            // Beyond the circle the distance passes 1 and the clamp holds the falloff at 0, so the
            // corners are fully transparent.
            float falloff = Mathf::Clamp01(1.0f - Mathf::Sqrt(dx * dx + dy * dy));
            // The smoothstep curve, flat at both ends, so neither the centre nor the rim shows an
            // edge: a falloff of 0.5 stays 0.5, one of 0.1 drops to 0.028.
            texture->SetPixel(x, y, Color(1, 1, 1, falloff * falloff * (3.0f - 2.0f * falloff)));
        }
    }
    // Clamped, so filtering at one border does not blend in texels from the opposite one.
    texture->setWrapMode(TextureWrapMode::Clamp);
    texture->Apply();
    return texture;
}

// The image into the bound texture; the bytes a texel takes there. An image that is white with alpha keeps
// its alpha alone, read back as white with that alpha (the browser's WebGL cannot remap channels, so it
// keeps all four).
int UploadImage(const Texture2D& image) {
    // Four bytes a texel in RGBA order; both paths below rely on that layout.
    const std::vector<std::uint8_t>& rgba = image.rawData();
#ifndef __EMSCRIPTEN__
    if (image.whiteWithAlpha()) {
        std::vector<std::uint8_t> alpha(rgba.size() / 4);
        for (std::size_t i = 0; i < alpha.size(); ++i)
            alpha[i] = rgba[i * 4 + 3];
        // Sampling yields 1 for red, green and blue and the stored red channel for alpha, so
        // shaders need no variant for these images.
        const GLint whiteAndRed[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, whiteAndRed);
        // Rows of single bytes are tightly packed. With GL's default alignment of 4, a width of 6
        // would be read as rows of 8 bytes, skewing the image and running past the end of the
        // array.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, image.width(), image.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     alpha.data());
        // Back to the default, because pixel store state is global and would apply to later
        // uploads as well.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        return 1;
    }
    // The swizzle belongs to the texture object and outlives its image. A texture that earlier
    // held alpha alone would otherwise keep showing white after a coloured image replaces it.
    const GLint identity[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, identity);
#endif
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    return 4;
}

} // namespace

// Needs the context current, and leaves the grey cube bound on whichever texture unit is active.
GlResources::GlResources() {
    glGenVertexArrays(1, &emptyVao_);
    glGenTextures(1, &greyCube_);
    glBindTexture(GL_TEXTURE_CUBE_MAP, greyCube_);
    const std::uint8_t grey[4] = {128, 128, 128, 255};
    // A cube map is complete only when all six faces have the same size and format, so each gets
    // the same single texel.
    for (int face = 0; face < 6; ++face)
        glTexImage2D(static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0, GL_RGBA8, 1, 1, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, grey);
    // The default minifying filter expects mipmaps, and this cube has one level; without this it
    // would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    particleTexture_ = MakeParticleTexture();
}

GlResources::~GlResources() {
    // Buffers that hold a mesh's lent lists are read back while the context and the buffers still
    // exist. ReturnLists must take its entry out of the lenders through ReleaseLender, or this
    // loop would not end.
    while (!alive_->lenders.empty())
        ReturnLists(*alive_->lenders.back());
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteTextures(1, &greyCube_);
    // Dropped while the device still counts as alive; the flag goes down last, after the other
    // deletions.
    particleTexture_.reset();
    alive_->alive = false;
}

// One GlMesh serves a mesh in both roles, as geometry (Upload) and as a colour stream
// (StreamBuffer), so the slot is shared and either call may come first.
GlMesh& GlResources::MeshData(const Mesh& mesh) {
    if (auto* gl = Owned<GlMesh>(mesh, alive_)) return *gl;
    auto created = std::make_unique<GlMesh>(alive_);
    GlMesh& gl = *created;
    // The serial identifies this device copy in the stream lists of other meshes. A GL buffer name
    // could not, since GL may hand out a deleted name again.
    gl.serial = nextSerial_++;
    mesh.setGpuData(std::move(created));
    return gl;
}

// Writes from the start of uploadScratch_, whatever first is, and replaces its contents, so the
// result must be sent before the next Pack or ReturnLists. The range must lie within the vertex
// list.
void GlResources::Pack(const Mesh& mesh, std::size_t first, std::size_t end) {
    const std::size_t count = static_cast<std::size_t>(mesh.vertexCount());
    // A list counts as present only when it has one entry per vertex. One of another length is
    // ignored as a whole and its default used: up for normals, zero for uv, white for colours.
    const bool hasNormals = mesh.normals().size() == count;
    const bool hasUv = mesh.uv().size() == count;
    const bool hasColors = mesh.colors().size() == count;
    std::vector<PackedVertex>& packed = uploadScratch_;
    packed.resize(end - first);
    for (std::size_t i = first; i < end; ++i) {
        PackedVertex& v = packed[i - first];
        const Vector3 p = mesh.vertices()[i];
        const Vector3 n = hasNormals ? mesh.normals()[i] : Vector3::up();
        const Vector2 uv = hasUv ? mesh.uv()[i] : Vector2::zero();
        const Color c = hasColors ? mesh.colors()[i] : Color::white();
        v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
        v.normal = PackNormal(n);
        v.uv[0] = uv.x, v.uv[1] = uv.y;
        v.color[0] = Color::ToByte(c.r), v.color[1] = Color::ToByte(c.g), v.color[2] = Color::ToByte(c.b),
        v.color[3] = Color::ToByte(c.a);
    }
}

// Works on two levels: a new content version rebuilds all buffers, a new vertex version alone
// sends just the changed range. With both unchanged it costs two comparisons, so VaoFor can call
// it for every draw.
GlMesh& GlResources::Upload(const Mesh& mesh) {
    GlMesh* gl = &MeshData(mesh);
    if (gl->vao && gl->version == mesh.contentVersion()) {
        if (gl->vertexVersion != mesh.vertexVersion()) UploadChangedVertices(mesh, *gl);
        return *gl;
    }

    // Lent lists come back before anything else: Pack reads them from the mesh and fills the same
    // scratch, glBufferData below discards the buffer they are read from, and vertexCount must
    // still be that of the old upload.
    if (gl->lender) ReturnLists(*gl);
    const std::size_t count = static_cast<std::size_t>(mesh.vertexCount());
    const bool hasColors = mesh.colors().size() == count;
    Pack(mesh, 0, count);
    const std::vector<PackedVertex>& packed = uploadScratch_;
    // Everything has just been packed, so the pending range is taken and dropped; otherwise the
    // next change would send these vertices again.
    mesh.TakeChangedVertices();
    gl->vertexVersion = mesh.vertexVersion();
    // The names are made once and kept through later uploads, so the vertex array handed out for a
    // mesh stays the same when its content changes.
    if (!gl->vao) {
        glGenVertexArrays(1, &gl->vao);
        glGenBuffers(1, &gl->vertexBuffer);
        glGenBuffers(1, &gl->indexBuffer);
    }
    gl->hasColors = hasColors;
    gl->vertexCount = count;
    // Bound before the index buffer, because the GL_ELEMENT_ARRAY_BUFFER binding is stored in the
    // vertex array.
    glBindVertexArray(gl->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl->vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                 packed.data(), GL_STATIC_DRAW);
    const auto& indices = mesh.chunks().indices;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl->indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)),
                 indices.data(), GL_STATIC_DRAW);
    gl->SetBytes(DeviceMemoryKind::VertexBuffers,
                 static_cast<std::int64_t>(packed.size() * sizeof(PackedVertex)));
    gl->SetBytes(DeviceMemoryKind::IndexBuffers,
                 static_cast<std::int64_t>(indices.size() * sizeof(unsigned)));
    PointAtPackedVertices();
    // Light colours: the mesh's own colours unless a renderer brings a stream.
    if (hasColors) {
        glEnableVertexAttribArray(4);
        // Attribute 4 reads the same bytes as attribute 3 here; VaoFor builds a separate vertex
        // array when another mesh supplies them.
        glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(PackedVertex),
                              BufferOffset(offsetof(PackedVertex, color)));
    } else {
        // The vertex array is reused across uploads, so an attribute switched on for earlier
        // colours has to be switched off again.
        glDisableVertexAttribArray(4);
    }
    // Unbound so that a later index buffer binding elsewhere cannot change this mesh's vertex
    // array.
    glBindVertexArray(0);
    // The stream variants point at the old buffers' layout: rebuild them on demand.
    for (const auto& entry : gl->streamVaos)
        glDeleteVertexArrays(1, &entry.vao);
    // Cleared together with the deletions, or VaoFor would find an entry and return a deleted
    // name.
    gl->streamVaos.clear();
    gl->version = mesh.contentVersion();
#ifndef __EMSCRIPTEN__
    // The browser's WebGL cannot read a buffer back, so there the mesh keeps its lists.
    if (mesh.LendDrawnLists()) gl->HoldListsOf(mesh);
#endif
    return *gl;
}

// The lent normals and colours, read back from the vertex buffer into their mesh.
void GlResources::ReturnLists(GlMesh& gl) {
    // Expects a lender to be set. The values come back at the buffer's precision: normals in steps
    // of 1/511, colours in steps of 1/255.
    std::vector<PackedVertex>& packed = uploadScratch_;
    packed.resize(gl.vertexCount);
#ifndef __EMSCRIPTEN__
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                       packed.data());
#endif
    std::vector<Vector3> normals(packed.size());
    // A mesh that had no full colour list gets an empty one back, not the white that Pack filled
    // in for it.
    std::vector<Color> colors(gl.hasColors ? packed.size() : 0);
    for (std::size_t i = 0; i < packed.size(); ++i) {
        const PackedVertex& v = packed[i];
        normals[i] = UnpackNormal(v.normal);
        if (gl.hasColors)
            colors[i] =
                Color(v.color[0] / 255.0f, v.color[1] / 255.0f, v.color[2] / 255.0f, v.color[3] / 255.0f);
    }
    gl.lender->ReturnDrawnLists(std::move(normals), std::move(colors));
    // Ends the loan; Upload tests lender and the destructor loops over the lenders, so both rely
    // on this.
    gl.ReleaseLender();
}

// Vertices rewritten in place (skid marks): only their range goes into the buffer, which keeps its
// storage.
void GlResources::UploadChangedVertices(const Mesh& mesh, GlMesh& gl) {
    // Recorded before the range is looked at, so an empty range also settles the version and
    // Upload does not come back here on the next draw.
    gl.vertexVersion = mesh.vertexVersion();
    const Mesh::VertexRange range = mesh.TakeChangedVertices();
    if (range.empty()) return;
    const auto first = static_cast<std::size_t>(range.first);
    Pack(mesh, first, static_cast<std::size_t>(range.end));
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
    // The scratch starts at the range's first vertex, so only the buffer side is offset: vertices
    // 100 to 104 write 112 bytes at byte 2800. The buffer keeps its name and size, so the vertex
    // arrays stay valid.
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(PackedVertex)),
                    static_cast<GLsizeiptr>(uploadScratch_.size() * sizeof(PackedVertex)),
                    uploadScratch_.data());
}

// Takes only the colours of the stream mesh, as four tightly packed bytes a vertex. It has its own
// version, apart from the one Upload keeps for the same GlMesh.
GlMesh& GlResources::StreamBuffer(const Mesh& stream) {
    GlMesh* gl = &MeshData(stream);
    if (gl->streamBuffer && gl->streamVersion == stream.contentVersion()) return *gl;
    std::vector<std::uint8_t> bytes(stream.colors().size() * 4);
    for (std::size_t i = 0; i < stream.colors().size(); ++i) {
        const Color c = stream.colors()[i];
        bytes[i * 4] = Color::ToByte(c.r);
        bytes[i * 4 + 1] = Color::ToByte(c.g);
        bytes[i * 4 + 2] = Color::ToByte(c.b);
        bytes[i * 4 + 3] = Color::ToByte(c.a);
    }
    // The name is kept when the colours change, so vertex arrays that other meshes built on this
    // buffer show the new colours without being rebuilt.
    if (!gl->streamBuffer) glGenBuffers(1, &gl->streamBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gl->streamBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_STATIC_DRAW);
    gl->SetBytes(DeviceMemoryKind::ColourStreams, static_cast<std::int64_t>(bytes.size()));
    gl->streamVersion = stream.contentVersion();
    return *gl;
}

// The caller binds the result afterwards; an upload or a new stream array leaves vertex array 0
// bound.
GLuint GlResources::VaoFor(const Mesh& mesh, const Mesh* stream) {
    // Comes before the search below, because a full upload empties streamVaos.
    GlMesh& gl = Upload(mesh);
    if (!stream) return gl.vao;
    const GlMesh& streamData = StreamBuffer(*stream);
    const GLuint buffer = streamData.streamBuffer;
    const std::uint64_t serial = streamData.serial;
    // One vertex array per stream used with this mesh, found by serial. A stream whose device copy
    // was recreated has a new serial, so an array pointing at its old buffer is not matched.
    for (const auto& entry : gl.streamVaos)
        if (entry.serial == serial) return entry.vao;
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
    // Records the mesh's own buffer for attributes 0 to 3; binding the stream's buffer afterwards
    // affects attribute 4 alone.
    PointAtPackedVertices();
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(4);
    // Colour i of the stream belongs to vertex i of the mesh, at byte 4 * i.
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, 4, BufferOffset(0));
    // A new vertex array starts without an index buffer, so the mesh's has to be bound while this
    // one is current.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indexBuffer);
    glBindVertexArray(0);
    gl.streamVaos.push_back({serial, vao});
    return vao;
}

// May create and upload, and binds what it works on to the active texture unit, so callers choose
// the unit first and bind the returned name afterwards.
GLuint GlResources::TextureId(const Texture* texture, bool cube) {
    if (auto* target = dynamic_cast<const RenderTexture*>(texture)) {
        if (target->isCubemap() != cube)
            return cube ? greyCube_ : TextureId(Texture2D::whiteTexture().get(), false);
        return Target(const_cast<RenderTexture&>(*target)).color;
    }
    if (cube) return greyCube_;
    auto* image = dynamic_cast<const Texture2D*>(texture);
    // Reached for a null texture as well as for one that is neither a render target nor an image.
    if (!image) image = Texture2D::whiteTexture().get();
    auto* gl = Owned<GlTexture>(*image, alive_);
    if (!gl) {
        auto created = std::make_unique<GlTexture>(alive_);
        gl = created.get();
        glGenTextures(1, &gl->id);
        image->setGpuData(std::move(created));
    }
    // Worked out on every call, not just at upload, because highQuality_ can change from camera to
    // camera while the image stays the same. Without mipmaps a mipmap filter would leave the
    // texture incomplete, hence GL_LINEAR.
    const GLint minFilter = image->filterMode() == FilterMode::Point ? GL_NEAREST
                            : !image->mipmaps()                      ? GL_LINEAR
                            : image->filterMode() == FilterMode::Trilinear && highQuality_
                                ? GL_LINEAR_MIPMAP_LINEAR
                                : GL_LINEAR_MIPMAP_NEAREST;
    if (gl->version != image->contentVersion()) {
        glBindTexture(GL_TEXTURE_2D, gl->id);
        const int texelBytes = UploadImage(*image);
        if (image->mipmaps()) glGenerateMipmap(GL_TEXTURE_2D);
        // After the upload and the mipmaps, which need the pixels; the sizes read below come from
        // the image itself.
        image->ReleasePixels();
        // ImageBytes counts four bytes a texel, so dividing by 4 gives texels: 44 bytes for a 4 x
        // 2 image with mipmaps are 11 texels, and 11 bytes when the alpha alone is kept.
        gl->SetBytes(DeviceMemoryKind::Images,
                     ImageBytes(image->width(), image->height(), image->mipmaps()) / 4 * texelBytes);
        const GLint wrap = image->wrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                        image->filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
        gl->version = image->contentVersion();
        // Zero is no GL filter, so the comparison below fails and the minifying filter is set
        // after each upload.
        gl->minFilter = 0;
    }
    if (gl->minFilter != minFilter) {
        glBindTexture(GL_TEXTURE_2D, gl->id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        gl->minFilter = minFilter;
    }
    return gl->id;
}

// Makes the textures and framebuffers on first use and again when the size or kind changes.
// Creating one leaves the window's framebuffer bound, so the caller must bind its own target
// afterwards.
GlTarget& GlResources::Target(RenderTexture& texture) {
    auto* gl = Owned<GlTarget>(texture, alive_);
    const bool cube = texture.isCubemap();
    // Cube faces are square, so the width stands for both sides, in the comparison as well as in
    // the storage.
    const int height = cube ? texture.width() : texture.height();
    if (gl && gl->width == texture.width() && gl->height == height && gl->cube == cube) return *gl;
    auto created = std::make_unique<GlTarget>(alive_);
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
        // One depth buffer serves all six faces, so it has to be cleared for each face drawn.
        if (texture.depth() > 0) {
            glGenRenderbuffers(1, &gl->depth);
            glBindRenderbuffer(GL_RENDERBUFFER, gl->depth);
            glRenderbufferStorage(GL_RENDERBUFFER,
                                  texture.depth() == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                                  gl->width, gl->width);
        }
        // A framebuffer per face lets BindTarget pick a face by index instead of attaching it
        // anew.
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
    // Colour counts all six faces of a cube but depth counts one. A 1024 x 512 half-float target
    // with 24-bit depth holds 524288 * 8 + 524288 * 4 = 6291456 bytes.
    const std::int64_t texels = std::int64_t{gl->width} * gl->height * (cube ? 6 : 1);
    const int colourBytes = texture.format() == RenderTextureFormat::ARGBHalf ? 8 : 4;
    const int depthBytes = texture.depth() == 0 ? 0 : texture.depth() == 16 ? 2 : 4;
    gl->SetBytes(DeviceMemoryKind::RenderTargets,
                 texels * colourBytes + std::int64_t{gl->width} * gl->height * depthBytes);
    // Tests the framebuffer still bound from above. A failure is logged and the target is kept, so
    // the message appears at creation and not at every draw.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("GL: render texture '" + texture.name + "' is not a complete target");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    texture.setGpuData(std::move(created));
    return *gl;
}

void GlResources::BindTarget(RenderTexture* target, int face, const Rect& viewport) {
    GLuint framebuffer = 0;
    // Target may create the texture and change the framebuffer binding, so it runs before the bind
    // below. A negative face means the first framebuffer, the one a flat target has.
    if (target) framebuffer = Target(*target).framebuffers[face >= 0 ? face : 0];
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const GLint x = static_cast<GLint>(Mathf::Round(viewport.x));
    const GLint y = static_cast<GLint>(Mathf::Round(viewport.y));
    // Rounds both edges and subtracts, so neighbouring viewports meet without a gap: from 100.4 to
    // 200.8 gives x = 100 and a width of 101, and the next viewport starts at 201.
    const GLsizei w = static_cast<GLsizei>(Mathf::Round(viewport.xMax())) - x;
    const GLsizei h = static_cast<GLsizei>(Mathf::Round(viewport.yMax())) - y;
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor, so the same rectangle is set for both.
    glScissor(x, y, w, h);
}

} // namespace engine
