// Developer scene switch.
#include "game/ui/DebugOverride.h"

#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "game/ui/InterfaceScript.h"
#include "game/ui/ScreenFade.h"

namespace game {

namespace {

// References left empty in the scene are skipped, so a test scene needs to fill in only the
// objects it has.
void Show(engine::GameObject* anObject, bool aShown) {
    if (anObject) anObject->SetActive(aShown);
}

// This only switches a child on. A missing parent or child is passed over.
void ShowChild(engine::GameObject* aParent, const char* aName) {
    if (!aParent) return;
    if (engine::Transform* child = aParent->transform()->Find(aName)) child->gameObject()->SetActive(true);
}

void EnableInterfaceScript(engine::GameObject* anInterface, bool anEnabled) {
    if (!anInterface) return;
    if (auto* script = anInterface->GetComponent<InterfaceScript>()) script->setEnabled(anEnabled);
}

} // namespace

void DebugOverride::Start() {
    if (startUp == "Menu")
        StartOnMenu();
    else if (startUp == "Interface")
        StartOnInterface();
}

void DebugOverride::Update() {
    // The fade starts when the key is released, so holding it down does not start one after
    // another.
    if (engine::Input::GetKeyUp(engine::KeyCode::F)) ScreenFade::Fade("FromWhite");
}

void DebugOverride::StartOnMenu() {
    Show(myInterface.get(), false);
    // The script is enabled although its object is hidden, so it is ready when the race display is
    // shown later.
    EnableInterfaceScript(myInterface.get(), true);
    Show(myMenu.get(), true);
    ShowChild(myMenu.get(), "Camera");
    ShowChild(myMenu.get(), "Localization");
}

void DebugOverride::StartOnInterface() {
    Show(myMenu.get(), false);
    Show(myInterface.get(), false);
    // Here the script is switched off, and the camera, anchor and panel are shown directly
    // instead.
    EnableInterfaceScript(myInterface.get(), false);
    Show(myCamera.get(), true);
    Show(myAnchor.get(), true);
    Show(myInterfacePanel.get(), true);
    ShowChild(myInterface.get(), "Localization");
    // Without a panel, parent keeps its earlier value.
    if (myInterfacePanel) parent = myInterfacePanel->transform();
}

} // namespace game
