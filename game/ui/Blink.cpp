// The blink sequence.
#include "game/ui/Blink.h"

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace game {

void Blink::Awake() {
    label = GetComponent<engine::UILabel>();
    sprite = GetComponent<engine::UISprite>();
    // A plain widget blinks by its alpha; labels and sprites by being drawn or not.
    if (!label && !sprite) widget = GetComponent<engine::UIWidget>();
}

void Blink::OnEnable() {
    pSequence = StartSequence(BlinkSequence());
}

void Blink::OnDisable() {
    if (pSequence) StopSequence(pSequence);
    pSequence = 0;
}

engine::Sequence Blink::BlinkSequence() {
    if (times <= 0) times = 999999;
    for (int i = 0; i < times; ++i) {
        co_await engine::WaitForSeconds(onTime);
        Show(false);
        co_await engine::WaitForSeconds(offTime);
        Show(true);
    }
}

void Blink::Show(bool aVisible) {
    if (widget) widget->setAlpha(aVisible ? 1.0f : 0.0f);
    if (label) label->setEnabled(aVisible);
    if (sprite) sprite->setEnabled(aVisible);
}

} // namespace game
