// The race display: binding the player elements, the countdown, and the per-frame items, heads,
// positions, laps and times.
#include "game/ui/InterfacePanel.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIWidget.h"
#include "game/audio/GlobalAudio.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/DicEntry.h"
#include "game/core/GameData.h"
#include "game/core/GenericFunctionsScript.h"
#include "game/core/Scripts.h"
#include "game/race/KartController.h"
#include "game/race/KartScript.h"
#include "game/race/LevelScript.h"
#include "game/race/TrackData.h"
#include "game/timetrial/TimeTrial.h"
#include "game/ui/InterfaceMobileScript.h"
#include "game/ui/InterfaceScript.h"
#include "game/ui/Minimap.h"
#include "game/ui/ScreenFade.h"
#include "game/ui/Widgets.h"

namespace game {

namespace {

using engine::GameObject;

// Shows the state of the race on screen, reading it from GameData::playerData and the kart list.
// Awake prepares the intro caption and picks the mobile layout, and Start then hides the panel's
// children and binds the three playerElement entries that the later code works on.
// CountdownSequence runs alongside the frames: it turns the bound parts back on step by step,
// starts the race and lastly allows pausing. Update, once the level is loaded, copies laps,
// places, items and times into the same widgets. The same index is used for playerElement and
// playerData, so the two must stay in step.
GlobalAudio* Audio() {
    return Scripts::audioManager.get();
}

// Without an audio manager the call does nothing, so callers need no check of their own.
void PlaySFX(const std::string& aName) {
    if (GlobalAudio* audio = Audio()) audio->PlaySFX(aName);
}

// Paths are relative to the component's own object, so a layout that renames a child breaks the
// lookup at run time, not at compile time.
GameObject* ChildOf(const engine::Component& aComponent, std::string_view aPath) {
    return Widgets::Child(aComponent.gameObject(), aPath);
}

// A time trial's gap: green ahead of the record's pace, red behind it.
constexpr engine::Color kAheadColor{0.45f, 1.0f, 0.45f, 1.0f};
constexpr engine::Color kBehindColor{1.0f, 0.4f, 0.35f, 1.0f};

// A time trial's record and gap box sits under the race time, where the map would be: the map goes below it.
constexpr float kMapGapBelowTimeTrial = 10.0f;

// UpdateTimeTrial calls this each frame. The result depends only on the box, never on the map's
// former place, so repeated calls do not push the map further down.
void PlaceMapBelow(GameObject* aTimeTrialBox, GameObject* aMap) {
    const auto* box = aTimeTrialBox ? aTimeTrialBox->GetComponent<engine::UIWidget>() : nullptr;
    auto* map = aMap ? aMap->GetComponent<engine::UIWidget>() : nullptr;
    // Both top anchors must be in use, since the offset is carried from one to the other. A box at
    // -60 with a height of 90 puts the map's top at -60 - 90 - 10 = -160.
    if (!box || !map || !box->topAnchor.enabled || !map->topAnchor.enabled) return;
    map->topAnchor.absolute = box->topAnchor.absolute - box->height - kMapGapBelowTimeTrial;
}

// at() throws on a bad index instead of reading past the end. The per-frame loops ask for slots 0
// to 2 even with one player, so playerData needs at least three entries.
const PlayerData& Player(int anElement) {
    return GameData::playerData.at(static_cast<std::size_t>(anElement));
}

} // namespace

// =========================================================================================================
// Creation
// =========================================================================================================

void InterfacePanel::Awake() {
    Scripts::interfacePanel = this;
    if (InterfaceScript* interface = Scripts::interfaceScript.get()) {
        GameObject* cinematic = interface->cinematicPanel.get();
        // Shown from the start; CountdownSequence switches it off as its first visible step.
        Widgets::SetActive(cinematic, true);
        // The intro caption shows the track's localized name.
        Widgets::SetLocalizationKey(Widgets::Child(cinematic, "Header"), Data::track);
        // The shadow is a label of its own with the same text, so both keys must change together.
        Widgets::SetLocalizationKey(Widgets::Child(cinematic, "Header/ShadowHeader"), Data::track);
    }
    // This has to happen before Start, where BindElements looks the elements up by name. The
    // desktop element gives up its name first, so that "Player0" then names one child only.
    if (GameData::isMobile) {
        // The mobile layout's element takes the place of element 0.
        if (GameObject* desktop = ChildOf(*this, "Player0")) desktop->setName("_OldPlayer0");
        if (GameObject* mobile = ChildOf(*this, "Player3")) mobile->setName("Player0");
    }
}

// Clears the screen for the intro, then binds the elements. The parts hidden here come back at set
// points of CountdownSequence.
void InterfacePanel::Start() {
    PlaySFX("Jingles/GetReady");
    if (InterfaceScript* interface = Scripts::interfaceScript.get())
        // A race without a target (a non-standard length) shows dashes rather than a time of nothing.
        Widgets::SetText(interface->timeToBeat.get(),
                         GameData::timeToBeat > 0.0f
                             ? GenericFunctionsScript::ConvertTimeToStringMSS(GameData::timeToBeat)
                             : std::string("-:--.--"));
    // Matches part of the name, so a child with "Background" anywhere in its name stays visible.
    // The countdown later hides the one named exactly "Background".
    for (engine::Transform* child : transform()->children())
        if (child->gameObject()->name().find("Background") == std::string::npos)
            child->gameObject()->SetActive(false);
    // Stopping comes first: the other way round, the intro tune just started would be stopped too.
    if (GlobalAudio* audio = Audio()) {
        audio->StopAllMusic();
        // The intro flights have a tune of their own until the race music takes over.
        audio->PlayMusic("IntroMusic", GlobalAudio::ConfiguredMusicVolume(), -1);
    }
    // The element roots are already hidden here, so the lookups have to find inactive objects as
    // well.
    BindElements();
    charactersParent = ChildOf(*this, "Characters");
    // The heads stay hidden until the countdown ends, and in a time trial UpdateTimeTrial keeps
    // them hidden after that.
    Widgets::SetActive(charactersParent.get(), false);
    if (GameData::isMobile && controlButtons) {
        // Multiplies the scale the layout gave, so it must run once only: a second pass would make
        // the buttons 2.25 times their size instead of 1.5.
        controlButtons->transform()->setLocalScale(controlButtons->transform()->localScale() * 1.5f);
        Widgets::RaiseVerticalAnchors(controlButtons.get(), 5);
    }
}

// Binds all three elements whatever the mode, because most per-frame updates run over 0 to 2
// without asking about the split screen. Elements not in use stay out of sight because their root
// is never switched on.
void InterfacePanel::BindElements() {
    for (int i = 0; i < 3; ++i) {
        PlayerElements& element = playerElement[static_cast<std::size_t>(i)];
        GameObject* root = ChildOf(*this, "Player" + std::to_string(i));
        element.root = root;
        element.finalLap = Widgets::Child(root, "FinalLap");
        element.finished = Widgets::Child(root, "Finished");
        element.raceOver = Widgets::Child(root, "RaceOver");
        element.wrongWay = Widgets::Child(root, "WrongWay");
        // Hidden until UpdateWrongWay sets it from the player's flag.
        Widgets::SetActive(element.wrongWay.get(), false);
        element.minimap = Widgets::Child(root, "Minimap");
        BuildMinimap(element.minimap.get(), i);
        element.itemsParent = Widgets::Child(root, "Items");
        element.lapParent = Widgets::Child(root, "Lap");
        element.positionParent = Widgets::Child(root, "Position");
        element.Countdown = Widgets::Child(root, "Countdown");
        // The lights' bar sits inside the countdown, so that the lights go with it.
        element.BackgroundBar = Widgets::FindDescendant(root, "BackgroundBar");
        element.TimeBG = Widgets::Child(root, "TimeBG");
        // The time shows on its background, from the start on.
        element.TimeLabel = Widgets::FindDescendant(root, "Time");
        element.timeTrial = Widgets::Child(root, "TimeTrial");
        Widgets::SetActive(element.timeTrial.get(), false);
        // The items appear two seconds after the green light, in the last but one step of the
        // countdown.
        Widgets::SetActive(element.itemsParent.get(), false);
        Widgets::SetActive(element.finalLap.get(), false);
        // The flag and the notice are reset together: Update shows the notice only while the flag
        // is false.
        element.shownFinalLap = false;
        // Slots count from 0 but the names from 1: slot 0 is "Item1", and its picture is the child
        // "Item1Item".
        for (int slot = 0; slot < 3; ++slot) {
            const std::string name = "Item" + std::to_string(slot + 1);
            GameObject* item = Widgets::Child(element.itemsParent.get(), name);
            element.item[static_cast<std::size_t>(slot)] = item;
            Widgets::SetSprite(Widgets::Child(item, name + "Item"), "ItemBlock");
            Widgets::SetActive(item, false);
        }
    }
}

// Only a run that draws gets maps: a headless race builds none of it.
void InterfacePanel::BuildMinimap(GameObject* aFrame, int aPlayer) {
    GameObject* map = Widgets::Child(aFrame, "Map");
    // Both conditions leave the frame as the layout made it; it is switched on only once it holds
    // a map.
    if (!map || !engine::RenderSystem::Instance().drawsPixels()) return;
    auto* minimap = map->AddComponent<Minimap>();
    // Ties the map to this element's player slot, so each half of a split screen gets a map of its
    // own.
    minimap->viewPlayer = aPlayer;
    minimap->AnchorToParent(0.0f, 0.0f, 0.0f, 0.0f);
    // Keeps the map one depth above its frame: a frame at depth 5 gives a map at 6. A frame
    // without a widget leaves the map's own depth alone.
    if (const auto* frame = aFrame->GetComponent<engine::UIWidget>()) minimap->depth = frame->depth + 1;
    aFrame->SetActive(true);
}

// =========================================================================================================
// The countdown
// =========================================================================================================

int InterfacePanel::FirstElement() {
    // The countdown asks for this range again after each wait, so splitScreen must not change
    // while it runs, or the lights shown would not be the ones hidden.
    return GameData::splitScreen ? 1 : 0;
}

int InterfacePanel::EndElement() {
    return GameData::splitScreen ? 3 : 1;
}

// Returns long before the countdown is over. Code that depends on the race running must wait for
// LevelScript::StartRace, not for this call.
void InterfacePanel::InterfacePanelSequence() {
    StartSequence(CountdownSequence());
}

// The light range includes both ends, unlike the element range: (2, 2) sets the second light
// alone, (1, 3) all three. Only elements shown in this race are touched.
void InterfacePanel::SetLights(const char* aSprite, int aFirstLight, int aLastLight) {
    for (int i = FirstElement(); i < EndElement(); ++i)
        for (int light = aFirstLight; light <= aLastLight; ++light)
            Widgets::SetSprite(Widgets::Child(playerElement[static_cast<std::size_t>(i)].BackgroundBar.get(),
                                              "Light" + std::to_string(light)),
                               aSprite);
}

// The waits add up, counted from the frame after the fade begins: red lights at 3, 4 and 5
// seconds, green at 6, the race start at 7, laps, places and items at 8, and pausing at 9.
// Changing one wait moves every later step.
engine::Sequence InterfacePanel::CountdownSequence() {
    InterfaceScript* interface = Scripts::interfaceScript.get();
    // Stays off until the last step, so that no pause is allowed in the middle of the countdown.
    Data::pausingAllowed = false;
    if (interface) Widgets::SetActive(interface->cinematicPanel.get(), false);
    ScreenFade::Fade("FromBlackToZeroIntoGame");
    co_await engine::NextFrame();

    Widgets::SetActive(ChildOf(*this, "Background"), false);
    co_await engine::WaitForSeconds(3.0f);

    Widgets::SetActive(countDown.get(), true);
    PlaySFX("Interface/CountDown");
    for (int i = FirstElement(); i < EndElement(); ++i) {
        PlayerElements& element = playerElement[static_cast<std::size_t>(i)];
        // Start hid the root, and a child shows only under an active parent, so the root has to
        // come on along with the countdown.
        Widgets::SetActive(element.root.get(), true);
        Widgets::SetActive(element.Countdown.get(), true);
    }
    SetLights("CountDownLightRed", 1, 1);
    co_await engine::WaitForSeconds(1.0f);

    PlaySFX("Interface/CountDown");
    SetLights("CountDownLightRed", 2, 2);
    co_await engine::WaitForSeconds(1.0f);

    PlaySFX("Interface/CountDown");
    SetLights("CountDownLightRed", 3, 3);
    co_await engine::WaitForSeconds(1.0f);

    // One call turns all three lights green. The race itself starts after the next wait, one
    // second later.
    SetLights("CountDownLightGreen", 1, 3);
    PlaySFX("Interface/CountDownGo");
    co_await engine::WaitForSeconds(1.0f);

    // The light bar is inside the countdown, so hiding the countdown takes the lights away too.
    for (int i = FirstElement(); i < EndElement(); ++i)
        Widgets::SetActive(playerElement[static_cast<std::size_t>(i)].Countdown.get(), false);
    Widgets::SetActive(charactersParent.get(), true);
    // UpdateTimeTrial reads whether element 0's TimeBG is active to decide when to show the record
    // box, so this step brings up both.
    for (int i = FirstElement(); i < EndElement(); ++i)
        Widgets::SetActive(playerElement[static_cast<std::size_t>(i)].TimeBG.get(), true);
    InterfaceMobileScript::EnableControlScheme();
    // The race comes out of the black the fade of step 0 left over the intro.
    if (interface)
        if (GameObject* fade = Widgets::Child(interface->fadePanel.get(), "Fade(Clone)"))
            engine::Object::Destroy(fade);
    if (LevelScript* level = Scripts::levelScript.get()) level->StartRace();
    if (GlobalAudio* audio = Audio()) {
        // Only the intro tune is stopped by name before the race music starts; other sounds are
        // left alone.
        audio->StopMusic("IntroMusic");
        audio->PlayMusic("GameMusic", GlobalAudio::ConfiguredMusicVolume(), -1);
    }
    co_await engine::WaitForSeconds(1.0f);

    Widgets::SetActive(brandingButton.get(), true);
    for (int i = FirstElement(); i < EndElement(); ++i) {
        PlayerElements& element = playerElement[static_cast<std::size_t>(i)];
        // The root has been on since the first light; what appears here is the lap counter, the
        // place and the items. A time trial hides the last two again in its next update.
        for (GameObject* part : {element.root.get(), element.lapParent.get(), element.positionParent.get(),
                                 element.itemsParent.get()})
            Widgets::SetActive(part, true);
    }
    co_await engine::WaitForSeconds(1.0f);

    // Comes before the forced pause below, so that the race is paused only when pausing is already
    // allowed.
    Data::pausingAllowed = true;
    Widgets::SetActive(controlButtons.get(), true);
    Widgets::SetActive(ChildOf(*this, "CheatWinButton"), Data::cheats);
    Widgets::SetActive(ChildOf(*this, "CheatLoseButton"), Data::cheats);
    if (Data::forcePauseOnRace) {
        if (LevelScript* level = Scripts::levelScript.get()) level->PauseGame();
        // Cleared after one use, even without a level script, so that the next race does not start
        // paused as well.
        Data::forcePauseOnRace = false;
    }
    Debug::Log(std::string("InterfacePanel pausingAllowed = ") + (Data::pausingAllowed ? "True" : "False"));
}

// =========================================================================================================
// Every frame
// =========================================================================================================

void InterfacePanel::Update() {
    LevelScript* level = Scripts::levelScript.get();
    // Until the level has loaded, neither the kart list nor the player data is read here.
    if (!level || !level->levelLoaded) return;
    UpdateItems();
    UpdateCharacterStrip();
    UpdatePositions();
    UpdateLaps();
    UpdateTimes();
    UpdateWrongWay();
    UpdateTimeTrial();
    // In a race of 3 laps the notice comes in the first frame the counter reads 3. ShowFinalLap
    // sets the flag, which keeps it from being called again in the frames after.
    for (int i = 0; i < 3; ++i)
        if (Player(i).playerControllerLaps == GameData::raceLaps &&
            !playerElement[static_cast<std::size_t>(i)].shownFinalLap)
            ShowFinalLap(i);
    // Set anew each frame, so the button stays right even when the sound is muted from somewhere
    // else.
    Widgets::SetSprite(soundButtonSprite.get(), Data::muteAllSound ? "SoundOffBtn" : "SoundOnBtn");
}

// Shows at most the first three items a player holds. Slots past the end of the list are hidden,
// so a used item disappears with the next update.
void InterfacePanel::UpdateItems() {
    for (int i = 0; i < 3; ++i) {
        PlayerElements& element = playerElement[static_cast<std::size_t>(i)];
        const PlayerData& player = Player(i);
        for (std::size_t slot = 0; slot < 3; ++slot) {
            if (slot >= player.playerControllerItems.size()) {
                Widgets::SetActive(element.item[slot].get(), false);
                continue;
            }
            const std::string name = "Item" + std::to_string(slot + 1);
            element.item[slot] = Widgets::Child(element.itemsParent.get(), name);
            GameObject* item = element.item[slot].get();
            // The item's kind is part of the sprite name: "Balloon" gives "ItemBalloon". A new
            // kind therefore needs a sprite named this way.
            const std::string& kind = player.playerControllerItems[slot];
            Widgets::SetSprite(Widgets::Child(item, name + "Item"), "Item" + kind);
            GameObject* amount = Widgets::Child(item, name + "Amount");
            // The counts are a separate list that may be shorter than the item list; a missing
            // entry counts as 0 instead of being read out of range.
            const int count =
                slot < player.playerControlleritemsCount.size() ? player.playerControlleritemsCount[slot] : 0;
            Widgets::SetText(amount, std::to_string(count));
            Widgets::SetActive(item, true);
            // Only balloons come in numbers worth showing.
            Widgets::SetActive(amount, kind == "Balloon");
        }
    }
}

// Moves each head towards the place StripPlace gives for its kart, and marks the human players.
// Heads are found by the character's key, so two karts with the same character would pull one head
// in turn.
void InterfacePanel::UpdateCharacterStrip() {
    const int rows = GameData::isMobile ? kStripRowsMobile : kStripRows;
    const float top = GameData::isMobile ? kStripTopMobile : kStripTop;
    for (const auto& kart : TrackData::kartList) {
        const KartScript* script = kart.get();
        // Karts without a script or controller are passed over, and so are characters that have no
        // head in the layout.
        const KartController* controller = script ? script->controller.get() : nullptr;
        if (!controller) continue;
        GameObject* head = Widgets::Child(charactersParent.get(), controller->controllerCharacter);
        if (!head) continue;
        const engine::Vector3 target = StripPlace(controller->racePosition, rows, top);
        engine::Transform* place = head->transform();
        // Covers a quarter of the remaining way per frame, whatever the frame's length: over a row
        // of 80 units the head moves 20, then 15, then 11.25, slowing as it arrives.
        place->setLocalPosition(engine::Vector3::Lerp(place->localPosition(), target, kStripFollow));
        GameObject* marker = Widgets::Child(head, "PlayerSprite");
        // Off by default, then on for a human player's character. Player two's choice counts only
        // on a split screen, so a leftover value cannot mark another kart.
        Widgets::SetActive(marker, false);
        if (controller->controllerCharacter == Data::kartPlayerOne) {
            Widgets::SetSprite(marker, "P1Small");
            Widgets::SetActive(marker, true);
        } else if (GameData::splitScreen && controller->controllerCharacter == Data::kartPlayerTwo) {
            Widgets::SetSprite(marker, "P2Small");
            Widgets::SetActive(marker, true);
        }
    }
}

// A column down the left edge; on a split screen one above the other, a row along the top edge of the upper
// view instead, so that no head sits across the dividing line or on player two's lap counter.
engine::Vector3 InterfacePanel::StripPlace(int aRacePosition, int aRows, float aTop) {
    const float position = static_cast<float>(aRacePosition);
    // The limit itself is hidden: with 6 rows places 1 to 5 show, with 4 rows places 1 to 3.
    const bool shown = aRacePosition < aRows;
    // Place 3 is the middle at x = 393, place 1 sits at 393 + 125 * (1 - 3) = 143 and place 5 at
    // 643. A hidden head keeps its x and only moves up from 420 to 700.
    if (GameData::splitScreen && !GameData::verticalSplit)
        return {kSplitStripCentreX + kSplitStripSpacing * (position - kSplitStripMiddle),
                shown ? kSplitStripY : kSplitStripHiddenY, 0.0f};
    // On the desktop, place 1 is at y = 240 - 80 = 160 and place 5 at -160; place 6 slides out to
    // x = -800 at y = -240.
    return shown ? engine::Vector3{kStripX, aTop - kStripRowHeight * position, 0.0f}
                 : engine::Vector3{kStripHiddenX, kStripTop - kStripRowHeight * position, 0.0f};
}

// Place 1 gives "FontA1Gold" and 3 gives "FontA3Bronze". The range is not checked, so each place
// that can occur needs a sprite of that name.
std::string InterfacePanel::PositionSprite(int aPosition) {
    const char* suffix = aPosition == 1 ? "Gold" : aPosition == 2 ? "Silver" : aPosition == 3 ? "Bronze" : "";
    return "FontA" + std::to_string(aPosition) + suffix;
}

void InterfacePanel::UpdatePositions() {
    // Counts every entry of the kart list, even one the character strip passes over: six karts
    // give "FontA6".
    const std::string total = "FontA" + std::to_string(TrackData::kartList.size());
    for (int i = 0; i < 3; ++i) {
        GameObject* parent = playerElement[static_cast<std::size_t>(i)].positionParent.get();
        Widgets::SetSprite(Widgets::Child(parent, "TotalPositionsSprite"), total);
        Widgets::SetSprite(Widgets::Child(parent, "PlayerPositionSprite"),
                           PositionSprite(Player(i).playerControllerRacePosition));
    }
}

void InterfacePanel::UpdateLaps() {
    for (int i = 0; i < 3; ++i)
        Widgets::SetText(
            Widgets::Child(playerElement[static_cast<std::size_t>(i)].lapParent.get(), "LapCounterLabel"),
            std::to_string(Player(i).playerControllerLaps) + "/" + std::to_string(GameData::raceLaps));
}

// Uses the same format as the intro's target time, so the two can be compared at a glance. The
// label is updated from the first loaded frame but is seen only once its background is on.
void InterfacePanel::UpdateTimes() {
    for (int i = 0; i < 3; ++i)
        Widgets::SetText(playerElement[static_cast<std::size_t>(i)].TimeLabel.get(),
                         GenericFunctionsScript::ConvertTimeToStringMSS(Player(i).playerControllerRaceTime));
}

// Goes over only the elements shown in this race, and clears the notice as soon as the player's
// flag drops.
void InterfacePanel::UpdateWrongWay() {
    for (int i = FirstElement(); i < EndElement(); ++i)
        Widgets::SetActive(playerElement[static_cast<std::size_t>(i)].wrongWay.get(),
                           Player(i).playerControllerWrongWay);
}

// Works on element 0 alone and does nothing in an ordinary race. It turns off parts of the normal
// display and fills the record box in their place.
void InterfacePanel::UpdateTimeTrial() {
    const TimeTrial* trial = Scripts::timeTrial.get();
    if (!trial) return;
    PlayerElements& element = playerElement[0];
    // Repeated each frame because the countdown switches these three on while updates are already
    // running; hiding them once would not last.
    Widgets::SetActive(charactersParent.get(), false);
    Widgets::SetActive(element.positionParent.get(), false);
    Widgets::SetActive(element.itemsParent.get(), false);
    // With the race time, from the end of the countdown on.
    Widgets::SetActive(element.timeTrial.get(), Widgets::IsActive(element.TimeBG.get()));
    PlaceMapBelow(element.timeTrial.get(), element.minimap.get());
    const std::optional<float> record = trial->RecordToBeat();
    Widgets::SetText(Widgets::Child(element.timeTrial.get(), "RecordLabel"),
                     record ? GenericFunctionsScript::ConvertTimeToStringMSS(*record)
                            : std::string("-:--.--"));
    GameObject* gap = Widgets::Child(element.timeTrial.get(), "GapLabel");
    // A gap takes precedence over the notice about a dropped ghost, so the two never compete for
    // the one label.
    if (const std::optional<float> shown = trial->ShownGap()) {
        Widgets::SetText(gap, TimeTrial::GapText(*shown));
        // A gap of exactly zero counts as ahead: -0.4 and 0 are green, 0.4 is red.
        Widgets::SetTextColor(gap, *shown <= 0.0f ? kAheadColor : kBehindColor);
    } else if (trial->ShowsGhostDropped()) {
        Widgets::SetText(gap, engine::Localization::Get("GhostDroppedText"));
        Widgets::SetTextColor(gap, engine::Color::white());
    } else {
        // With neither to show, the label is overwritten so that the last gap does not linger.
        Widgets::SetText(gap, "");
    }
}

// Throws on an index outside 0 to 2. The flag is set before anything else, so the call counts as
// done even if the layout has no notice.
void InterfacePanel::ShowFinalLap(int aPlayer) {
    PlayerElements& element = playerElement.at(static_cast<std::size_t>(aPlayer));
    element.shownFinalLap = true;
    Widgets::SetActive(element.finalLap.get(), true);
    // The lap labels stay red for the rest of the race; only the notice goes away.
    Widgets::SetTextColor(Widgets::Child(element.lapParent.get(), "LapCounterLabel"), engine::Color::red());
    Widgets::SetTextColor(Widgets::Child(element.lapParent.get(), "LapLabel"), engine::Color::red());
    // The notice is destroyed, not hidden, so it can be shown only once for each element.
    if (GameObject* notice = element.finalLap.get()) engine::Object::Destroy(notice, kFinalLapSeconds);
}

void InterfacePanel::OnButton(engine::GameObject*) {}

// Only logs the name; no button is acted on here.
void InterfacePanel::OnButton(const std::string& aName) {
    Debug::Log("InterfacePanel OnButton received: " + aName);
}

} // namespace game
