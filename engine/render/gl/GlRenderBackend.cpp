// The OpenGL back-end's entry points: the frame, each camera (scene, then its image effects), the
// overlays, blits and read-backs, over the resources, state cache, programs and passes it owns.
#include "engine/render/gl/GlRenderBackend.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlDebugOutput.h"
#include "engine/render/gl/GlOverlayPass.h"
#include "engine/render/gl/GlPostProcessing.h"
#include "engine/render/gl/GlProgramCache.h"
#include "engine/render/gl/GlResources.h"
#include "engine/render/gl/GlScenePass.h"
#include "engine/render/gl/GlStateCache.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// A viewport in whole pixels, rounded as it is bound.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    static PixelBox Of(const Rect& viewport) {
        return {static_cast<int>(Mathf::Round(viewport.x)), static_cast<int>(Mathf::Round(viewport.y)),
                static_cast<int>(Mathf::Round(viewport.xMax())),
                static_cast<int>(Mathf::Round(viewport.yMax()))};
    }
    bool Overlaps(const PixelBox& other) const {
        return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
    }
};

} // namespace

// Declared in the order they are made; destroyed the other way, so the resources (which mark the device
// gone) go last.
struct GlRenderBackend::Impl {
    GlResources resources;
    GlStateCache state;
    GlProgramCache programs;
    GlScenePass scene{resources, state, programs};
    GlPostProcessing post{resources, state, programs};
    std::unique_ptr<GlOverlayPass> overlay; // made at the first overlay
    int windowWidth = 0, windowHeight = 0;
    // The window is cleared just before the frame's first drawing into it, so the clear joins that
    // drawing's pass instead of costing a whole pass of its own (a software rasteriser writes every pixel
    // of a pass that only clears).
    bool windowClearPending = false;
    // Window rectangles drawn since its clear. A camera whose rectangle meets none of them finds the
    // window's depth still cleared and skips its own clear: on a split screen each view would otherwise
    // clear its half again, a pass over the half's pixels (only a whole-window clear is free).
    std::vector<PixelBox> windowDrawn;
    // The end of the frame before, which the next frame waits for: a frame queued further ahead only
    // holds its commands in memory (a software device keeps every queued frame's binned triangles).
    GLsync previousFrame = nullptr;

    ~Impl() {
        if (previousFrame) glDeleteSync(previousFrame);
    }
    void ClearWindowIfPending();
    bool WindowDepthClearUnder(const Rect& viewport) const;
    void MarkWindowDrawn(const Rect& viewport) { windowDrawn.push_back(PixelBox::Of(viewport)); }
    void WaitForFrameBefore();
};

void GlRenderBackend::Impl::WaitForFrameBefore() {
#ifndef __EMSCRIPTEN__
    if (previousFrame) {
        glClientWaitSync(previousFrame, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(previousFrame);
    }
    previousFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
#endif
}

void GlRenderBackend::Impl::ClearWindowIfPending() {
    if (!windowClearPending) return;
    windowClearPending = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, windowWidth, windowHeight);
    state.SetDepthWrite(true);
    // Screen areas no camera covers stay black.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
}

bool GlRenderBackend::Impl::WindowDepthClearUnder(const Rect& viewport) const {
    const PixelBox box = PixelBox::Of(viewport);
    return std::none_of(windowDrawn.begin(), windowDrawn.end(),
                        [&box](const PixelBox& drawn) { return drawn.Overlaps(box); });
}

GlRenderBackend::GlRenderBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GlRenderBackend::~GlRenderBackend() = default;

DeviceMemoryLedger GlRenderBackend::deviceMemory() const {
    return impl_->resources.memory();
}

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create() {
    if (!GlApi::ContextSupported()) return nullptr;
    GlDebugOutput::Install();
    auto impl = std::make_unique<Impl>();
    // Attributes a mesh lacks read these constants.
    glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
    glVertexAttrib4f(4, 1.0f, 1.0f, 1.0f, 1.0f);
    GlApi::ConfigureContext();
    impl->state.Reset();
    return std::unique_ptr<GlRenderBackend>(new GlRenderBackend(std::move(impl)));
}

void GlRenderBackend::BeginFrame(int windowWidth, int windowHeight) {
    impl_->windowWidth = windowWidth;
    impl_->windowHeight = windowHeight;
    impl_->state.Reset();
    impl_->windowClearPending = true;
    impl_->windowDrawn.clear();
    glEnable(GL_SCISSOR_TEST);
}

void GlRenderBackend::EndFrame() {
    impl_->ClearWindowIfPending();
    impl_->WaitForFrameBefore();
}

void GlRenderBackend::Draw(const CameraDraw& draw, RenderStats& stats) {
    Impl& d = *impl_;
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    d.scene.BeginCamera(draw, stats);
    MarkPart(FramePart::Shadow);
    if (!draw.target) d.ClearWindowIfPending();
    if (GlPostProcessing::Wanted(draw)) {
        d.post.BindSceneTarget(draw);
        d.scene.DrawScene(draw, stats, false);
        MarkPart(FramePart::Scene);
        d.post.Apply(draw);
        MarkPart(FramePart::Post);
    } else {
        d.resources.BindTarget(draw.target, draw.cubeFace, draw.viewport);
        d.scene.DrawScene(draw, stats, !draw.target && d.WindowDepthClearUnder(draw.viewport));
        MarkPart(FramePart::Scene);
    }
    if (!draw.target) d.MarkWindowDrawn(draw.viewport);
    glBindVertexArray(0);
}

void GlRenderBackend::DrawOverlay(const OverlayDraw& draw, RenderStats& stats) {
    Impl& d = *impl_;
    if (draw.batches.empty()) return;
    if (!d.overlay) d.overlay = std::make_unique<GlOverlayPass>();
    d.ClearWindowIfPending();
    d.MarkWindowDrawn(Rect(0, 0, static_cast<float>(d.windowWidth), static_cast<float>(d.windowHeight)));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, d.windowWidth, d.windowHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    d.state.SetBlend(BlendMode::AlphaBlend);
    d.state.SetCull(CullMode::Off);
    d.state.SetDepthWrite(false);
    d.overlay->Draw(
        draw, [&d](const Texture* texture) { return d.resources.TextureId(texture, false); }, stats);
    d.state.ForgetProgram();
    glEnable(GL_DEPTH_TEST);
}

void GlRenderBackend::Blit(RenderTexture& source, RenderTexture* destination, const Rect& viewport,
                           const Material* material) {
    if (!destination) {
        impl_->ClearWindowIfPending();
        impl_->MarkWindowDrawn(viewport);
    }
    impl_->post.Blit(source, destination, viewport, material);
}

std::shared_ptr<Texture2D> GlRenderBackend::ReadPixels(RenderTexture* source) {
    Impl& d = *impl_;
    int width = d.windowWidth, height = d.windowHeight;
    if (source) {
        GlTarget& target = d.resources.Target(*source);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffers[0]);
        width = target.width;
        height = target.height;
    } else {
        d.ClearWindowIfPending();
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
