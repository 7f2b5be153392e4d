// Dynamic resolution of a race camera: the camera draws into an off-screen image smaller than the screen,
// stretched onto the screen afterwards. The image shrinks in 10 % steps while the frame rate is at or
// below the target and grows back once it is 5 frames per second above it.
#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/CameraHooks.h"
#include "engine/scene/Component.h"

#include <array>
#include <memory>

namespace engine {
class Camera;
class RenderTexture;
} // namespace engine

namespace game {

class CameraRescaleScript : public engine::Component, public engine::CameraListener {
public:
    enum class Modes { DownSample = 0, Rescale = 1 };
    enum class DownSamples { Full = 0, Half = 1, Quarter = 2, Eighth = 3 };
    enum class ResizeMode { None = 0, Down = 1, Up = 2 };

    Modes mode = Modes::Rescale;
    // Size of the off-screen image, pixels.
    int width = 0;
    int height = 0;
    DownSamples downSample = DownSamples::Half;
    std::array<float, 4> downSampleMultipliers{1.0f, 0.5f, 0.25f, 0.125f};
    float rescaleStep = 0.1f;
    int rescaleIterations = 0;
    // At most this many steps: at least half the screen size.
    int maxRescaleIterations = 5;
    int targetFrameRate = 45;
    // Seconds until the next decision.
    float dynamicRescaleDelay = 1.0f;
    float sourceDynamicRescaleDelay = 1.0f;
    // Forces the application's frame rate to forcedFrameRate.
    bool debug = false;
    int forcedFrameRate = 60;
    std::shared_ptr<engine::RenderTexture> _rt;
    engine::Vector2 size;
    // The screen's size when the camera was made; later window resizes do not change it.
    engine::Vector2 sourceSize;
    engine::Ref<engine::Camera> _camera;

    void Awake() override;

    // Once a rendered frame: whether the measured frame rate asks for a smaller or larger image.
    ResizeMode ShouldResize();
    // Applies a decision to the size.
    void GetSize(ResizeMode aResizeMode);

    void OnPreRender(engine::Camera& aCamera) override;
    void OnPostRender(engine::Camera& aCamera) override;

private:
    // The camera's own rectangle while it draws off-screen: the image holds just its view.
    engine::Rect pScreenRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace game
