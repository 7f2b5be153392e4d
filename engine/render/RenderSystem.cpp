// Camera ordering, the frame's draws, effects chains, screenshots and the registries.
#include "engine/render/RenderSystem.h"

#include "engine/platform/Log.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraHooks.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/NullWindow.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <algorithm>

namespace engine {

namespace {

// Runs the frame: draws the cameras, sends each one's picture through its image effects, lays the
// overlays on top, then presents and times the result. Render calls DrawFrame, which reaches the
// back-end through RenderCamera and DrawCamera; cube faces enter at DrawCamera directly. The
// registries hold raw pointers, so the camera and overlay loops, which run other components' code,
// walk a copy and check each entry against the live list before using it. Window and back-end are
// replaced as a pair, and the part clock has to be attached again after each replacement.
template <typename T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <typename T>
void RemoveItem(std::vector<T*>& list, T* item) {
    // Keeps the order of the remaining items, which decides ties when cameras or overlays are
    // sorted; an item that is not in the list changes nothing.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

template <typename Hook>
void CallListeners(Camera& camera, Hook hook) {
    for (const auto& component : camera.gameObject()->components())
        if (auto* listener = dynamic_cast<CameraListener*>(component.get()); listener && component->enabled())
            hook(*listener);
}

} // namespace

// The null pair stands in until OpenWindow succeeds, so the other methods call through both
// pointers without a null check.
RenderSystem::RenderSystem()
    : window_(std::make_unique<NullWindow>()), backend_(std::make_unique<NullRenderBackend>()) {}

RenderSystem::~RenderSystem() {
    // The device goes before the window that holds its context.
    backend_.reset();
    window_.reset();
}

RenderSystem& RenderSystem::Instance() {
    return Runtime::Current().EnsureSubsystem<RenderSystem>();
}

bool RenderSystem::PixelsWanted() {
    if (!Runtime::Exists()) return true;
    // Looks the system up without creating one, unlike Instance; a runtime that has none yet
    // answers false.
    const auto* render = Runtime::Current().GetSubsystem<RenderSystem>();
    return render && render->drawsPixels();
}

bool RenderSystem::OpenWindow(const WindowSettings& settings) {
    // Both parts are built in locals first, so a failure of either returns with the present window
    // and back-end still in place.
    auto window = SdlWindow::Open(settings);
    if (!window) return false;
    auto backend = GlRenderBackend::Create();
    if (!backend) return false;
    // The old back-end goes while its window still exists; the next assignment destroys that
    // window.
    backend_.reset();
    window_ = std::move(window);
    backend_ = std::move(backend);
    AttachPartClock();
    return true;
}

void RenderSystem::CloseWindow() {
    WindowSettings keep;
    keep.width = window_->width();
    keep.height = window_->height();
    // Same order as in the destructor: this assignment destroys the real back-end before the next
    // one destroys its window.
    backend_ = std::make_unique<NullRenderBackend>();
    window_ = std::make_unique<NullWindow>(keep);
    AttachPartClock();
}

QualityProfile RenderSystem::CurrentQuality() {
    QualityProfile profile;
    // Level 0 turns both features off and any level above it turns both on; there are no steps
    // between.
    const bool high = QualitySettings::GetQualityLevel() > 0;
    profile.perPixelLighting = high;
    profile.shadows = high;
    return profile;
}

// --- frame hooks -----------------------------------------------------------------------------------------

void RenderSystem::BeginFrame() {
    window_->PumpEvents();
}

void RenderSystem::Render() {
    DrawFrame();
    // Taken after drawing and before Present, because ReadPixels gives the window's image since
    // the last present. The request is cleared even when the write fails, so it is not tried
    // again; screenshotWritten_ keeps the result.
    if (pendingScreenshot_) {
        screenshotWritten_ = SaveScreenshot(*pendingScreenshot_);
        pendingScreenshot_.reset();
    }
    window_->Present();
    // Waits before the time is taken, so that work left over from this frame is not charged to the
    // first part of a measured one.
    if (partClock_.measuringNext()) backend_->Finish();
    const auto now = std::chrono::steady_clock::now();
    // The first present has no earlier one to count from, so it is never measured, and neither is
    // a headless frame.
    const bool measured = lastPresent_ && partClock_.measuring() && backend_->drawsPixels();
    const bool unwaited = partClock_.Presented(now, measured, split_);
    if (lastPresent_) {
        const double frame = std::chrono::duration<double>(now - *lastPresent_).count();
        // Frames that waited for the device are left out, as the waiting would make them look
        // slower than normal play.
        if (unwaited) frameTimes_.Record(frame);
        if (measured) {
            split_.frameSeconds += frame;
            split_.drawCalls += lastStats_.drawCalls;
            split_.triangles += lastStats_.triangles;
            ++split_.frames;
        }
    }
    lastPresent_ = now;
}

void RenderSystem::EndFrame() {
    temporaries_.EndFrame();
}

void RenderSystem::DrawFrame() {
    // Counts headless frames too, although no camera draws in them.
    ++renderedFrame_;
    stats_.Reset();
    // A mark closes the time since the previous mark and books it to the named part, so this one
    // ends the update.
    MarkPart(FramePart::Update);
    backend_->BeginFrame(window_->width(), window_->height());
    if (backend_->drawsPixels()) {
        // A camera's listeners may add or remove cameras while the loop runs. One removed is only
        // compared as a pointer and then skipped; one added waits for the next frame.
        std::vector<Camera*> order = cameras_;
        std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) {
            // Texture cameras come first whatever their depth, so window cameras can show this
            // frame's textures: a texture camera of depth 5 draws before a window camera of depth
            // -1. Equal depths keep the order of registration.
            bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
            if (ta != tb) return ta;
            return a->depth < b->depth;
        });
        for (Camera* camera : order)
            if (std::find(cameras_.begin(), cameras_.end(), camera) != cameras_.end()) RenderCamera(*camera);
        DrawOverlays();
        backend_->EndFrame();
        MarkPart(FramePart::Overlay);
    }
    // stats() hands out this copy, so a reader in mid-frame sees the previous frame's full counts.
    // Cube faces drawn during the update add to stats_ too, but the Reset above wipes them before
    // they get here.
    lastStats_ = stats_;
}

