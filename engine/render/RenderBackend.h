// The graphics back-end: executes prepared camera draws. The OpenGL one draws pixels; the null one
// (headless) draws nothing.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/FramePartClock.h"
#include "engine/render/OverlayDraw.h"

#include <memory>
#include <string>

namespace engine {

class Material;
class RenderTexture;
class Texture2D;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // False for the null back-end: the render system then skips preparing draws.
    virtual bool drawsPixels() const = 0;
    // The window is black where no camera draws.
    virtual void BeginFrame(int windowWidth, int windowHeight) = 0;
    // After the frame's last drawing, before it is presented.
    virtual void EndFrame() = 0;
    virtual void Draw(const CameraDraw& draw, RenderStats& stats) = 0;
    // Draws an overlay over the whole window, after the cameras.
    virtual void DrawOverlay(const OverlayDraw& draw, RenderStats& stats) = 0;
    // Draws `source` stretched over `viewport` (pixels) of `destination` (null: the window).
    virtual void Blit(RenderTexture& source, RenderTexture* destination, const Rect& viewport,
                      const Material* material) = 0;
    // The pixels of a render texture (null: the window's back buffer), bottom row first.
    virtual std::shared_ptr<Texture2D> ReadPixels(RenderTexture* source) = 0;
    // Waits until the device has finished the work sent so far (timings).
    virtual void Finish() = 0;
    // What the device calls itself, for effects that differ by graphics API.
    virtual std::string deviceVersion() const = 0;

    // Benchmarks: the clock the back-end marks the parts of a camera's drawing on (null: none).
    void SetPartClock(FramePartClock* clock) { partClock_ = clock; }

protected:
    void MarkPart(FramePart part) {
        if (partClock_) partClock_->Mark(part, *this);
    }

private:
    FramePartClock* partClock_ = nullptr;
};

class NullRenderBackend final : public RenderBackend {
public:
    bool drawsPixels() const override { return false; }
    void BeginFrame(int, int) override {}
    void EndFrame() override {}
    void Draw(const CameraDraw&, RenderStats&) override {}
    void DrawOverlay(const OverlayDraw&, RenderStats&) override {}
    void Blit(RenderTexture&, RenderTexture*, const Rect&, const Material*) override {}
    std::shared_ptr<Texture2D> ReadPixels(RenderTexture*) override { return nullptr; }
    void Finish() override {}
    std::string deviceVersion() const override { return "Null Device"; }
};

} // namespace engine
