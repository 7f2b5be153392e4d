// The player's kart: input, hop and drift, the result report, the autopilot, the player data and the
// split-screen catch-up.
#include "game/race/KartPlayer.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "engine/spline/Spline.h"
#include "game/audio/GlobalAudio.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraScript.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/GameData.h"
#include "game/core/Scripts.h"
#include "game/progression/MedalsManager.h"
#include "game/race/KartScript.h"
#include "game/race/LevelScript.h"
#include "game/race/TrackData.h"

#include <algorithm>

namespace game {

using engine::Input;
using engine::Vector3;
namespace Mathf = engine::Mathf;

namespace {
// The reset control is read as an axis, so it has to pass this value before it counts as pressed.
constexpr float kResetThreshold = 0.1f;
// A touch throttle pulled back less than this coasts; further back it reverses.
constexpr float kTouchReverse = -0.3f;
// Places 1 to 3 are a victory.
constexpr int kLastWinningPlace = 3;
} // namespace

// Runs in a fixed order: read the controls, choose who drives, publish the race data, then work
// out the catch-up. Choosing the driver sets the input fields that KartScript uses in its physics
// steps.
void KartPlayer::UpdateSpecific() {
    // A replayed input replaces the devices completely; everything after this line reads
    // driverInput and cannot tell the two apart.
    driverInput = replayInput ? *replayInput : ReadDevices();
    if (driverInput.reset && RaceState() == LevelScript::RACE) ResetKart();

    if (isFinished) {
        // Called on every update after the finish, so ReportFinish itself has to prevent a second
        // report.
        ReportFinish();
        if (TrackData::trackPath) Autopilot();
    } else if (OnAutopilot(*this)) {
        if (replayInput && replayDecisions)
            FollowDecisions();
        else if (TrackData::trackPath)
            Autopilot();
    } else {
        // Steering and throttle are taken in any race state, while hop and drift wait for RACE.
        ApplyInput();
        if (RaceState() == LevelScript::RACE) HopAndDrift();
    }
    if (Data::cheats) DebugKeys();
    WritePlayerData();
    SplitScreenCatchUp();
}

bool KartPlayer::OnAutopilot(const KartController& aController) {
    return autopilot && !aController.isAIController;
}

// --- finish ----------------------------------------------------------------------------------------------

void KartPlayer::ReportFinish() {
    PlayerData& data = playerData();
    // The result, the record and the results rows all take the time the finish counted, not last frame's.
    data.playerControllerRaceTime = raceTime + lapTime;
    // Third place still wins; fourth takes the failure call.
    const bool victory = racePosition <= kLastWinningPlace;
    // On a split screen the guard is the player's own flag, because the two karts finish at
    // different times and the second must still be reported after the first.
    if (GameData::splitScreen) {
        if (data.playerControllerIsFinished) return;
        data.playerControllerIsFinished = true;
        ShowResultsCamera();
        RecordFirstPlace();
        if (!Scripts::levelScript) return;
        if (victory)
            Scripts::levelScript->FinishRaceSplitScreen(playerID);
        else
            Scripts::levelScript->FailRaceSplitScreen(playerID);
        return;
    }
    // A race already ended (a debug win or loss) is not reported again.
    if (RaceState() == LevelScript::FINISHED) return;
    data.playerControllerIsFinished = true;
    // Comes before the level script check, so a first place is recorded even when there is no
    // level script to tell.
    RecordFirstPlace();
    if (!Scripts::levelScript) return;
    if (victory)
        Scripts::levelScript->FinishRace(playerID);
    else
        Scripts::levelScript->FailRace(playerID);
}

void KartPlayer::ShowResultsCamera() const {
    // Player numbers start at 1 and the list at 0. A playerID of 0 becomes a huge unsigned index,
    // which the range check rejects.
    const std::size_t index = static_cast<std::size_t>(playerID - 1);
    if (index >= CameraManager::cameraList.size()) return;
    if (CameraScript* camera = CameraManager::ScriptOf(CameraManager::cameraList[index].get()))
        camera->ShowResultsCamera();
}

void KartPlayer::RecordFirstPlace() {
    // Alone in a time trial, first place is no feat.
    if (racePosition != 1 || GameData::raceMode == RaceMode::TimeTrial) return;
    Debug::LogWarning("Check finished first list");
    // Holds a track at most once: winning the same track again leaves the count, and so the medal
    // value, unchanged.
    auto& tracks = GameData::finishedFirstTracks;
    if (std::find(tracks.begin(), tracks.end(), Data::track) == tracks.end()) {
        Debug::LogWarning("not in list");
        tracks.push_back(Data::track);
    }
    Debug::LogWarning("count: " + std::to_string(tracks.size()));
    if (Scripts::medalsManager)
        Scripts::medalsManager->UpdateMedal(MedalsManager::FIRSTPLACEALLTRACKS,
                                            static_cast<int>(tracks.size()));
}

// Drives along the track path and writes the same input fields as a person's controls would. The
// caller checks that a path exists.
void KartPlayer::Autopilot() {
    const float steering = FollowPath();
    // The path steering is scaled first and then held to the range of a real axis, -1 to 1.
    inputHorAxis = Mathf::Clamp(tuning.player.autopilotSteering * steering, -1.0f, 1.0f);
    const Vector3 ahead =
        TrackData::PathPoint(pTargetProgression + tuning.player.autopilotLookAhead) - transform()->position();
    // Drifts when the look-ahead point lies behind the kart's side line: 120 degrees off the
    // heading drifts, 60 does not.
    inputDrift = Vector3::Angle(transform()->forward(), ahead) > 90.0f ? 1.0f : 0.0f;
    inputVerAxis = 1.0f;
    // Looking back stays with the person even while the computer steers.
    inputLookBack = driverInput.lookBack;
}

// Takes the recorded values unscaled, since they are already decisions. Drift becomes 1 or 0
// because KartScript tests inputDrift against zero.
void KartPlayer::FollowDecisions() {
    inputHorAxis = driverInput.steer;
    inputVerAxis = driverInput.throttle;
    inputDrift = driverInput.drift ? 1.0f : 0.0f;
    inputLookBack = driverInput.lookBack;
}

// --- input -----------------------------------------------------------------------------------------------

DriverInput KartPlayer::ReadDevices() const {
    DriverInput input;
    input.lookBack = Input::GetAxis(playerInputLookBackAxis);
    // True in the frame the button goes down, so holding it does not use up a stack. Either the
    // device button or the touch button will do.
    input.use = Input::GetButtonDown(playerInputUseAxis) || Input::virtualInput().GetButtonDown("Use");
    input.reset = Input::GetAxis(playerInputResetAxis) > kResetThreshold;
    if (GameData::isMobile) {
        const engine::VirtualInput& touch = Input::virtualInput();
        input.steer = touch.GetAxis(playerInputHorizontalAxis);
        const float throttle = touch.GetAxis(playerInputVerticalAxis);
        // Touch throttle has three settings: 0.2 forward gives 1, -0.2 gives 0 and -0.5 gives -1.
        input.throttle = throttle > 0.0f ? 1.0f : (throttle < kTouchReverse ? -1.0f : 0.0f);
        input.drift = touch.GetButton("Drift");
        return input;
    }
    input.steer = Input::GetAxis(playerInputHorizontalAxis);
    input.throttle = Input::GetAxis(playerInputVerticalAxis);
    input.drift = Input::GetAxis(playerInputDriftAxis) > 0.0f;
    return input;
}

void KartPlayer::ApplyInput() {
    inputHorAxis = driverInput.steer;
    inputVerAxis = driverInput.throttle;
    // Sets drift, not the inputDrift that KartScript reads and the autopilot writes directly.
    drift = driverInput.drift;
    // The touch controls have no look-back.
    if (!GameData::isMobile) inputLookBack = driverInput.lookBack;
}

void KartPlayer::DebugKeys() {
    using engine::KeyCode;
    // These keys act on release and call the effects directly, so no inventory stack is needed or
    // used up.
    if (Input::GetKeyUp(KeyCode::Keypad1)) hitPuddle("WaterDefault");
    if (Input::GetKeyUp(KeyCode::Keypad2)) equipItemTurbo();
    if (Input::GetKeyUp(KeyCode::Keypad3)) equipItemRocket();
    if (Input::GetKeyUp(KeyCode::Keypad4)) equipItemBalloon();
    if (Input::GetKeyUp(KeyCode::Keypad5)) equipItemTank();
    if (Input::GetKeyUp(KeyCode::Keypad6)) equipItemHammer();
    if (Input::GetKeyUp(KeyCode::Keypad7)) equipItemBlock();
    if (Input::GetKeyUp(KeyCode::Keypad8)) equipItemHoming();
    if (Input::GetKeyUp(KeyCode::Keypad9)) equipItemTornado();
    if (Input::GetKeyUp(KeyCode::Keypad0)) hitItemRocket();
    if (!Scripts::medalsManager) return;
    // Number keys push a medal a hundred steps on.
    const std::pair<KeyCode, int> medalKeys[] = {{KeyCode::Alpha1, MedalsManager::ALLCHARACTERS},
                                                 {KeyCode::Alpha2, MedalsManager::ALLTRACKS},
                                                 {KeyCode::Alpha3, MedalsManager::BEATALLTIMES},
                                                 {KeyCode::Alpha4, MedalsManager::COLLECT100ITEMS},
                                                 {KeyCode::Alpha5, MedalsManager::FIRSTPLACEALLTRACKS},
                                                 {KeyCode::Alpha6, MedalsManager::HIT100TURBOPADS},
                                                 {KeyCode::Alpha7, MedalsManager::HIT25OPPONENTS},
                                                 {KeyCode::Alpha8, MedalsManager::LOSE1RACE},
                                                 {KeyCode::Alpha9, MedalsManager::WIN100RACES},
                                                 {KeyCode::Alpha0, MedalsManager::WIN1RACE}};
    for (const auto& [key, medal] : medalKeys)
        if (Input::GetKeyDown(key)) Scripts::medalsManager->UpdateMedal(medal, 100);
}

// --- race data -------------------------------------------------------------------------------------------

void KartPlayer::WritePlayerData() {
    PlayerData& data = playerData();
    data.playerControllerTrackProgression = trackProgression;
    data.playerControllerLaps = laps;
    // Has to run before the two copies below, or the published inventory would still show the item
    // just used.
    UseItems();
    data.playerControllerItems = items;
    data.playerControlleritemsCount = itemsCount;
    data.playerControllerRaceTime = raceTime + lapTime;
    data.playerControllerRacePosition = racePosition;
    data.playerControllerWrongWay = WatchWrongWay();
}

// Compares the kart's heading with the path's direction at its own progress. Outside a running
// race the watch is cleared, so no earlier wrong-way time carries over.
bool KartPlayer::WatchWrongWay() {
    if (isFinished || RaceState() != LevelScript::RACE || !TrackData::trackPath) {
        pWrongWay.Clear();
        return false;
    }
    Vector3 path = TrackData::trackPath->GetTangentAtNormalizedDistance(trackProgression);
    Vector3 heading = transform()->forward();
    // Height is dropped from both directions, so a slope does not weaken the comparison.
    path.y = heading.y = 0.0f;
    // Pointing straight up or down (a flip) says nothing about the way round.
    constexpr float kFlat = 1e-4f;
    // These are squared lengths, so the limit is a flat length of 0.01. Below it the last answer
    // stands and no time is added.
    if (path.sqrMagnitude() < kFlat || heading.sqrMagnitude() < kFlat) return pWrongWay.showing();
    // The dot product of the unit vectors is 1 along the path, 0 across it and -1 straight against
    // it.
    return pWrongWay.Update(Vector3::Dot(path.normalized(), heading.normalized()), engine::Time::deltaTime());
}

void KartPlayer::UseItems() {
    // A hit kart keeps its items: a press during the hit is dropped, not stored for later.
    if (pGotHit) return;
    if (items.empty()) {
        playerInputUsePressed = false;
        return;
    }
    playerInputUsePressed = driverInput.use;
    if (!playerInputUsePressed) return;
    // Equip before using up: the argument refers to the front entry, which UseUpFirstItem may
    // erase.
    EquipItem(items[0]);
    // The use counts even when the item declines (a second hammer while one is held).
    UseUpFirstItem();
}

void KartPlayer::SplitScreenCatchUp() {
    if (!GameData::splitScreen) return;
    // Player 1 compares with entry 2, the other player with entry 1.
    const PlayerData& other = GameData::playerData[playerID == 1 ? 2 : 1];
    // Cleared first, so a handicap from an earlier frame ends as soon as the kart is level or in
    // front.
    pRubberbandHandicap = 0.0f;
    if (racePosition <= other.playerControllerRacePosition) return;
    const float length = TrackData::trackLength;
    // Distance counts whole laps plus progress. On a track of length 1000, lap 1 at 0.20 against
    // lap 1 at 0.25 gives 1200 - 1250 = -50. The sign is flipped below, so being behind becomes a
    // higher top speed in KartScript::ApplySpeed.
    const float ahead =
        length * (trackProgression + static_cast<float>(laps)) -
        length * (other.playerControllerTrackProgression + static_cast<float>(other.playerControllerLaps));
    // Up to 8 units of top speed for a player more than 30 units behind the other.
    if (ahead <= tuning.player.catchUpBehind || ahead > tuning.player.catchUpAhead)
        pRubberbandHandicap = -Mathf::Clamp(tuning.player.catchUpFactor * ahead, -tuning.player.catchUpMost,
                                            tuning.player.catchUpMost);
}

} // namespace game