void RenderSystem::MeasureFrameSplit(bool on) {
    partClock_.SetOn(on);
    AttachPartClock();
}

void RenderSystem::AttachPartClock() {
    // The back-end gets a null clock while measuring is off. It keeps only this pointer, so it
    // must be told again when the switch changes or the back-end is new.
    backend_->SetPartClock(partClock_.on() ? &partClock_ : nullptr);
}

void RenderSystem::MarkPart(FramePart part) {
    partClock_.Mark(part, *backend_);
}

void RenderSystem::DrawOverlays() {
    std::vector<OverlaySource*> order = overlays_;
    std::stable_sort(order.begin(), order.end(), [](const OverlaySource* a, const OverlaySource* b) {
        return a->overlayOrder() < b->overlayOrder();
    });
    for (OverlaySource* overlay : order) {
        // An overlay removed by an earlier one's drawing is skipped.
        if (std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end()) continue;
        // One scratch list serves every overlay; without the clear, the previous overlay's items
        // would be drawn again.
        overlayScratch_.Clear();
        overlayScratch_.width = window_->width();
        overlayScratch_.height = window_->height();
        overlay->BuildOverlay(overlayScratch_);
        backend_->DrawOverlay(overlayScratch_, stats_);
    }
}

void RenderSystem::RenderCamera(Camera& camera) {
    if (!backend_->drawsPixels()) return;
    // Listeners run before the draw list is built, so what they change on the camera still counts
    // in this picture.
    CallListeners(camera, [&](CameraListener& listener) { listener.OnPreRender(camera); });
    DrawCamera(camera, camera.targetTexture.get(), -1);
    CallListeners(camera, [&](CameraListener& listener) { listener.OnPostRender(camera); });
}

// Drawn from the game's updates: the face is timed as the reflections' part, not as the update's.
void RenderSystem::RenderCameraToCubeFace(Camera& camera, RenderTexture& cubemap, int face) {
    if (!backend_->drawsPixels()) return;
    // Books the time so far to the update, so that the closing mark covers the cube face alone.
    MarkPart(FramePart::Update);
    // Keeps DrawCamera and Blit from setting their culling and blit marks, while the null clock
    // does the same for the back-end's own; otherwise the face's time would be split among the
    // window's parts.
    reflecting_ = true;
    backend_->SetPartClock(nullptr);
    DrawCamera(camera, &cubemap, face);
    AttachPartClock();
    reflecting_ = false;
    MarkPart(FramePart::Reflections);
}

void RenderSystem::DrawCamera(Camera& camera, RenderTexture* target, int cubeFace) {
    // Faces are square, so a cube face takes the target's width as its height too: a 256 × 128
    // cube map is drawn at 256 × 256.
    DrawTarget where;
    where.texture = target;
    where.cubeFace = cubeFace;
    where.width = target ? target->width() : window_->width();
    where.height = target ? (cubeFace >= 0 ? target->width() : target->height()) : window_->height();
    DrawListBuilder builder(renderers_, lights_);
    builder.Build(camera, where, CurrentQuality(), renderedFrame_, scratch_, stats_);
    ++stats_.cameras;
    if (!reflecting_) MarkPart(FramePart::Culling);
    if (scratch_.imageEffects.empty())
        backend_->Draw(scratch_, stats_);
    else
        DrawWithEffects(scratch_);
}

