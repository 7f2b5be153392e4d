// The results screen: the cup, the rows in finishing order, stars, unlock windows and the video offer.
#include "game/ui/ResultsPanel.h"

#include "engine/scene/Transform.h"
#include "engine/ui/Localization.h"
#include "game/audio/GlobalAudio.h"
#include "game/core/ConfigTree.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/DicEntry.h"
#include "game/core/GameData.h"
#include "game/core/GenericFunctionsScript.h"
#include "game/core/Scripts.h"
#include "game/items/PickupsManager.h"
#include "game/race/KartController.h"
#include "game/timetrial/TimeTrial.h"
#include "game/ui/InterfaceScript.h"
#include "game/ui/Widgets.h"

namespace game {

using engine::GameObject;

// Fills the results screen in two stages. Start does what is fixed for the race: it picks the cup,
// creates hidden rows and switches to the time trial layout if a trial exists. Update then writes
// the finish list into those rows each frame. Unlock news waits for the "UnlockCheck" message and
// travels through flags on the interface controller, which are cleared once shown.
std::string ResultsPanel::CupSprite(int aRacePosition) {
    switch (aRacePosition) {
    case 1:
        return "CupGoldBig";
    case 2:
        return "CupSilverBig";
    case 3:
        return "CupBronzeBig";
    default:
        return {};
    }
}

ResultsPanel::ResultsPanel() {
    // The unlock windows wait for the panel's opening animation.
    OnMessage("UnlockCheck", std::function<void()>([this] { UnlockCheck(); }));
}

void ResultsPanel::Awake() {
    Widgets::SetLocalizationKey(Header.get(), Data::track);
    Widgets::SetLocalizationKey(HeaderShadow.get(), Data::track);
}

void ResultsPanel::OnEnable() {
    // The reference is static, so all panels share it and it points at the button of the panel
    // enabled last.
    rewardedVideoButton = Widgets::Child(gameObject(), "RewardedVideoButton");
}

void ResultsPanel::Start() {
    // Only player one's place counts. Places from 4 on give an empty name, which hides the cup
    // just as a split screen does.
    const std::string cupSprite = CupSprite(GameData::playerData[0].playerControllerRacePosition);
    if (GameData::splitScreen || cupSprite.empty()) {
        Widgets::SetActive(Widgets::Child(gameObject(), "Cup"), false);
    } else {
        Widgets::SetSprite(cup.get(), cupSprite);
        Widgets::SetSprite(cupShadow.get(), cupSprite);
    }
    trackName = ConfigTree::Shared().String({"Tracks", Data::track, "Name"}, trackName);
    GameObject* rows = Widgets::Child(gameObject(), "CharacterResults");
    // All eight rows are made here and hidden, so Update only has to fill and show them and
    // creates no objects.
    for (ObjectRef& row : Character) {
        row = Widgets::Instantiate(CharacterResult, rows);
        Widgets::SetActive(row.get(), false);
    }
    UpdateStars(false);
    if (InterfaceScript* interface = Scripts::interfaceScript.get()) interface->ShowRewardedVideoButton();
    // Comes after the rewarded video call because a time trial hides that button; the other way
    // round, the call could bring it back.
    ShowTimeTrial();
}

// The box is switched in both cases, so an ordinary race hides it. Only a trial goes on to hide
// the race's parts and change the caption.
void ResultsPanel::ShowTimeTrial() {
    const TimeTrial* trial = Scripts::timeTrial.get();
    Widgets::SetActive(Widgets::Child(gameObject(), "TimeTrialBox"), trial != nullptr);
    if (!trial) return;
    for (const char* part : {"Cup", "CollectedStarsBox", "RewardedVideoButton"})
        Widgets::SetActive(Widgets::Child(gameObject(), part), false);
    Widgets::SetLocalizationKey(Widgets::Child(gameObject(), "ResultsCaption"), "TimeTrialHeaderText");
}

void ResultsPanel::UpdateTimeTrial() {
    const TimeTrial* trial = Scripts::timeTrial.get();
    if (!trial) return;
    const TimeTrial::Summary& run = trial->Result();
    GameObject* box = Widgets::Child(gameObject(), "TimeTrialBox");
    Widgets::SetText(Widgets::Child(box, "TimeLabel"),
                     GenericFunctionsScript::ConvertTimeToStringMSS(run.time));
    Widgets::SetActive(Widgets::Child(box, "NewRecordLabel"), run.newRecord);
    GameObject* record = Widgets::Child(box, "RecordLabel");
    // An empty optional means there was no earlier record. The label shows the record from before
    // this run, so a new record appears beside the time it beat.
    if (run.recordBefore)
        Widgets::SetText(record, GenericFunctionsScript::ConvertTimeToStringMSS(*run.recordBefore));
    else
        Widgets::SetText(record, engine::Localization::Get("NoRecordText"));
}

// Rebuilt every frame, so a kart that finishes while the results show gets its row in order.
void ResultsPanel::Update() {
    UpdateTimeTrial();
    int n = 0;
    // The list's order gives the places. n also counts entries whose kart is gone, so the karts
    // behind keep their numbers and heights: if the third is missing, the fourth still uses row 4.
    for (const auto& [time, kartRef] : GameData::finishList) {
        ++n;
        const KartController* kart = kartRef.get();
        // Finishers beyond the eighth have no row, and going on would index past the array.
        if (n > kRows) break;
        GameObject* row = Character[static_cast<std::size_t>(n - 1)].get();
        if (!row || !kart) continue;
        // Row 1 sits at 150, row 3 at 150 - 42 * 2 = 66.
        row->transform()->setLocalPosition({0.0f, RowY(n), 0.0f});
        row->SetActive(true);
        Widgets::SetText(Widgets::Child(row, "CharacterNameLabel"), kart->controllerName);
        Widgets::SetSprite(Widgets::Child(row, "BackgroundSprite/CharacterSprite"),
                           "Character" + kart->controllerCharacter);
        Widgets::SetText(Widgets::Child(row, "PositionLabel"), std::to_string(n));
        Widgets::SetText(Widgets::Child(row, "RaceTimeLabel"),
                         GenericFunctionsScript::ConvertTimeToStringMSS(time));
        GameObject* newRecord = Widgets::Child(row, "NewRecordLabel");
        // Cleared before the computer drivers' early continue, so a row that passes to another
        // kart when the order shifts does not keep the old mark.
        Widgets::SetActive(newRecord, false);
        GameObject* player = Widgets::Child(row, "PlayerSprite");
        if (Data::branding == "Tessaro") Widgets::SetSprite(player, "P0Big");
        if (kart->isAIController) {
            Widgets::SetActive(player, false);
            continue;
        }
        // The sprite name is built from the ID, so playerID 0 gives "P0Small".
        if (GameData::splitScreen) Widgets::SetSprite(player, "P" + std::to_string(kart->playerID) + "Small");
        Widgets::SetActive(player, true);
        // On a split screen no row shows a record: only the first finisher could have set one.
        if (!GameData::splitScreen)
            Widgets::SetActive(newRecord,
                               GameData::playerData[0].playerControllerRaceTime < GameData::timeToBeat);
    }
}

// Copies the interface's unlock flags, opens the matching windows and then clears both sets, so an
// unlock is announced once. With no interface both flags are false and no window changes.
void ResultsPanel::UnlockCheck() {
    InterfaceScript* interface = Scripts::interfaceScript.get();
    carUnlocked = interface && interface->carUnlocked;
    trackUnlocked = interface && interface->trackUnlocked;
    // A second check (after a rewarded video) shows its news in place of the first's.
    if (carUnlocked || trackUnlocked)
        for (GameObject* window :
             {unlockedWindowLeft.get(), unlockedWindowRight.get(), unlockedWindowCenter.get()})
            Widgets::SetActive(window, false);
    // Two unlocks use the left and right windows together; a single one uses the centre window,
    // whose label says which kind it was.
    if (carUnlocked && trackUnlocked) {
        Widgets::SetActive(unlockedWindowLeft.get(), true);
        Widgets::SetActive(unlockedWindowRight.get(), true);
    } else if (carUnlocked || trackUnlocked) {
        // By key: the label's own localisation would put its authored text back when the window opens.
        Widgets::SetLocalizationKey(unlockedWindowCenterLabel.get(),
                                    carUnlocked ? "NewCarUnlockedText" : "NewTrackUnlockedText");
        Widgets::SetActive(unlockedWindowCenter.get(), true);
    } else {
        Debug::Log("Nothing unlocked, showing nothing");
    }
    // The interface's flags must go too: left set, they would announce the same unlock again at
    // the next check.
    carUnlocked = trackUnlocked = false;
    if (interface) interface->carUnlocked = interface->trackUnlocked = false;
}

void ResultsPanel::UpdateStars(bool aSound) {
    Widgets::SetText(CollectedStars.get(), std::to_string(PickupsManager::starsCollected));
    if (aSound)
        if (GlobalAudio* audio = Scripts::audioManager.get()) audio->PlaySFX("Interface/CharacterCoin");
}

void ResultsPanel::SetRewardedVideoButton(bool aState) {
    // Covers a call that comes before OnEnable has filled the shared reference.
    if (!rewardedVideoButton) rewardedVideoButton = Widgets::Child(gameObject(), "RewardedVideoButton");
    Widgets::SetActive(rewardedVideoButton.get(), aState);
}

} // namespace game
