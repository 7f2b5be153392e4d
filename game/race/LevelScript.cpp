// The race flow: loading the track, the race states, ranking, pause, the end of the race and leaving it.
#include "game/race/LevelScript.h"

#include "engine/audio/AudioListener.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Runtime.h"
#include "game/ads/Advertisements.h"
#include "game/audio/GlobalAudio.h"
#include "game/camera/CameraManager.h"
#include "game/core/BrowserConsole.h"
#include "game/core/ConfigTree.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/DicEntry.h"
#include "game/core/GameData.h"
#include "game/core/GenericFunctionsScript.h"
#include "game/core/Options.h"
#include "game/core/Scripts.h"
#include "game/items/PickupsManager.h"
#include "game/persistence/UserData.h"
#include "game/progression/MedalsManager.h"
#include "game/race/KartController.h"
#include "game/race/KartScript.h"
#include "game/race/TrackData.h"
#include "game/race/TrackManager.h"
#include "game/ui/InterfacePanel.h"
#include "game/ui/InterfaceScript.h"

#include <algorithm>
#include <optional>

namespace game {

namespace {

engine::SceneManager& Scenes() {
    return engine::Runtime::Current().sceneManager();
}

bool Contains(const std::vector<std::string>& aList, const std::string& anEntry) {
    return std::find(aList.begin(), aList.end(), anEntry) != aList.end();
}

// Records are kept for races of the standard length only, so a short race never beats a full one.
bool IsStandardLength() {
    return GameData::raceLaps == GameData::kStandardRaceLaps;
}

// The current track's stored record, when it has one.
std::optional<float> StoredRecord() {
    // A missing dictionary, a missing entry and an entry of another type all give nullopt, so
    // callers see one "no record" case. A whole number counts as a time too: an INT of 75 reads as
    // 75.0f.
    if (!GameData::trackRecords) return std::nullopt;
    auto entry = GameData::trackRecords->TryGet(Data::track);
    if (!entry) return std::nullopt;
    if (entry->type == EntryType::FLOAT) return entry->f();
    if (entry->type == EntryType::INT) return static_cast<float>(entry->i());
    return std::nullopt;
}

// The pause silences the effects only when they are on and not muted as a whole.
void MuteEffectsForPause(bool aMuted) {
    // The same test guards both directions: with effects switched off or everything muted, neither
    // the pause nor the unpause touches the audio manager.
    if (Data::sfx && !Data::muteAllSound && Scripts::audioManager) Scripts::audioManager->MuteSFX(aMuted);
}

using Tracking = Advertisements::TrackingTypes;

} // namespace

// =========================================================================================================
// Creation and loading
// =========================================================================================================

void LevelScript::Awake() {
    // Outside the "Level" scene the component leaves before registering itself, so
    // Scripts::levelScript, the time scale and the adverts stay as they were.
    if (Data::scene != "Level") {
        setEnabled(false);
        engine::Object::Destroy(this);
        return;
    }
    Scripts::levelScript = this;
    Data::forcePauseOnRace = false;
    levelLoaded = false;
    // Every start reads the record as it stands now: a retry races against the time the last race set.
    GameData::timeToBeat = IsStandardLength() ? StoredRecord().value_or(0.0f) : 0.0f;
    engine::Time::setTimeScale(1.0f);
    // The advert is requested before LoadLevel starts, because LoadLevel's first wait looks at
    // lastRollType to see whether one is showing.
    Advertisements::ShowMidRoll();
    StartSequence(LoadLevel());
}

// Waits for the advert, then for the track's data, and only then asks for the scene. The additive
// load keeps this scene, and with it this component, alive beside the track. Nothing here waits
// for the load to end: Update polls IsLevelLoadingComplete for that.
engine::Sequence LevelScript::LoadLevel() {
    co_await IsAdDone();
    Advertisements::TrackEvent(Tracking::GameLoadingStart);
    co_await WaitForLevelStreamed();
    Scenes().LoadScene(Data::track, engine::LoadSceneMode::Additive);
}

engine::Sequence LevelScript::IsAdDone() {
    while (Advertisements::lastRollType() != Advertisements::RollTypes::None)
        co_await engine::NextFrame();
}

engine::Sequence LevelScript::WaitForLevelStreamed() {
    BrowserConsole::Log({" WaitForLevelStreamed "});
    while (!Scenes().CanStreamedLevelBeLoaded(Data::track)) {
        // Progress is a fraction, cut to a whole percent for the log: 0.379 shows as 37.
        const float percent = Scenes().GetStreamProgressForLevel(Data::track) * 100.0f;
        BrowserConsole::Log({" Streaming level " + std::to_string(static_cast<int>(percent))});
        co_await engine::NextFrame();
    }
}

// More than a query: the first call that finds all four track objects also builds the race. It
// sets levelLoaded, which keeps Update from calling it again, so the set-up runs once. Until then
// it returns false and changes nothing, which makes polling it each frame harmless.
bool LevelScript::IsLevelLoadingComplete(std::string_view aLevel) {
    const std::string& track = Data::track;
    for (const char* suffix : {"_Prefab", "Dummies_Prefab", "Misc_Prefab", "Path_Prefab"})
        if (!engine::GameObject::Find(track + suffix)) return false;
    if (aLevel != track) {
        Debug::Log("Not Correct level: " + std::string(aLevel) + "OR AD IS NOT DONE PLAYING");
        return false;
    }
    Debug::Log("Level is correct!: " + std::string(aLevel));
    Advertisements::TrackEvent(Tracking::GameLoadingFinished);
    levelLoaded = true;
    interfaceScript = Scripts::interfaceScript;
    CameraManager::AddCamera();
    TrackManager::SetupTrack(track);
    // Decoded while the track loads rather than on the start line, where the countdown plays it.
    GlobalAudio::PreloadMusic("GameMusic");
    Options::SetVisuals();
    // Re-arms the gameplay start event, which StartRace sends at most once per loaded track.
    eventSent = false;
    // The time limit in CheckStarted runs from here, so a slow download or a long advert does not
    // use it up.
    pBuiltAt = engine::Time::state().time;
    // A race without its karts would run empty to the time limit.
    const auto built = std::count_if(TrackData::kartList.begin(), TrackData::kartList.end(),
                                     [](const auto& aKart) { return aKart && aKart->controller; });
    // Empty entries and karts without a controller are not counted as built. After GiveUp the
    // function still returns true, since the track itself did load; the non-empty cannotStart is
    // what stops the race.
    if (built < TrackManager::KartsInRace())
        GiveUp("only " + std::to_string(built) + " of " + std::to_string(TrackManager::KartsInRace()) +
               " karts could be built (the kart template Karts/Kart_Prefab or its model is broken)");
    return true;
}

void LevelScript::Update() {
    // After GiveUp nothing below may run, or the same failure would be reported again, and another
    // trip to the menu started, on each frame until the scene changes.
    if (!cannotStart.empty()) return;
    if (!levelLoaded) {
        // Frames under an advert do not count: the track is not asked for until the advert is done.
        const bool advertShowing = Advertisements::lastRollType() != Advertisements::RollTypes::None;
        // The order of the tests matters: the load check runs first on every frame, and a success
        // ends the expression before the counter moves. The counter rises only on failed frames
        // without an advert, so giving up happens on failure number kTrackLoadFrames + 1.
        if (!IsLevelLoadingComplete(Data::track) && !advertShowing && ++pLoadFrames > kTrackLoadFrames)
            GiveUp("the track " + Data::track + " did not load (Scenes/" + Data::track +
                   ".gltf gave no track objects)");
        // Also taken on the frame the track completes, so the checks below first run one frame
        // after the set-up.
        return;
    }
    CheckStarted();
    if (Data::cheats) DebugKeys();
    // The players' input sets and the pause keys (P, Escape, the pad's Start).
    if (acceptUserInput) Scripts::UpdateRaceInput();
    if (levelState == RACE) UpdateKartPositionOrder();
}

// A watchdog for a race that is built but never starts. It acts only in INTRO and COUNTDOWN; once
// StartRace sets RACE it has no effect.
void LevelScript::CheckStarted() {
    if (levelState != INTRO && levelState != COUNTDOWN) return;
    // Both the interface and its panel must exist. The answer picks the time limit as well as the
    // message, so a missing display is reported as such and not as a stalled countdown.
    const bool display = interfaceScript && interfaceScript->interfacePanelScript;
    if (engine::Time::state().time - pBuiltAt <= (display ? kStartSeconds : kStartSecondsWithoutDisplay))
        return;
    GiveUp(display
               ? "the race on " + Data::track + " never left its intro and countdown"
               : "the race display is missing (ui/Interface.json or ui/InterfacePanel.json did not load), so "
                 "the countdown never ran");
}

// aWhy must not be empty: a non-empty cannotStart is the flag that halts Update. It is set before
// the sequence starts, so no further frame of race logic runs while the menu is on its way.
void LevelScript::GiveUp(const std::string& aWhy) {
    cannotStart = aWhy;
    Debug::LogProblem("The race cannot start: " + aWhy + "; back to the menu");
    StartSequence(LeaveForTheMenu());
}

engine::Sequence LevelScript::LeaveForTheMenu() {
    // GiveUp can be called in the middle of the track set-up or of Update. Waiting a frame lets
    // those calls return before QuitGame resets the cameras and changes the scene.
    co_await engine::NextFrame();
    QuitGame();
}

void LevelScript::DebugKeys() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::L)) FailRace(0);
    if (Input::GetKeyDown(KeyCode::Y)) {
        PickupsManager::starsCollected = 10;
        GameData::playerData[0].playerControllerLaps = GameData::raceLaps;
        FinishRace(0);
    }
    if (Input::GetKeyDown(KeyCode::Comma)) RetryGame();
    if (Input::GetKeyDown(KeyCode::Period)) QuitGame();
}