void RenderSystem::DrawWithEffects(CameraDraw& draw) {
    // `draw` is the shared scratch_ and is about to be pointed at a temporary texture, so the
    // camera's own viewport, target and effects are copied out first.
    const Rect viewport = draw.viewport;
    RenderTexture* finalTarget = draw.target;
    // A temporary needs at least one pixel: a viewport 0.3 wide rounds to 0 and is raised to 1.
    const int width = Mathf::Max(1, Mathf::RoundToInt(viewport.width));
    const int height = Mathf::Max(1, Mathf::RoundToInt(viewport.height));
    std::vector<ImageEffect*> effects = draw.imageEffects;
    auto source = temporaries_.Get(width, height, 24);
    draw.target = source.get();
    draw.targetWidth = width;
    draw.targetHeight = height;
    // The temporary is just as big as the viewport, so the scene starts at its corner: a viewport
    // of 640 × 720 at x 640 is drawn at x 0 and moved back by the last effect's blit.
    draw.viewport = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    backend_->Draw(draw, stats_);
    // Each effect reads the one before: with three, scene to A, A to B, B to the camera's target.
    // `next` is taken before `source` is released, so the pool cannot hand an effect the texture
    // it is reading.
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const bool last = i + 1 == effects.size();
        std::shared_ptr<RenderTexture> next = last ? nullptr : temporaries_.Get(width, height, 0);
        if (last) {
            // Tells Blit that a copy into the camera's target belongs in the camera's viewport;
            // without it, a split-screen camera's last effect would cover the whole window.
            effectBlitActive_ = true;
            effectTarget_ = finalTarget;
            effectViewport_ = viewport;
        }
        effects[i]->OnRenderImage(*source, last ? finalTarget : next.get());
        effectBlitActive_ = false;
        MarkPart(FramePart::Post);
        temporaries_.Release(source);
        source = next;
    }
}

void RenderSystem::Blit(RenderTexture& source, RenderTexture* destination, const Material* material) {
    if (!backend_->drawsPixels()) return;
    Rect viewport;
    // The target is compared as well, so blits the last effect makes into its own buffers still
    // fill those.
    if (effectBlitActive_ && destination == effectTarget_) {
        viewport = effectViewport_;
    } else if (destination) {
        viewport =
            Rect(0, 0, static_cast<float>(destination->width()), static_cast<float>(destination->height()));
    } else {
        viewport = Rect(0, 0, static_cast<float>(window_->width()), static_cast<float>(window_->height()));
    }
    backend_->Blit(source, destination, viewport, material);
    // Blits of a camera's last effect go unmarked, and their time falls to the Post mark in
    // DrawWithEffects.
    if (!effectBlitActive_ && !reflecting_) MarkPart(FramePart::Blit);
}

void RenderSystem::BlitToWindow(RenderTexture& source, const Rect& viewport, const Material* material) {
    if (!backend_->drawsPixels()) return;
    backend_->Blit(source, nullptr, viewport, material);
    MarkPart(FramePart::Blit);
}

std::shared_ptr<Texture2D> RenderSystem::ReadPixels(RenderTexture* source) {
    return backend_->ReadPixels(source);
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) {
    auto image = ReadPixels(nullptr);
    if (!image) {
        Log::Error("Screenshot '" + file.string() + "' not written: nothing is drawn headless");
        return false;
    }
    if (!ImageCodec::WritePng(file, image->width(), image->height(), image->rawData())) {
        Log::Error("Screenshot '" + file.string() + "' could not be written");
        return false;
    }
    return true;
}

// --- registries ------------------------------------------------------------------------------------------

void RenderSystem::AddCamera(Camera* camera) {
    AddOnce(cameras_, camera);
}
void RenderSystem::RemoveCamera(Camera* camera) {
    RemoveItem(cameras_, camera);
}
void RenderSystem::AddRenderer(Renderer* renderer) {
    AddOnce(renderers_, renderer);
}
void RenderSystem::RemoveRenderer(Renderer* renderer) {
    RemoveItem(renderers_, renderer);
}
void RenderSystem::AddLight(Light* light) {
    AddOnce(lights_, light);
}
void RenderSystem::RemoveLight(Light* light) {
    RemoveItem(lights_, light);
}
void RenderSystem::AddOverlay(OverlaySource* overlay) {
    AddOnce(overlays_, overlay);
}
void RenderSystem::RemoveOverlay(OverlaySource* overlay) {
    RemoveItem(overlays_, overlay);
}

void Graphics::Blit(RenderTexture& source, RenderTexture* destination, Material* material) {
    RenderSystem::Instance().Blit(source, destination, material);
}

void Graphics::Blit(RenderTexture& source, const Rect& windowPixels, Material* material) {
    RenderSystem::Instance().BlitToWindow(source, windowPixels, material);
}

std::string Graphics::deviceVersion() {
    return RenderSystem::Instance().deviceVersion();
}

} // namespace engine
