// Scrolls its texture's coordinates at a steady speed (moving backgrounds).
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class UITexture;
}

namespace game {

class Scroll : public engine::Component {
public:
    // Texture coordinates per second.
    float scrollSpeedX = 0.0f;
    float scrollSpeedY = 0.0f;
    engine::Ref<engine::UITexture> texture;

    void Awake() override;
    void Update() override;
};

} // namespace game
