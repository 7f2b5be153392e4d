// Forwards a button event to a named method: on its trigger it sends the message `functionName` to the
// target object (with this button's GameObject* as the argument) through GameObject::SendMessage.
// Disabled, it sends nothing.
#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace engine {

class UIButtonMessage final : public Component {
public:
    enum class Trigger { OnClick, OnMouseOver, OnMouseOut, OnPress, OnRelease, OnDoubleClick };

    Ref<GameObject> target; // null: this object
    std::string functionName;
    Trigger trigger = Trigger::OnClick;
    // Also send to the target's descendants.
    bool includeChildren = false;

    void Awake() override;

private:
    void Send(Trigger happened);
};

} // namespace engine
