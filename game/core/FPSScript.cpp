// Frame-rate readout.
#include "game/core/FPSScript.h"

#include "engine/scene/Time.h"
#include "engine/ui/UILabel.h"

#include <cstdio>

namespace game {

void FPSScript::Update() {
    Count();
    Show();
}

void FPSScript::Count() {
    if (pTimeCounter < refreshTime) {
        // Real frame time: a paused race still shows how fast it draws.
        pTimeCounter += engine::Time::unscaledDeltaTime();
        ++pFrameCounter;
        return;
    }
    pLastFramerate = static_cast<float>(pFrameCounter) / pTimeCounter;
    pFrameCounter = 0;
    pTimeCounter = 0.0f;
}

void FPSScript::Show() const {
    auto* label = GetComponent<engine::UILabel>();
    if (!label) return;
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(pLastFramerate));
    if (label->text != text) label->text = text;
}

} // namespace game
