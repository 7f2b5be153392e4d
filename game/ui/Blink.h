// Blinks its widget: on for onTime, off for offTime, a number of times (forever when 0 or less).
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class UIWidget;
class UILabel;
class UISprite;
} // namespace engine

namespace game {

class Blink : public engine::Component {
public:
    float onTime = 0.5f;
    float offTime = 0.75f;
    int times = -1;
    bool deactivateWhenDone = false;
    engine::Ref<engine::UIWidget> widget;
    engine::Ref<engine::UILabel> label;
    engine::Ref<engine::UISprite> sprite;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence BlinkSequence();
    void Show(bool aVisible);

    std::uint64_t pSequence = 0;
};

} // namespace game
