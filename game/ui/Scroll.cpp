// Texture scrolling with wrap-around at ±1.
#include "game/ui/Scroll.h"

#include "engine/scene/Time.h"
#include "engine/ui/UITexture.h"

#include <cmath>

namespace game {

namespace {
// Each frame moves the texture's offset by speed times frame time; an axis that reaches 1 or -1
// restarts at 0 and drops any overshoot, so 0.99 + 0.02 gives 0.
float Wrapped(float aCoordinate) {
    return std::fabs(aCoordinate) >= 1.0f ? 0.0f : aCoordinate;
}
} // namespace

void Scroll::Awake() {
    texture = GetComponent<engine::UITexture>();
}

void Scroll::Update() {
    if (!texture) return;
    engine::Rect& uv = texture->uvRect;
    const float dt = engine::Time::deltaTime();
    uv.x = Wrapped(uv.x + scrollSpeedX * dt);
    uv.y = Wrapped(uv.y + scrollSpeedY * dt);
}

} // namespace game
