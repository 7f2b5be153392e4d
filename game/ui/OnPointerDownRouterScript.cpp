// Button presses routed on pointer down.
#include "game/ui/OnPointerDownRouterScript.h"

#include "engine/ui/UIButtonMessage.h"
#include "game/core/Debug.h"
#include "game/core/Scripts.h"
#include "game/ui/InterfaceScript.h"

namespace game {

// Sends a button press on to the interface as the pointer goes down, passing this object as the
// button. Awake must have cleared the click messages beneath it, or the same press would be
// handled again on release.
OnPointerDownRouterScript::OnPointerDownRouterScript() {
    OnMessage("OnPress", [this](const std::any& anArgument) {
        // The pointer form of any_cast gives null for an argument of another type, so only a bool
        // holding true gets past; the false of a release is ignored.
        if (const bool* down = std::any_cast<bool>(&anArgument); down && *down) OnPointerDown();
    });
}

void OnPointerDownRouterScript::Awake() {
    SkipFrameHooks();
    for (engine::UIButtonMessage* message :
         gameObject()->GetComponentsInChildren<engine::UIButtonMessage>(true))
        if (message->trigger == engine::UIButtonMessage::Trigger::OnClick) message->functionName.clear();
}

void OnPointerDownRouterScript::OnPointerDown() {
    Debug::LogWarning("REROUTING THROUGH OnPointerDown");
    if (InterfaceScript* interface = Scripts::interfaceScript.get()) interface->OnButton(gameObject());
}

} // namespace game
