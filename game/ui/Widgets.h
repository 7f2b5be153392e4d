// Null-safe reach into the interface's widgets by object: children by name path, switching, sprites,
// label texts and colours, and localization keys. A missing object or widget is skipped, like every
// other missing scene object of the interface.
#pragma once

#include "engine/math/Color.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Texture2D;
} // namespace engine

namespace game::Widgets {

// The descendant at the path ("Items/Item1"), inactive ones too; null when the parent or the child is
// missing.
engine::GameObject* Child(const engine::GameObject* aParent, std::string_view aPath);
// The first descendant of that name, depth first, inactive ones too.
engine::GameObject* FindDescendant(const engine::GameObject* aParent, std::string_view aName);
void SetActive(engine::GameObject* anObject, bool anActive);
bool IsActive(const engine::GameObject* anObject);
// Every descendant off, the object itself as it was.
void DeactivateDescendants(engine::GameObject* anObject);

void SetSprite(engine::GameObject* anObject, const std::string& aSpriteName);
std::string SpriteName(const engine::GameObject* anObject);
void SetText(engine::GameObject* anObject, const std::string& aText);
std::string Text(const engine::GameObject* anObject);
void SetTextColor(engine::GameObject* anObject, engine::Color aColor);
// The colour of the object's widget (sprite, label or texture).
void SetColor(engine::GameObject* anObject, engine::Color aColor);
// The resting colour of a button (it returns to it after a hover), shown at once.
void SetButtonColor(engine::GameObject* aButton, engine::Color aColor);
// The label takes its text from the localization table by this key.
void SetLocalizationKey(engine::GameObject* anObject, const std::string& aKey);
void SetTexture(engine::GameObject* anObject, std::shared_ptr<engine::Texture2D> aTexture);
// The top and bottom anchors of every direct child widget move up by the offset.
void RaiseVerticalAnchors(engine::GameObject* anObject, int anOffset);
// A new copy of the layout "ui/<name>.json" under the parent.
engine::GameObject* Instantiate(const std::string& aLayout, engine::GameObject* aParent);

// --- buttons and the event camera
// --------------------------------------------------------------------------- Collider, key navigation and
// scale effect of one button off.
void DisableButton(engine::GameObject* aButton);
// Where a click on the button sends "OnButton" (the button itself for a message without a target); null
// when it sends none.
engine::GameObject* ButtonReceiver(engine::GameObject* aButton);
// A click on the button, as the pointer gives it: pressed, released, clicked.
void Click(engine::GameObject* aButton);
// Collider and key navigation of one button on or off: whether it can be pressed or selected.
void SetButtonUsable(engine::GameObject* aButton, bool aUsable);
// Every character button of the cars panel off, with every key button and button message under it.
void DisableCharacterButtons(engine::GameObject* aCarsPanel);
void ClearStartsSelected(engine::GameObject* aRoot);
// Objects with key navigation under the root, inactive ones too, in hierarchy order.
std::vector<engine::GameObject*> KeyNavigationObjects(engine::GameObject* aRoot);
bool StartsSelected(const engine::GameObject* anObject);
std::vector<engine::GameObject*> ButtonObjects(engine::GameObject* aRoot);
engine::GameObject* HoveredObject();
engine::GameObject* SelectedObject();
void SetHoveredObject(engine::GameObject* anObject);
void SetSelectedObject(engine::GameObject* anObject);
void UseMouse(bool aUse);
void UseController(bool aUse);
void UseKeyboard(bool aUse);

} // namespace game::Widgets