void LevelScript::OnDestroy() {
    // The time scale is global: leaving while frozen would otherwise hand a scale of 0 to the next
    // scene.
    engine::Time::setTimeScale(1.0f);
    if (Data::music) engine::AudioListener::setVolume(1.0f);
    // Another instance may have registered itself by now, so the pointer is cleared only while it
    // still names this one.
    if (Scripts::levelScript.get() == this) Scripts::levelScript = nullptr;
}

// =========================================================================================================
// Ranking
// =========================================================================================================

void LevelScript::UpdateKartPositionOrder() {
    // The ranking is rebuilt from nothing on each call, so a kart that lost its controller simply
    // drops out of the list.
    GameData::kartPosition.clear();
    // Keys in double precision: a tie-break step of 0.000001 must still count at dozens of laps.
    pOrdered.clear();
    auto taken = [this](double key) {
        return std::any_of(pOrdered.begin(), pOrdered.end(),
                           [key](const auto& entry) { return entry.first == key; });
    };
    for (const auto& kart : TrackData::kartList) {
        if (!kart || !kart->controller) continue;
        KartController* controller = kart->controller.get();
        float progression = controller->trackProgression;
        // Just behind the line before the half-way mark counts as just past it.
        if (progression >= 0.5f && !controller->pBeenHalfWay) progression = 0.0f;
        // Laps weigh more than any position on the lap: lap 2 at 0.25 gives 2.25 and beats lap 1
        // at 0.9, which gives 1.9. A kart on lap 1 that rolls back over the line to 0.98 without
        // the half-way mark gets 1.0 and not 1.98.
        double key = static_cast<double>(static_cast<float>(controller->laps) + progression);
        // Two karts at 2.25 become 2.25 and 2.250001, so in an exact tie the one later in kartList
        // ranks ahead. The loop repeats because the raised key may be taken as well.
        while (taken(key))
            key += 0.000001;
        pOrdered.emplace_back(key, controller);
    }
    // Keys are unique: the order is the one a sorted map gives, the furthest first.
    std::sort(pOrdered.begin(), pOrdered.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& entry : pOrdered)
        GameData::kartPosition.emplace_back(entry.second);
}

