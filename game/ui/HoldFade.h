// The hold phase of a screen fade, added to the fade object for the presets that have one. "In" holds
// the fade's from colour for `time` seconds before the fade runs; "Out" runs the fade, then holds its to
// colour for `time` seconds and only then sends the fade's completion message, and the fade object goes
// 0.1 s after that.
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class TweenColor;
}

namespace game {

class HoldFade : public engine::Component {
public:
    std::string type = "In";
    float time = 1.0f; // seconds

    engine::Ref<engine::TweenColor> fadeTween;
    engine::Color fadeTweenFromColor;
    engine::Color fadeTweenToColor;
    std::string fadeTweenCall;
    engine::Ref<engine::GameObject> fadeTweenTarget;
    engine::Ref<engine::TweenColor> holdTween;

    HoldFade();

    void Start() override;
    // "In": the hold is over, the fade runs.
    void HoldDone();
    // "Out": the fade is over, the hold runs.
    void FadeDone();
};

} // namespace game
