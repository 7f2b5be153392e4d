// The button-scale effect: the target grows a little while hovered or selected and while pressed,
// easing there over `duration` real seconds, and returns to its own scale afterwards.
//
// Listens for "OnHover" (bool), "OnPress" (bool) and "OnSelect" (bool).
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform;

class UIButtonScale final : public Component {
public:
    Ref<Transform> tweenTarget; // null: this object's transform
    Vector3 hover{1.1f, 1.1f, 1.1f};
    Vector3 pressed{1.05f, 1.05f, 1.05f};
    float duration = 0.2f;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void ScaleTo(Vector3 factor);
    Transform* target() const;
    bool Highlighted() const;

    Vector3 baseScale_{1.0f, 1.0f, 1.0f};
    bool started_ = false;
    bool hovered_ = false;
    bool selected_ = false;
};

} // namespace engine
