// Off-screen drawing of a race camera at a size that follows the frame rate.
#include "game/camera/CameraRescaleScript.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/scene/Time.h"
#include "game/core/FPSCounter.h"
#include "game/core/GameData.h"

#include <algorithm>

namespace game {

namespace {
// Frames per second above the target before the image grows again.
constexpr int kGrowMargin = 5;
} // namespace

void CameraRescaleScript::Awake() {
    sourceSize = engine::Vector2(static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height()));
    size = sourceSize;
    sourceDynamicRescaleDelay = dynamicRescaleDelay;
    if (!GameData::isMobile) {
        targetFrameRate = 30;
        dynamicRescaleDelay = 3.0f;
    }
    GetSize(ResizeMode::None);
    _camera = GetComponent<engine::Camera>();
    SkipFrameHooks();
}

CameraRescaleScript::ResizeMode CameraRescaleScript::ShouldResize() {
    if (dynamicRescaleDelay > 0.0f) {
        dynamicRescaleDelay =
            engine::Mathf::Max(0.0f, dynamicRescaleDelay - engine::Time::unscaledDeltaTime());
        return ResizeMode::None;
    }
    const int fps = FPSCounter::now;
    if (fps <= targetFrameRate) {
        dynamicRescaleDelay = sourceDynamicRescaleDelay;
        return ResizeMode::Down;
    }
    if (fps >= targetFrameRate + kGrowMargin) {
        dynamicRescaleDelay = sourceDynamicRescaleDelay;
        return ResizeMode::Up;
    }
    return ResizeMode::None;
}

void CameraRescaleScript::GetSize(ResizeMode aResizeMode) {
    if (mode == Modes::DownSample) {
        const float multiplier = downSampleMultipliers[static_cast<std::size_t>(downSample)];
        width = static_cast<int>(sourceSize.x * multiplier);
        height = static_cast<int>(sourceSize.y * multiplier);
    } else {
        if (aResizeMode == ResizeMode::Down)
            rescaleIterations = std::min(maxRescaleIterations, rescaleIterations + 1);
        else if (aResizeMode == ResizeMode::Up)
            rescaleIterations = std::max(0, rescaleIterations - 1);
        const float k = 1.0f - rescaleStep * static_cast<float>(rescaleIterations);
        width = static_cast<int>(sourceSize.x * k + 0.5f);
        height = static_cast<int>(sourceSize.y * k + 0.5f);
    }
    size = engine::Vector2(static_cast<float>(width), static_cast<float>(height));
}

// The camera draws its own rectangle of the screen: on a split screen the image is that part of the
// scaled screen, drawn whole, and goes back onto the same rectangle so the other player's view stays.
// An image as large as the rectangle it covers would be copied pixel for pixel: the camera then draws
// straight onto the screen, which looks the same and saves the copy.
void CameraRescaleScript::OnPreRender(engine::Camera& aCamera) {
    if (debug) engine::Application::SetTargetFrameRate(forcedFrameRate);
    GetSize(ShouldResize());
    pScreenRect = aCamera.rect();
    // The share of the screen the camera's rectangle covers once clipped to it.
    const engine::Rect screen = aCamera.pixelRect();
    const float shareX =
        engine::Screen::width() > 0 ? screen.width / static_cast<float>(engine::Screen::width()) : 1.0f;
    const float shareY =
        engine::Screen::height() > 0 ? screen.height / static_cast<float>(engine::Screen::height()) : 1.0f;
    const int imageWidth =
        engine::Mathf::Max(1, engine::Mathf::RoundToInt(static_cast<float>(width) * shareX));
    const int imageHeight =
        engine::Mathf::Max(1, engine::Mathf::RoundToInt(static_cast<float>(height) * shareY));
    if (imageWidth == engine::Mathf::RoundToInt(screen.width) &&
        imageHeight == engine::Mathf::RoundToInt(screen.height))
        return;
    _rt = engine::RenderTexture::GetTemporary(imageWidth, imageHeight, 24);
    aCamera.targetTexture = _rt;
    aCamera.setRect(engine::Rect(0.0f, 0.0f, 1.0f, 1.0f));
}

void CameraRescaleScript::OnPostRender(engine::Camera& aCamera) {
    if (!_rt) return;
    aCamera.targetTexture = nullptr;
    aCamera.setRect(pScreenRect);
    engine::Graphics::Blit(*_rt, aCamera.pixelRect());
    engine::RenderTexture::ReleaseTemporary(_rt);
    _rt = nullptr;
}

} // namespace game
