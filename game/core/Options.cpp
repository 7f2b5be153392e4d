// Quality level, camera effects and full screen.
#include "game/core/Options.h"

#include "engine/platform/QualitySettings.h"
#include "engine/render/Camera.h"
#include "engine/render/MobileBloom.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/Screen.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/GameData.h"

#include <algorithm>
#include <stdexcept>

namespace game {

namespace {

// Preset values of the anti-aliasing filter: the stack's default, and its fastest.
constexpr int kDefaultAntialiasing = 2;
constexpr int kFastestAntialiasing = 0;

// Adjusts only the effect components the camera has; a missing one is skipped.
void ApplyCameraEffects(engine::Camera& camera, bool high) {
    if (auto* post = camera.GetComponent<engine::PostProcessing>()) {
        if (GameData::isMobile) {
            // Mobile switches the whole component. Elsewhere it stays on at low detail, with the
            // fastest filter and without ambient occlusion and bloom.
            post->setEnabled(high);
        } else {
            post->antialiasing.qualityPreset = high ? kDefaultAntialiasing : kFastestAntialiasing;
            post->ambientOcclusion.enabled = high;
        }
        post->bloom.enabled = high;
    }
    if (auto* bloom = camera.GetComponent<engine::MobileBloom>()) bloom->setEnabled(high);
}

} // namespace

void Options::SetVisuals() {
    std::string name = Data::highDetails ? "Fantastic" : "Fastest";
    Debug::Log("Details: " + name);
    const auto& names = engine::QualitySettings::names();
    auto found = std::find(names.begin(), names.end(), name);
    // Thrown before the quality level or a camera has been changed.
    if (found == names.end()) throw std::runtime_error("Unknown quality setting!");
    // The level is the name's position in the engine's list, so reordering that list does no harm.
    engine::QualitySettings::SetQualityLevel(static_cast<int>(found - names.begin()), true);
    for (engine::Camera* camera : engine::Camera::allCameras())
        if (camera->isActiveAndEnabled()) ApplyCameraEffects(*camera, Data::highDetails);
}

void Options::ToggleFullScreen() {
    // Leaving only clears the flag, while entering also applies the size stored in Data.
    if (engine::Screen::fullScreen())
        engine::Screen::setFullScreen(false);
    else
        engine::Screen::SetResolution(Data::fullScreenWidth, Data::fullScreenHeight, true);
}

} // namespace game
