// The registry through which the game's single managers and scene controllers find each other.
// It holds references only: a destroyed controller reads as null. The exceptions are the input
// manager and the medal manager, plain objects (no scene object holds them) that the registry keeps for the
// run. They are shared pointers so that every layer can include the registry without their headers; the
// start-up flow fills and empties it (game/startup/Scripts.cpp). The registry also passes on the few calls
// that go up the layers (the race's input step, the medal pop-up, a video's reward), so that the race, the
// medals and the ad adapters need not include the input manager or the interface.
#pragma once

#include "engine/scene/Object.h"

#include <memory>

namespace game {

class MenuScript;
class LevelScript;
class InterfaceScript;
class GlobalAudio;
class InterfacePanel;
class InputManager;
class MedalsBaseManager;
class RaceRecorder;
class ReplayPlayer;
class TimeTrial;

class Scripts {
public:
    Scripts() = delete;

    static inline engine::Ref<MenuScript> menuScript;
    static inline engine::Ref<LevelScript> levelScript;
    static inline engine::Ref<InterfaceScript> interfaceScript;
    // Made by Init; lives for the run.
    static inline std::shared_ptr<InputManager> inputManager;
    static inline engine::Ref<GlobalAudio> audioManager;
    static inline engine::Ref<InterfacePanel> interfacePanel;
    // Made by the start-up code (a MedalsManager); lives for the run.
    static inline std::shared_ptr<MedalsBaseManager> medalsManager;
    // The recording of the race being driven, and the replay being played back (null when none).
    static inline engine::Ref<RaceRecorder> raceRecorder;
    static inline engine::Ref<ReplayPlayer> replayPlayer;
    // The time trial of the race being driven; null in other races and in the menus.
    static inline engine::Ref<TimeTrial> timeTrial;

    // A new input manager in inputManager.
    static void Init();
    // Empties every field (a new run in the same process, such as a test).
    static void Clear();

    // The input manager's UpdateInput (the players' input sets and the pause keys); nothing without one.
    static void UpdateRaceInput();
    // The interface's medal pop-up; nothing without an interface.
    static void DisplayTrophy(int aMedal);
    // The interface hands out a rewarded video's reward; nothing without an interface.
    static void GiveReward();
};

} // namespace game
