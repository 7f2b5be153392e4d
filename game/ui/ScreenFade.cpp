// The screen fades: the named presets and the fade object they start.
#include "game/ui/ScreenFade.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"
#include "game/core/Debug.h"
#include "game/core/Destroy.h"
#include "game/ui/HoldFade.h"

#include <array>
#include <string_view>

namespace game::ScreenFade {

namespace {

using Method = engine::UITweener::Method;

// Builds a full-screen colour fade from a named preset. Fade loads the layout, puts it under the
// fade panel if there is one, copies the preset into a colour tween and starts it. When the tween
// ends, its message goes to the preset's receiver, which is how a caller gets a track loaded or a
// menu opened once the screen is covered. Some presets also add a hold.
constexpr engine::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
// The clear colours keep the red, green and blue of their opaque partners, so a fade changes alpha
// alone. Fading from clear black to white would pass through grey.
constexpr engine::Color kClearBlack{0.0f, 0.0f, 0.0f, 0.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kClearWhite{1.0f, 1.0f, 1.0f, 0.0f};

// The views point at string literals, which last as long as the program; Fade makes std::string
// copies when it hands them to components.
struct FadePreset {
    std::string_view name;
    Method method;
    float duration; // seconds
    engine::Color from;
    engine::Color to;
    std::string_view receiver; // "Interface", "Loader" or "self"
    std::string_view message;
    std::string_view holdType; // "In", "Out" or empty for no hold
    float holdTime;
};

// The size must match the number of entries. One too many does not compile; one too few leaves a
// blank preset at the end, and an empty name would then match it instead of kUnknownFade.
constexpr std::array<FadePreset, 19> kFadePresets{{
    {"FromZeroToBlackLoadTrack", Method::EaseIn, 0.5f, kClearBlack, kBlack, "Interface", "LoadTrack", "Out",
     1.0f},
    {"FromZeroToBlackStartGame", Method::EaseIn, 0.5f, kClearBlack, kBlack, "Interface", "StartGame", "Out",
     1.0f},
    {"FromZeroToBlackStartMission", Method::EaseIn, 0.5f, kClearBlack, kBlack, "Interface", "StartMission",
     "Out", 1.0f},
    {"FromZeroToBlackStartGenerator", Method::EaseIn, 0.5f, kClearBlack, kBlack, "Interface",
     "StartGenerator", "Out", 1.0f},
    {"FromZeroToBlackRetryGame", Method::EaseIn, 0.3f, kClearBlack, kBlack, "Interface", "RetryGame", "Out",
     1.0f},
    {"FromZeroToBlackQuitGame", Method::EaseIn, 0.3f, kClearBlack, kBlack, "Interface", "QuitGame", "Out",
     1.0f},
    {"FromZeroToBlackNextLevel", Method::EaseIn, 0.3f, kClearBlack, kBlack, "Interface", "NextLevel", "Out",
     1.0f},
    {"FromZeroToWhiteRetry", Method::EaseIn, 0.3f, kClearWhite, kWhite, "Interface", "RetryGame", "", 0.0f},
    {"FromZeroToMenu", Method::EaseIn, 0.3f, kClearWhite, kWhite, "Interface", "BackToMenu", "", 0.0f},
    {"FromZeroToWhiteNext", Method::EaseIn, 0.6f, kClearWhite, kWhite, "Interface", "NextChallenge", "Out",
     0.3f},
    {"FromZeroToWhiteLoader", Method::EaseIn, 0.5f, kClearWhite, kWhite, "Loader", "LoaderToMenu", "", 0.0f},
    {"FromZeroToWhite", Method::EaseIn, 0.3f, kClearWhite, kWhite, "self", "DestroyMe", "", 0.0f},
    {"FromWhiteToZero", Method::EaseIn, 0.3f, kWhite, kClearWhite, "self", "DestroyMe", "", 0.0f},
    {"FromWhiteToZeroUnpause", Method::EaseIn, 0.1f, kWhite, kClearWhite, "self", "DestroyMe", "", 0.0f},
    {"FromWhiteToZeroInterface", Method::EaseIn, 0.7f, kWhite, kClearWhite, "self", "DestroyMe", "In", 1.0f},
    {"FromBlackToZero", Method::EaseIn, 0.3f, kBlack, kClearBlack, "self", "DestroyMe", "", 0.0f},
    {"FromBlackToMenu", Method::EaseIn, 1.5f, kBlack, kClearBlack, "self", "DestroyMe", "In", 1.0f},
    {"FromBlackToZeroIntoGame", Method::EaseIn, 2.0f, kBlack, kClearBlack, "Interface", "DestroyMe", "In",
     2.0f},
    {"UnpausingFade", Method::EaseOut, 0.1f, kClearWhite, kWhite, "Interface", "UnpauseFade", "", 0.0f},
}};

// Any other name: an instant black-to-clear fade that removes itself.
constexpr FadePreset kUnknownFade{"",     Method::EaseOut, 0.0f, kBlack, kClearBlack,
                                  "self", "DestroyMe",     "",   0.0f};

// Names must match exactly, case included. The result refers to a constant with static lifetime,
// so callers may keep it, and an unknown name still yields a usable preset.
const FadePreset& FindFadePreset(std::string_view aPreset) {
    for (const FadePreset& preset : kFadePresets)
        if (preset.name == aPreset) return preset;
    return kUnknownFade;
}

// Fades all carry the same object name, so "self" is resolved through the pointer; a search by
// name could find another fade that is still running.
engine::GameObject* FadeReceiver(std::string_view aReceiver, engine::GameObject* aFade) {
    if (aReceiver == "self") return aFade;
    return engine::GameObject::Find(aReceiver);
}

} // namespace

// Returns the new fade, or null when its layout does not load; in that case no tween starts and
// the preset's message is not sent. A missing panel is only logged: the fade is then loaded
// without a parent and keeps its own layer.
engine::GameObject* Fade(const std::string& aPreset) {
    Debug::Log("Fade received: " + aPreset);
    engine::GameObject* panel = engine::GameObject::Find("FadePanel");
    if (!panel) Debug::Log("Fade: Cannot parent fade!");
    engine::GameObject* fade = engine::UILayout::Load("Fade", panel ? panel->transform() : nullptr);
    if (!fade) return nullptr;
    fade->setName("Fade(Clone)");
    fade->transform()->setLocalPosition({0.0f, 0.0f, -250.0f});
    if (auto* widget = fade->GetComponent<engine::UIWidget>()) widget->depth = 0;
    if (panel) fade->setLayer(panel->layer());
    if (!fade->GetComponent<Destroy>()) fade->AddComponent<Destroy>();

    const FadePreset& preset = FindFadePreset(aPreset);
    auto* tween = fade->GetComponent<engine::TweenColor>();
    // A tween from the layout is reused, and the assignments below overwrite its style, method,
    // timing, colours and receiver.
    if (!tween) tween = fade->AddComponent<engine::TweenColor>();
    tween->style = engine::UITweener::Style::Once;
    tween->method = preset.method;
    tween->duration = preset.duration;
    tween->from = preset.from;
    tween->to = preset.to;
    tween->eventReceiver = FadeReceiver(preset.receiver, fade);
    tween->callWhenFinished = std::string(preset.message);
    // Started only after the fields are set, so it runs with the preset's values.
    tween->Play();
    // In the table "Out" goes with fades that end opaque and "In" with fades that end clear. An
    // empty type adds no HoldFade, and the hold time is then unused.
    if (!preset.holdType.empty()) {
        auto* hold = fade->AddComponent<HoldFade>();
        hold->type = std::string(preset.holdType);
        hold->time = preset.holdTime;
    }
    return fade;
}

} // namespace game::ScreenFade
