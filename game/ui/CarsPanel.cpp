// Locked and unlocked looks of the character buttons.
#include "game/ui/CarsPanel.h"

#include "game/core/ConfigTree.h"
#include "game/core/Data.h"
#include "game/core/DicEntry.h"
#include "game/core/GameData.h"
#include "game/core/Scripts.h"
#include "game/ui/InterfaceScript.h"
#include "game/ui/Widgets.h"

#include <algorithm>

namespace game {

namespace {

// Sets up the character buttons once, in Start, from the global game data. Each button's object
// name yields a character key, which is looked up in the unlock prices, the unlocked list and the
// new list. Later changes to those lists don't reach the buttons until ShowButton runs again.
bool Contains(const std::vector<std::string>& aList, const std::string& anEntry) {
    return std::find(aList.begin(), aList.end(), anEntry) != aList.end();
}

int UnlockStars(const std::string& aKey) {
    // A character without a configured price shows 0.
    return ConfigTree::Shared().Int({"CharacterUnlockStars", aKey}, 0);
}

} // namespace

std::string CarsPanel::CharacterKey(const std::string& aButtonName) {
    // Six is the length of "Button": the 19 characters of "KartGuineaPigButton" become the 13 of
    // "KartGuineaPig". A name of six characters or fewer gives an empty key.
    std::string key = aButtonName.size() > 6 ? aButtonName.substr(0, aButtonName.size() - 6) : std::string();
    const std::size_t first = key.find_first_not_of("Kart");
    return first == std::string::npos ? std::string() : key.substr(first);
}

void CarsPanel::Start() {
    int slot = 0;
    // Slots count from 1, and a missing button still uses up its number, so the buttons after it
    // keep matching their "Car<n>Selector" children.
    for (const ObjectRef& button : CarButton)
        ShowButton(button.get(), ++slot);
    Widgets::SetText(CollectedStars.get(), std::to_string(GameData::stars));
    // On a split screen the players choose in turn; the caption says whose turn it is.
    engine::GameObject* caption = Widgets::Child(gameObject(), "ChooseLabel");
    Widgets::SetLocalizationKey(caption, "PlayerOneChooseText");
    const InterfaceScript* interface = Scripts::interfaceScript.get();
    // Without an interface script the caption is hidden, as for a single player.
    Widgets::SetActive(caption, interface && interface->chosenRace.playerTwo.has_value());
}

void CarsPanel::ShowButton(engine::GameObject* aButton, int aSlot) {
    if (!aButton) return;
    using Widgets::Child;
    engine::GameObject* selector = Child(aButton, "Car" + std::to_string(aSlot) + "Selector");
    engine::GameObject* locked = Child(aButton, "LockedIcon");
    engine::GameObject* name = Child(aButton, "CarName");
    engine::GameObject* isNew = Child(aButton, "NewIcon");
    engine::GameObject* sprite = Child(aButton, "CharacterSprite");
    // The full locked look is applied first, whatever state the scene left the button in; an
    // unlocked character then reverses it below.
    Widgets::SetActive(selector, false);
    Widgets::SetActive(locked, true);
    Widgets::SetActive(name, false);
    Widgets::SetActive(isNew, false);
    Widgets::SetColor(sprite, engine::Color::black());
    Widgets::SetActive(Child(aButton, "SelectedPlayerSprite"), false);
    Widgets::SetButtonUsable(aButton, false);

    const std::string key = CharacterKey(aButton->name());
    Widgets::SetText(Child(locked, "UnlockStarsLabel"), std::to_string(UnlockStars(key)));
    // A locked character stops here, so it never shows the new mark, even if it is in the new
    // list.
    if (!Contains(GameData::unlockedCharacters, key)) return;
    Widgets::SetActive(selector, true);
    Widgets::SetActive(locked, false);
    Widgets::SetActive(name, true);
    Widgets::SetColor(sprite, engine::Color::white());
    Widgets::SetButtonUsable(aButton, true);
    Widgets::SetActive(isNew, Contains(GameData::newCharacters, key));
}

} // namespace game
