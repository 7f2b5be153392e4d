// Widget access through the interface toolkit, skipping whatever is missing.
#include "game/ui/Widgets.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UIButtonScale.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UILocalize.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "game/input/KeyButton.h"

namespace game::Widgets {

using engine::GameObject;

namespace {

// Lets interface code act on a scene object without checking it first: each function looks up the
// component it needs at the time of the call. Get turns a null object or an absent component into
// null, on which setters do nothing and readers return an empty string or false. The result of
// Child can therefore go straight into another call. Nothing is kept here: the state lives in the
// components, and hover, selection and the input switches live in UICamera.
template <typename T>
T* Get(const GameObject* anObject) {
    return anObject ? anObject->GetComponent<T>() : nullptr;
}

template <typename T>
void DisableAll(const GameObject* aRoot) {
    if (!aRoot) return;
    // The true takes in inactive objects, so parts that are hidden now are also disabled when they
    // are shown later.
    for (T* component : aRoot->GetComponentsInChildren<T>(true))
        component->setEnabled(false);
}

template <typename T>
void Disable(const GameObject* anObject) {
    if (T* component = Get<T>(anObject)) component->setEnabled(false);
}

// The length test asks for at least one character between "Kart" and "Button" (4 + 6 = 10):
// "KartButton" is refused, "KartPigButton" with 13 is accepted.
bool IsCharacterButton(const std::string& aName) {
    return aName.rfind("Kart", 0) == 0 && aName.size() > 10 && aName.ends_with("Button");
}

} // namespace

GameObject* Child(const GameObject* aParent, std::string_view aPath) {
    if (!aParent) return nullptr;
    engine::Transform* found = aParent->transform()->Find(aPath);
    return found ? found->gameObject() : nullptr;
}

GameObject* FindDescendant(const GameObject* aParent, std::string_view aName) {
    if (!aParent) return nullptr;
    for (engine::Transform* child : aParent->transform()->children()) {
        // A child is compared before its own subtree, and that subtree before the next sibling, so
        // a deep match under the first child beats a direct second child. The parent itself is not
        // compared.
        if (child->gameObject()->name() == aName) return child->gameObject();
        if (GameObject* found = FindDescendant(child->gameObject(), aName)) return found;
    }
    return nullptr;
}

void SetActive(GameObject* anObject, bool anActive) {
    // Compares the object's own flag, not its visibility, so an object under an inactive parent
    // still gets the flag it will show with later.
    if (anObject && anObject->activeSelf() != anActive) anObject->SetActive(anActive);
}

bool IsActive(const GameObject* anObject) {
    // Needs the parents active too: this can be false right after SetActive(anObject, true).
    return anObject && anObject->activeInHierarchy();
}

void DeactivateDescendants(GameObject* anObject) {
    if (!anObject) return;
    for (engine::Transform* child : anObject->transform()->children()) {
        // Each level's own flag is cleared, not just the top one. Switching one child on again
        // then shows that child alone, with its descendants still off.
        DeactivateDescendants(child->gameObject());
        SetActive(child->gameObject(), false);
    }
}

void SetSprite(GameObject* anObject, const std::string& aSpriteName) {
    if (auto* sprite = Get<engine::UISprite>(anObject)) sprite->spriteName = aSpriteName;
}

std::string SpriteName(const GameObject* anObject) {
    const auto* sprite = Get<engine::UISprite>(anObject);
    return sprite ? sprite->spriteName : std::string();
}

void SetText(GameObject* anObject, const std::string& aText) {
    if (auto* label = Get<engine::UILabel>(anObject)) label->text = aText;
}

std::string Text(const GameObject* anObject) {
    const auto* label = Get<engine::UILabel>(anObject);
    return label ? label->text : std::string();
}

void SetTextColor(GameObject* anObject, engine::Color aColor) {
    if (auto* label = Get<engine::UILabel>(anObject)) label->color = aColor;
}

void SetColor(GameObject* anObject, engine::Color aColor) {
    if (auto* widget = Get<engine::UIWidget>(anObject)) widget->color = aColor;
}

void SetButtonColor(GameObject* aButton, engine::Color aColor) {
    if (auto* button = Get<engine::UIButton>(aButton)) button->setDefaultColor(aColor);
    SetColor(aButton, aColor);
}

void SetLocalizationKey(GameObject* anObject, const std::string& aKey) {
    // The check keeps a localizer from being added to an object that has no label to fill.
    if (!Get<engine::UILabel>(anObject)) return;
    auto* localize = Get<engine::UILocalize>(anObject);
    // Added on first use and found again afterwards, so repeated calls change the key of one
    // component instead of piling up more.
    if (!localize) localize = anObject->AddComponent<engine::UILocalize>();
    localize->setKey(aKey);
}

void SetTexture(GameObject* anObject, std::shared_ptr<engine::Texture2D> aTexture) {
    if (auto* widget = Get<engine::UITexture>(anObject)) widget->texture = std::move(aTexture);
}

void RaiseVerticalAnchors(GameObject* anObject, int anOffset) {
    if (!anObject) return;
    for (engine::Transform* child : anObject->transform()->children())
        if (auto* widget = Get<engine::UIWidget>(child->gameObject())) {
            // Both anchors move by the same amount, which keeps the distance between them. The
            // offset is added to the present value, so two calls with 10 move the children by 20;
            // a negative offset undoes it.
            widget->topAnchor.absolute += static_cast<float>(anOffset);
            widget->bottomAnchor.absolute += static_cast<float>(anOffset);
        }
}

GameObject* Instantiate(const std::string& aLayout, GameObject* aParent) {
    return engine::UILayout::Load(aLayout, aParent ? aParent->transform() : nullptr);
}

// Goes further than SetButtonUsable(aButton, false) by stopping the scale effect too, and
// SetButtonUsable(aButton, true) does not bring that effect back.
void DisableButton(GameObject* aButton) {
    Disable<engine::UIBoxCollider>(aButton);
    Disable<engine::UIKeyNavigation>(aButton);
    Disable<engine::UIButtonScale>(aButton);
}

GameObject* ButtonReceiver(GameObject* aButton) {
    if (!aButton) return nullptr;
    // Messages with another trigger or function name are passed over; the first that fits decides,
    // even if more follow.
    for (const engine::UIButtonMessage* message : aButton->GetComponents<engine::UIButtonMessage>())
        if (message->trigger == engine::UIButtonMessage::Trigger::OnClick &&
            message->functionName == "OnButton")
            return message->target ? message->target.get() : aButton;
    return nullptr;
}

void Click(GameObject* aButton) {
    if (!aButton) return;
    aButton->SendMessage("OnPress", true);
    aButton->SendMessage("OnPress", false);
    aButton->SendMessage("OnClick");
}

void SetButtonUsable(GameObject* aButton, bool aUsable) {
    // Collider and navigation are switched separately, so a button that has just one of them is
    // still handled.
    if (auto* collider = Get<engine::UIBoxCollider>(aButton)) collider->setEnabled(aUsable);
    if (auto* navigation = Get<engine::UIKeyNavigation>(aButton)) navigation->setEnabled(aUsable);
}

void DisableCharacterButtons(GameObject* aCarsPanel) {
    if (!aCarsPanel) return;
    // Goes through the transforms to reach the objects of the whole subtree by name, however deep
    // the buttons lie.
    for (engine::Transform* child : aCarsPanel->GetComponentsInChildren<engine::Transform>(true))
        if (IsCharacterButton(child->gameObject()->name())) DisableButton(child->gameObject());
    // These two calls cover the whole panel, not just the character buttons: other buttons under
    // it lose their key handling and click messages as well.
    DisableAll<KeyButton>(aCarsPanel);
    DisableAll<engine::UIButtonMessage>(aCarsPanel);
}

void ClearStartsSelected(GameObject* aRoot) {
    if (!aRoot) return;
    for (engine::UIKeyNavigation* navigation : aRoot->GetComponentsInChildren<engine::UIKeyNavigation>(true))
        navigation->startsSelected = false;
}

std::vector<GameObject*> KeyNavigationObjects(GameObject* aRoot) {
    std::vector<GameObject*> objects;
    // A null root gives an empty list, so callers can loop over the result unchecked.
    if (aRoot)
        for (engine::UIKeyNavigation* navigation :
             aRoot->GetComponentsInChildren<engine::UIKeyNavigation>(true))
            objects.push_back(navigation->gameObject());
    return objects;
}

bool StartsSelected(const GameObject* anObject) {
    const auto* navigation = Get<engine::UIKeyNavigation>(anObject);
    return navigation && navigation->startsSelected;
}

std::vector<GameObject*> ButtonObjects(GameObject* aRoot) {
    std::vector<GameObject*> objects;
    if (aRoot)
        for (engine::UIButton* button : aRoot->GetComponentsInChildren<engine::UIButton>(true))
            objects.push_back(button->gameObject());
    return objects;
}

GameObject* HoveredObject() {
    return engine::UICamera::hoveredObject();
}

GameObject* SelectedObject() {
    return engine::UICamera::selectedObject();
}

void SetHoveredObject(GameObject* anObject) {
    engine::UICamera::setHoveredObject(anObject);
}

void SetSelectedObject(GameObject* anObject) {
    engine::UICamera::setSelectedObject(anObject);
}

void UseMouse(bool aUse) {
    // Changes the camera that is main at this moment and does nothing without one; a camera that
    // becomes main later keeps its own setting. The switches for controller and keyboard below
    // work alike and independently.
    if (engine::UICamera* camera = engine::UICamera::main()) camera->useMouse = aUse;
}

void UseController(bool aUse) {
    if (engine::UICamera* camera = engine::UICamera::main()) camera->useController = aUse;
}

void UseKeyboard(bool aUse) {
    if (engine::UICamera* camera = engine::UICamera::main()) camera->useKeyboard = aUse;
}

} // namespace game::Widgets
