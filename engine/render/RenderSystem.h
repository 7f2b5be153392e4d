// The render subsystem: owns the window and the graphics back-end, keeps the registries of cameras,
// renderers and lights, and draws every enabled camera each frame.
//
// Frame hooks: BeginFrame pumps the window's events (before input reads them); Render draws the
// cameras with a render texture target first, then the window's cameras, each group in order of depth,
// then the overlays (the interface) over the window, takes a requested screenshot and presents. Headless (the
// default until OpenWindow succeeds) nothing is drawn, but cameras, meshes and particles keep working. Main
// thread only.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/FramePartClock.h"
#include "engine/render/FrameSplit.h"
#include "engine/render/FrameTimeRecorder.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TemporaryTexturePool.h"
#include "engine/render/Window.h"
#include "engine/scene/Subsystem.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Camera;
class Light;
class Renderer;
class RenderTexture;
class Texture2D;

class RenderSystem final : public Subsystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    // The current runtime's render system (created headless on first use).
    static RenderSystem& Instance();
    // Whether images loaded now will be drawn: the current runtime draws pixels, or there is no runtime (a
    // tool). Without a window they are decoded only when something reads them.
    static bool PixelsWanted();

    // Opens the SDL window with an OpenGL 3.3 context. On failure it logs why and stays headless.
    bool OpenWindow(const WindowSettings& settings = {});
    // Back to the null window and back-end.
    void CloseWindow();
    bool drawsPixels() const { return backend_->drawsPixels(); }
    Window& window() { return *window_; }

    int order() const override { return -100; }
    void BeginFrame() override;
    void Render() override;
    void EndFrame() override;

    // Draws every enabled camera into its target, without presenting.
    void DrawFrame();
    void RenderCamera(Camera& camera);
    void RenderCameraToCubeFace(Camera& camera, RenderTexture& cubemap, int face);
    void Blit(RenderTexture& source, RenderTexture* destination, const Material* material);
    // Draws `source` stretched over `viewport` (pixels) of the window.
    void BlitToWindow(RenderTexture& source, const Rect& viewport, const Material* material);
    std::string deviceVersion() const { return backend_->deviceVersion(); }
    // What was drawn into a render texture, or (null) into the window since the last present; null
    // headless.
    std::shared_ptr<Texture2D> ReadPixels(RenderTexture* source = nullptr);
    // Writes the window's image of the next rendered frame to a PNG file.
    void CaptureScreenshot(std::filesystem::path file) { pendingScreenshot_ = std::move(file); }
    // Whether the last screenshot asked for was written; empty while none has been taken.
    std::optional<bool> screenshotWritten() const { return screenshotWritten_; }
    // Writes what has been drawn into the window so far; false (logged) when it cannot.
    bool SaveScreenshot(const std::filesystem::path& file);
    // What the device holds for the game (benchmarks).
    DeviceMemoryLedger deviceMemory() const { return backend_->deviceMemory(); }
    // Waits for the device to finish (benchmarks).
    void Finish() { backend_->Finish(); }
    // Measures drawn frames' parts (benchmarks), one frame in FramePartClock::kMeasureEvery: the device is
    // waited for after each part (culling, shadow, scene, post, blit, reflections, overlay), so each part's
    // time is its own drawing and not the next one's wait.
    void MeasureFrameSplit(bool on);
    const FrameSplit& frameSplit() const { return split_; }

    // The quality level's budget (QualitySettings level 0 is the cheap one).
    static QualityProfile CurrentQuality();

    // --- registries (components add and remove themselves) -----------------------------------------------
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    void AddRenderer(Renderer* renderer);
    void RemoveRenderer(Renderer* renderer);
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    void AddLight(Light* light);
    void RemoveLight(Light* light);
    const std::vector<Light*>& lights() const { return lights_; }
    // Overlays draw over the window after every camera, in their order.
    void AddOverlay(OverlaySource* overlay);
    void RemoveOverlay(OverlaySource* overlay);

    TemporaryTexturePool& temporaryTextures() { return temporaries_; }
    // Counts of the last drawn frame.
    const RenderStats& stats() const { return lastStats_; }
    // Real time between presented frames (while frames are measured part by part, only those that did not
    // wait for the device).
    FrameTimeRecorder& frameTimes() { return frameTimes_; }
    long lastRenderedFrame() const { return renderedFrame_; }

private:
    void DrawCamera(Camera& camera, RenderTexture* target, int cubeFace);
    void DrawOverlays();
    void DrawWithEffects(CameraDraw& draw);
    void MarkPart(FramePart part);
    void AttachPartClock();

    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderBackend> backend_;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<OverlaySource*> overlays_;
    OverlayDraw overlayScratch_;
    TemporaryTexturePool temporaries_;
    RenderStats stats_;
    RenderStats lastStats_;
    FrameTimeRecorder frameTimes_;
    FramePartClock partClock_;
    FrameSplit split_;
    std::optional<std::filesystem::path> pendingScreenshot_;
    std::optional<bool> screenshotWritten_;
    std::optional<std::chrono::steady_clock::time_point> lastPresent_;
    long renderedFrame_ = 0;
    // While a camera's last image effect runs: its viewport is where a blit to its target lands.
    bool effectBlitActive_ = false;
    bool reflecting_ = false; // while a cube face draws
    RenderTexture* effectTarget_ = nullptr;
    Rect effectViewport_;
    CameraDraw scratch_;
};

} // namespace engine
