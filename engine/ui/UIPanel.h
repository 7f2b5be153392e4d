// A panel groups the widgets below it: its alpha multiplies theirs and its depth orders the whole group
// against other panels (widget depth only orders widgets inside one panel). Widgets without a panel above
// them belong to the root's group, depth 0.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class UIPanel final : public Component {
public:
    float alpha = 1.0f; // 0..1
    int depth = 0;

    // The nearest panel on or above the object, or null.
    static UIPanel* Find(const GameObject* anObject);
    // This panel's alpha times every panel's above it.
    float finalAlpha() const;

    void Awake() override { SkipFrameHooks(); }
};

} // namespace engine
