// Overlay drawing: window-pixel vertices to clip space in the vertex shader, texture times tint.
#include "engine/render/gl/GlOverlayPass.h"

#include "engine/render/gl/GlObjects.h"

#include <cstddef>

namespace engine {

namespace {
// Draws the interface's triangles in window pixels over whatever framebuffer is bound. The
// constructor builds the program and records the vertex layout in a vertex array. Draw resolves
// textures, streams fresh vertices and indices, then issues one indexed call per batch. Blending,
// depth and viewport are not touched here, so the caller must set them first. The vertex shader
// maps pixels to clip space: at width 800, x = 0 gives -1 and x = 400 gives 0.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";
} // namespace

GlOverlayPass::GlOverlayPass()
    : program_(std::make_unique<GlProgram>("overlay", "", kOverlayVertex, kOverlayFragment)) {
    if (program_->valid()) {
        screenSize_ = program_->Uniform("uScreenSize");
        glUseProgram(program_->id());
        // A sampler uniform is set on the program in use, hence the bind around it. Unit 0 is the
        // one Draw binds its textures to.
        glUniform1i(program_->Uniform("uTexture"), 0);
        glUseProgram(0);
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array remembers this index buffer, so Draw need not bind it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const GLsizei stride = sizeof(OverlayVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(OverlayVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(OverlayVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, BufferOffset(offsetof(OverlayVertex, r)));
    glBindVertexArray(0);
}

GlOverlayPass::~GlOverlayPass() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void GlOverlayPass::Draw(const OverlayDraw& draw, const std::function<GLuint(const Texture*)>& textureId,
                         RenderStats& stats) {
    // Empty dimensions must stop here, as the shader divides by the screen size.
    if (!program_->valid() || draw.batches.empty() || draw.width <= 0 || draw.height <= 0) return;
    // Textures first: uploading binds them, which must not disturb the batches' bindings below.
    std::vector<GLuint> textures;
    textures.reserve(draw.batches.size());
    for (const OverlayBatch& batch : draw.batches)
        textures.push_back(textureId(batch.texture));

    glUseProgram(program_->id());
    glUniform2f(screenSize_, static_cast<float>(draw.width), static_cast<float>(draw.height));
    glBindVertexArray(vao_);
    // The array buffer binding is not part of the vertex array, so the upload has to bind it
    // itself.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(draw.vertices.size() * sizeof(OverlayVertex)),
                 draw.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(draw.indices.size() * sizeof(std::uint32_t)), draw.indices.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (std::size_t i = 0; i < draw.batches.size(); ++i) {
        const OverlayBatch& batch = draw.batches[i];
        glBindTexture(GL_TEXTURE_2D, textures[i]);
        // The offset is in bytes: firstIndex 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT,
                       BufferOffset(static_cast<std::size_t>(batch.firstIndex) * sizeof(std::uint32_t)));
        ++stats.drawCalls;
        stats.triangles += batch.indexCount / 3;
    }
    glBindVertexArray(0);
    glUseProgram(0);
}

} // namespace engine
