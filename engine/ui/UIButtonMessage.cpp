// Button events forwarded to a named method of a target object.
#include "engine/ui/UIButtonMessage.h"

namespace engine {

void UIButtonMessage::Awake() {
    SkipFrameHooks();
    OnMessage("OnClick", [this] { Send(Trigger::OnClick); });
    OnMessage("OnDoubleClick", [this] { Send(Trigger::OnDoubleClick); });
    OnMessage("OnHover", [this](const std::any& argument) {
        // An argument that is not a bool counts as false, and so as leaving.
        const bool* over = std::any_cast<bool>(&argument);
        Send(over && *over ? Trigger::OnMouseOver : Trigger::OnMouseOut);
    });
    OnMessage("OnPress", [this](const std::any& argument) {
        const bool* down = std::any_cast<bool>(&argument);
        Send(down && *down ? Trigger::OnPress : Trigger::OnRelease);
    });
}

// Every event arrives here and only the one equal to `trigger` goes on, so reacting to both press
// and release takes two of these components.
void UIButtonMessage::Send(Trigger happened) {
    if (happened != trigger || functionName.empty() || !isActiveAndEnabled()) return;
    GameObject* receiver = target ? target.get() : gameObject();
    // The sender stays this button's object even when the receiver is another one.
    const std::any sender = gameObject();
    if (includeChildren)
        receiver->BroadcastMessage(functionName, sender);
    else
        receiver->SendMessage(functionName, sender);
}

} // namespace engine