int LevelScript::FindPositionOfKartController(const KartController* aKart) const {
    // Places count from 1, so index 0 is first place. A kart missing from the ranking gives -1,
    // which CheckTrackRecordBeaten refuses to store.
    for (std::size_t i = 0; i < GameData::kartPosition.size(); ++i)
        if (GameData::kartPosition[i].get() == aKart) return static_cast<int>(i) + 1;
    return -1;
}

// =========================================================================================================
// The race
// =========================================================================================================

void LevelScript::StartCountdown() {
    // The state changes even without a panel; the race then stays in COUNTDOWN until
    // CheckStarted's limit passes.
    levelState = COUNTDOWN;
    if (InterfacePanel* panel = Scripts::interfacePanel.get()) panel->InterfacePanelSequence();
}

void LevelScript::StartRace() {
    if (!eventSent) {
        Advertisements::TrackEvent(Tracking::GameplayStart);
        eventSent = true;
    }
    acceptUserInput = true;
    GameData::finishList.clear();
    // Only karts already in kartPosition are reset, and Update refreshes that list only during
    // RACE, so it must be filled before this call.
    for (const auto& controller : GameData::kartPosition) {
        if (!controller) continue;
        // With laps at 0, karts waiting behind the line keep their real order: 0.98 ranks ahead of
        // 0.95. Were the mark false, UpdateKartPositionOrder would treat both as 0.
        controller->pBeenHalfWay = true;
        controller->isFinished = false;
        controller->laps = 0;
        controller->lapTime = 0.0f;
        controller->raceTime = 0.0f;
    }
    // CheckTrackRecordBeaten stores nothing once players 1 and 2 are both finished, so flags left
    // from an earlier race would block this one.
    for (PlayerData& player : GameData::playerData)
        player.playerControllerIsFinished = false;
    levelState = RACE;
}

