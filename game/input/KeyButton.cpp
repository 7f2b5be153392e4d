// Key presses as button presses: Escape, Backspace, Return, the set key (on release), the named button.
#include "game/input/KeyButton.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButtonMessage.h"
#include "game/core/Debug.h"

namespace game {

// Sends the interface root one click message for each key test that passes this frame. The tests
// are separate, not a chain, so with escapeKey set an Escape that also triggers "Cancel" sends
// two.
void KeyButton::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (escapeKey && Input::GetKeyDown(KeyCode::Escape)) SendButtonPress();
    if (backspaceKey && Input::GetKeyDown(KeyCode::Backspace)) SendButtonPress();
    if (returnKey && Input::GetKeyDown(KeyCode::Return)) SendButtonPress();
    if (stringKey && Input::GetKeyUp(key)) SendButtonPress();
    if (useInputAxis && Input::GetButtonDown(inputAxis)) SendButtonPress();
}

void KeyButton::SendButtonPress() {
    // Affects the log only; the press is sent either way.
    if (GetComponent<engine::UIButtonMessage>()) Debug::Log("Keybutton: " + gameObject()->name());
    // Looked up by name at each press; without an interface root the press is dropped.
    if (engine::GameObject* interface = engine::GameObject::Find(kInterfaceObject))
        interface->SendMessage(kButtonMessage, gameObject());
}

} // namespace game
