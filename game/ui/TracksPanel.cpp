// Locks, cups, new badges and stopwatches of the track buttons.
#include "game/ui/TracksPanel.h"

#include "game/core/DicEntry.h"
#include "game/core/GameData.h"
#include "game/ui/Widgets.h"

#include <algorithm>

namespace game {

namespace {

// Works out the look of each track button from the track key in its name, looked up in GameData's
// lists and finish positions. A button first gets the locked look, and an unlocked track then goes
// on to its cup, new badge and stopwatch. Cup and new badge share one icon object, so the later
// test wins. This happens in Start, so later changes in GameData do not reach the buttons by
// themselves.
bool Contains(const std::vector<std::string>& aList, const std::string& anEntry) {
    return std::find(aList.begin(), aList.end(), anEntry) != aList.end();
}

// A track without a stored position has never been finished.
int BestPosition(const std::string& aTrack) {
    // 9 lies in CupSprite's range without a cup.
    if (!GameData::trackFinishPositions) return 9;
    auto node = GameData::trackFinishPositions->TryGet(aTrack);
    return node ? node->i() : 9;
}

} // namespace

std::string TracksPanel::CupSprite(int aBestPosition) {
    if (aBestPosition >= 4) return {};
    if (aBestPosition == 3) return "CupBronzeSmall";
    if (aBestPosition == 2) return "CupSilverSmall";
    return "CupGoldSmall";
}

void TracksPanel::Start() {
    int slot = 0;
    // Slots count from 1, and an empty entry still uses up its number.
    for (const ObjectRef& button : TrackButton)
        ShowButton(button.get(), ++slot);
}

void TracksPanel::ShowButton(engine::GameObject* aButton, int aSlot) {
    if (!aButton) return;
    using Widgets::Child;
    engine::GameObject* selector = Child(aButton, "Track" + std::to_string(aSlot) + "Selector");
    engine::GameObject* locked = Child(aButton, "LockedIcon");
    engine::GameObject* badge = Child(aButton, "NewIcon");
    engine::GameObject* stopwatch = Child(aButton, "StopwatchIcon");
    Widgets::SetActive(selector, true);
    Widgets::SetActive(locked, true);
    Widgets::SetActive(badge, false);
    Widgets::SetButtonUsable(aButton, false);
    Widgets::SetActive(stopwatch, false);

    const std::string& name = aButton->name();
    // Cuts the six letters of "Button": "CityTrack1Button" gives "CityTrack1".
    const std::string key = name.size() > 6 ? name.substr(0, name.size() - 6) : std::string();
    if (!Contains(GameData::unlockedTracks, key)) return;
    Widgets::SetButtonUsable(aButton, true);
    Widgets::SetActive(selector, true);
    Widgets::SetActive(locked, false);
    if (const std::string cup = CupSprite(BestPosition(key)); !cup.empty()) {
        Widgets::SetSprite(badge, cup);
        Widgets::SetActive(badge, true);
    }
    // Comes after the cup so that it replaces the cup's sprite.
    if (Contains(GameData::newTracks, key)) {
        Widgets::SetSprite(badge, "NewIcon");
        Widgets::SetActive(badge, true);
    }
    if (Contains(GameData::setTrackRecords, key)) Widgets::SetActive(stopwatch, true);
}

} // namespace game