// Besides logging, this stores the player's race time in GameData::rallyStageTime. The player
// number is checked by at(), which throws when it is out of range.
void LevelScript::LogRaceEnd(bool aFinished, int aPlayer) const {
    GameData::rallyStageTime =
        GameData::playerData.at(static_cast<std::size_t>(aPlayer)).playerControllerRaceTime;
    Debug::Log(std::string(aFinished ? "Finished" : "Failed") + " RallyStage! Rallystage Time: " +
               GenericFunctionsScript::ConvertTimeToStringMSS(GameData::rallyStageTime));
}

void LevelScript::FinishRace(int aPlayer) {
    LogRaceEnd(true, aPlayer);
    PickupsManager::CalculateTotalStars();
    if (interfaceScript) interfaceScript->EndRace("Victory", aPlayer);
    // Must come before the save, so that a new record or a better place is in what gets written.
    CheckTrackRecordBeaten(aPlayer);
    UserData::Save();
    acceptUserInput = false;
    Data::pausingAllowed = false;
    // Update ranks karts only in RACE, so this also freezes the final places.
    levelState = FINISHED;
    Advertisements::TrackEvent(Tracking::GameplayStop);
}

// Unlike FinishRace, the record check and the save come before EndRace. A lost race can still
// improve the record or the stored place, because that check looks at time and place and not at
// the result.
void LevelScript::FailRace(int aPlayer) {
    LogRaceEnd(false, aPlayer);
    PickupsManager::CalculateTotalStars();
    CheckTrackRecordBeaten(aPlayer);
    UserData::Save();
    if (interfaceScript) interfaceScript->EndRace("Defeat", aPlayer);
    acceptUserInput = false;
    Data::pausingAllowed = false;
    levelState = FINISHED;
    Advertisements::TrackEvent(Tracking::GameplayStop);
}

// Input, pausing and levelState are left alone, since the other player may still be driving and
// needs the ranking to go on.
void LevelScript::FinishRaceSplitScreen(int aPlayer) {
    LogRaceEnd(true, aPlayer);
    CheckTrackRecordBeaten(aPlayer);
    UserData::Save();
    if (interfaceScript) interfaceScript->EndRaceSplitScreen("Victory", aPlayer);
    Advertisements::TrackEvent(Tracking::GameplayStop);
}

void LevelScript::FailRaceSplitScreen(int aPlayer) {
    LogRaceEnd(false, aPlayer);
    CheckTrackRecordBeaten(aPlayer);
    UserData::Save();
    if (interfaceScript) interfaceScript->EndRaceSplitScreen("Defeat", aPlayer);
    Advertisements::TrackEvent(Tracking::GameplayStop);
}

void LevelScript::CheatWin() {
    PickupsManager::starsCollected = 10;
    GameData::playerData[0].playerControllerLaps = GameData::raceLaps;
    FinishRace(0);
}

void LevelScript::CheatLose() {
    PickupsManager::starsCollected = 7;
    FailRace(0);
}

// =========================================================================================================
// Records and unlocks
// =========================================================================================================

