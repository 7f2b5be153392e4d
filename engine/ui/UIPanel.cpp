// Panel lookup and nested alpha.
#include "engine/ui/UIPanel.h"

#include "engine/scene/Transform.h"

namespace engine {

// Resolves panels by walking up the hierarchy; finalAlpha starts from the panel's own alpha, so
// 0.5 inside a panel of 0.5 gives 0.25.
UIPanel* UIPanel::Find(const GameObject* anObject) {
    return anObject ? anObject->GetComponentInParent<UIPanel>() : nullptr;
}

float UIPanel::finalAlpha() const {
    float result = alpha;
    for (Transform* up = transform()->parent(); up; up = up->parent())
        if (auto* outer = up->gameObject()->GetComponent<UIPanel>()) result *= outer->alpha;
    return result;
}

} // namespace engine
