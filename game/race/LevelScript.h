// The race flow controller of the race scene: loads the chosen track on top of it, builds the race once the
// track is there, holds the race state every race part consults, ranks the karts, starts, pauses and ends
// the race, applies records, unlocks and saving, and leaves the race. Registered as Scripts.levelScript.
#pragma once

#include "engine/scene/Component.h"
#include "game/race/RacePhase.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

class InterfaceScript;
class KartController;

class LevelScript : public engine::Component, public RacePhase {
public:
    engine::Ref<InterfaceScript> interfaceScript;
    // The input manager is updated every frame while set.
    bool acceptUserInput = false;
    gameState levelState = INTRO;
    // The track has been found and built.
    bool levelLoaded = false;
    // The GameplayStart tracking event of this race has been sent.
    static inline bool eventSent = false;
    // The time scale an unpause restores.
    float pTimeScale = 1.0f;
    // Frames the track's scene objects may take to appear; a track that is not there by then never comes.
    static constexpr int kTrackLoadFrames = 600;
    // Seconds of game time a built race may spend in its intro and countdown before it counts as stuck.
    static constexpr float kStartSeconds = 180.0f;
    // The same without a race display to run the countdown: the intro flights end well before this.
    static constexpr float kStartSecondsWithoutDisplay = 40.0f;
    // Why the race cannot start (the track did not load, the race display never counted down); empty while
    // all is well. Set a frame before the race leaves for the menu.
    std::string cannotStart;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Ends the intro (its last flight, or the Skip button): the countdown phase and the race display's start
    // sequence.
    void StartCountdown();
    // Called by the countdown one second after the lights turn green.
    void StartRace();
    // A single player's finish (a victory in the first three places) or failure.
    void FinishRace(int aPlayer);
    void FailRace(int aPlayer);
    void FinishRaceSplitScreen(int aPlayer);
    void FailRaceSplitScreen(int aPlayer);
    void CheckTrackRecordBeaten(int aPlayer);
    // aResult is "Victory" or "Defeat".
    void UnlockCharactersAndTracks(const std::string& aTrack, const std::string& aResult);
    // Unlocks the first affordable locked character of the roster; 0.5 when one was, else 0.
    float CheckUnlockCharacters();

    void PauseGame() { PauseGame(true); }
    void PauseGame(bool aTrackEvent);
    void UnPauseGame() { UnPauseGame(true); }
    void UnPauseGame(bool aTrackEvent);
    void RetryGame();
    void QuitGame();
    void NextLevel();
    // Stops the sound effects and loads the scene in place of the current ones.
    static void LoadApplicationLevel(const std::string& aScene);

    void CheatWin();
    void CheatLose();

    // Rebuilds GameData.kartPosition from laps and progression, leader first.
    void UpdateKartPositionOrder();
    // 1-based place of the kart in the current ranking, or -1 when it is not ranked.
    int FindPositionOfKartController(const KartController* aKart) const;

private:
    engine::Sequence LoadLevel();
    // Waits a frame at a time while an ad roll is showing.
    engine::Sequence IsAdDone();
    engine::Sequence WaitForLevelStreamed();
    engine::Sequence ActualPause();
    // True once the track's scene objects exist and the race has been built.
    bool IsLevelLoadingComplete(std::string_view aLevel);
    // Takes the player's race time as the stage time and logs it.
    void LogRaceEnd(bool aFinished, int aPlayer) const;
    // With cheats on: L fails, Y wins, comma retries, period quits.
    void DebugKeys();
    // Gives up a race that cannot start: says why, and leaves for the menu a frame later.
    void GiveUp(const std::string& aWhy);
    engine::Sequence LeaveForTheMenu();
    // A race still in its intro or countdown long after the track was built.
    void CheckStarted();

    int pLoadFrames = 0;
    double pBuiltAt = 0.0;
    // The karts by progress, kept between frames so that ordering them allocates nothing.
    std::vector<std::pair<double, KartController*>> pOrdered;

    // The deferred freeze of the last pause while it waits; 0 when none is pending.
    std::uint64_t pPendingFreeze = 0;
};

} // namespace game