void LevelScript::CheckTrackRecordBeaten(int aPlayer) {
    if (GameData::watchingReplay) return;
    if (GameData::playerData[1].playerControllerIsFinished &&
        GameData::playerData[2].playerControllerIsFinished)
        return;
    const PlayerData& player = GameData::playerData.at(static_cast<std::size_t>(aPlayer));
    const std::string& track = Data::track;
    const float time = player.playerControllerRaceTime;
    // Beaten means faster than the target of this race and than what is stored now (the other split-screen
    // player may have set a record since the start); a first time on a track without one counts.
    const std::optional<float> record = StoredRecord();
    // With a stored record and a target of 80, a time of 78 beats both. If the other player has
    // meanwhile stored 76, 78 no longer counts, although it is under the target.
    const bool beaten = record ? time < *record && time < GameData::timeToBeat : time > 0.0f;
    // The test for a time above 0 is needed beside beaten: a time of 0 would be faster than every
    // stored record.
    if (IsStandardLength() && time > 0.0f && beaten && GameData::trackRecords) {
        GameData::trackRecords->Set(track, std::make_shared<DicEntry>(time));
        // Each track is listed once, so the list's size is the number of different tracks with a
        // record set, and that number goes to the medal.
        if (!Contains(GameData::setTrackRecords, track)) GameData::setTrackRecords.push_back(track);
        Debug::LogWarning("SetRecordsCount: " + std::to_string(GameData::setTrackRecords.size()));
        if (Scripts::medalsManager)
            Scripts::medalsManager->UpdateMedal(MedalsManager::BEATALLTIMES,
                                                static_cast<int>(GameData::setTrackRecords.size()));
    }
    // Only a ranked place counts: -1 means the kart was never ranked. Alone on the track, a time trial
    // has no place to keep.
    if (player.playerControllerRacePosition > 0 && GameData::trackFinishPositions &&
        GameData::raceMode != RaceMode::TimeTrial) {
        auto stored = GameData::trackFinishPositions->TryGet(track);
        // The stored place can only improve: with 3 stored, finishing 2nd writes 2, while 3rd or
        // 4th changes nothing.
        if (!stored || player.playerControllerRacePosition < stored->i())
            GameData::trackFinishPositions->Set(track, std::make_shared<DicEntry>(static_cast<std::int32_t>(
                                                           player.playerControllerRacePosition)));
    }
}

void LevelScript::UnlockCharactersAndTracks(const std::string& aTrack, const std::string& aResult) {
    if (GameData::watchingReplay) return;
    Debug::Log("UnlockCharactersAndTracks received with Track: " + aTrack);
    // A time trial is won by everyone who finishes it: only races against the drivers unlock.
    if (GameData::raceMode == RaceMode::TimeTrial) return;
    const std::vector<std::string> unlocks = ConfigTree::Shared().Strings({"UnlockData", aTrack, "Tracks"});
    // Joy for the portal: half a point for each unlock.
    float intensity = CheckUnlockCharacters();
    // Characters were checked above whatever the result; tracks need a win. A win that opens two
    // tracks and a character gives 0.5 + 2 * 0.5 = 1.5.
    if (aResult == "Victory") {
        for (const std::string& unlocked : unlocks) {
            if (Contains(GameData::unlockedTracks, unlocked)) continue;
            GameData::unlockedTracks.push_back(unlocked);
            // Marked new in the track choice until the player first picks it.
            GameData::newTracks.push_back(unlocked);
            if (interfaceScript) interfaceScript->trackUnlocked = true;
            Debug::Log("Unlocked new rallystage! " + unlocked);
            intensity += 0.5f;
        }
        if (MedalsBaseManager* medals = Scripts::medalsManager.get()) {
            medals->UpdateMedal(MedalsManager::WIN1RACE, 1);
            // Totals are passed here, so the medals are updated after both unlock steps and
            // include what this race has just opened.
            medals->UpdateMedal(MedalsManager::ALLTRACKS, static_cast<int>(GameData::unlockedTracks.size()));
            medals->UpdateMedal(MedalsManager::ALLCHARACTERS,
                                static_cast<int>(GameData::unlockedCharacters.size()));
            medals->UpdateMedal(MedalsManager::WIN100RACES, 1);
        }
    } else if (aResult == "Defeat" && Scripts::medalsManager) {
        Scripts::medalsManager->UpdateMedal(MedalsManager::LOSE1RACE, 1);
    }
    const bool won =
        std::any_of(GameData::WonTracks.begin(), GameData::WonTracks.end(),
                    [](const std::string& t) { return t.find(Data::track) != std::string::npos; });
    if (!won) GameData::WonTracks.push_back(Data::track);
    if (intensity > 0.0f) Advertisements::HappyTime(intensity);
}

// Unlocks at most one character per call, the first affordable one in key order. Stars are
// compared, not spent: with 25 stars and locked prices of 10 and 20, one is won now and the other
// on a later call.
float LevelScript::CheckUnlockCharacters() {
    const ConfigTree prices = ConfigTree::Shared().At({"CharacterUnlockStars"});
    // Every character with a price can be won, the Dragon too, though it sits out the computer's roster.
    for (const std::string& key : prices.Keys({})) {
        // A price equal to the stars is enough, and a price that cannot be read counts as 0.
        if (Contains(GameData::unlockedCharacters, key) || prices.Int({key}, 0) > GameData::stars) continue;
        GameData::unlockedCharacters.push_back(key);
        GameData::newCharacters.push_back(key);
        if (interfaceScript) interfaceScript->carUnlocked = true;
        Debug::Log("Unlocked new character! " + key);
        return 0.5f;
    }
    return 0.0f;
}

// =========================================================================================================
// Pause
// =========================================================================================================

void LevelScript::PauseGame(bool aTrackEvent) {
    Debug::Log("Game paused");
    engine::Cursor::setLockState(engine::CursorLockMode::None);
    if (aTrackEvent) Advertisements::TrackEvent(Tracking::GameplayStop);
    MuteEffectsForPause(true);
    if (interfaceScript) interfaceScript->pauseGame();
    // Set at once, ahead of the delayed freeze, so that leaving the race within those two frames
    // still goes through UnPauseGame.
    Data::pause = true;
    // The freeze waits two frames; an unpause before then cancels it.
    if (pPendingFreeze) StopSequence(pPendingFreeze);
    pPendingFreeze = StartSequence(ActualPause());
}

engine::Sequence LevelScript::ActualPause() {
    co_await engine::WaitForEndOfFrame();
    co_await engine::WaitForEndOfFrame();
    // The handle is cleared once the waits are over, so a later unpause does not try to stop a
    // sequence that has done its work.
    pPendingFreeze = 0;
    // Already frozen (a second pause): keep the scale the unpause must restore.
    if (engine::Time::timeScale() > 0.0f) pTimeScale = engine::Time::timeScale();
    engine::Time::setTimeScale(0.0f);
}

void LevelScript::UnPauseGame(bool aTrackEvent) {
    if (aTrackEvent) Advertisements::TrackEvent(Tracking::GameplayStart);
    // A freeze still waiting must be cancelled first, or it would stop time after the game had
    // resumed, with Data::pause already false.
    if (pPendingFreeze) {
        StopSequence(pPendingFreeze);
        pPendingFreeze = 0;
    }
    // A pause at scale 1 saves 1; a second pause finds 0 and leaves the saved 1, so this returns
    // to normal speed after either.
    engine::Time::setTimeScale(pTimeScale);
    if (interfaceScript) interfaceScript->unPauseGame();
    MuteEffectsForPause(false);
    Data::pause = false;
}

// =========================================================================================================
// Leaving the race
// =========================================================================================================

void LevelScript::RetryGame() {
    // Leaving RACE first stops the ranking while the old scene waits to be replaced.
    levelState = INTRO;
    CameraManager::Reset();
    if (Data::pause) UnPauseGame(true);
    Debug::Log("Attempt to retry Level");
    // Retry and quit load the same "Game" scene. Data::scene decides what comes up: it is left
    // unchanged here, while QuitGame sets it to "Menu", which makes Awake drop this component.
    LoadApplicationLevel("Game");
}

void LevelScript::QuitGame() {
    CameraManager::Reset();
    if (Data::pause) UnPauseGame();
    Debug::Log("Attempt to quit Level");
    Data::retried = false;
    Data::scene = "Menu";
    LoadApplicationLevel("Game");
}

void LevelScript::NextLevel() {
    if (Data::pause) UnPauseGame();
    Debug::Log("Attempt to go to next Level");
    LoadApplicationLevel("Loading");
}

void LevelScript::LoadApplicationLevel(const std::string& aScene) {
    if (Scripts::audioManager) {
        // The audio manager outlives the scene, so effects still playing would carry on into the
        // next one.
        Scripts::audioManager->StopAllSFX();
        // The audio manager's object lives on across scenes.
        Scripts::audioManager->transform()->SetParent(nullptr, true);
    }
    Scenes().LoadScene(aScene, engine::LoadSceneMode::Single);
}

} // namespace game
