// The kart's race logic per frame: lap times, progression and laps, the finish, state timers, resets, the
// engine sounds, the reactions to road surfaces and items, and the path following of the drivers.
#include "game/race/KartController.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/Time.h"
#include "engine/spline/Spline.h"
#include "game/audio/GlobalAudio.h"
#include "game/core/ConfigTree.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/DicEntry.h"
#include "game/core/GameData.h"
#include "game/core/InvariantNumbers.h"
#include "game/core/Loader.h"
#include "game/core/Scripts.h"
#include "game/items/ItemStatistics.h"
#include "game/progression/MedalsManager.h"
#include "game/race/KartPlayer.h"
#include "game/race/KartScript.h"
#include "game/race/LevelScript.h"
#include "game/race/TrackData.h"
#include "game/race/presentation/KartPresentation.h"

namespace game {

using engine::Vector3;
namespace Mathf = engine::Mathf;

namespace {
// A reset faces the kart towards the path this far ahead.
constexpr float kResetLookAhead = 0.028f;
constexpr int kNearestPointIterations = 10;
// The half-way band and the start/finish band, in normalized distance.
constexpr float kHalfWayStart = 0.5f;
constexpr float kHalfWayEnd = 0.508f;
// The band must be wider than the distance a kart covers in one step, or the crossing is missed.
// On a path of 1000 units it is 8 units long; the half-way band has the same width.
constexpr float kLineBandEnd = 0.008f;
// Two karts finishing at the same time are told apart by this much.
constexpr float kFinishTieStep = 0.01f;
// The final-lap jingle plays this long before the music comes back.
constexpr float kFinalLapJingleSeconds = 3.0f;
constexpr float kSpeechPause = 0.3f;

constexpr const char* kEngineLoopClip = "Audio/SFX/Effects/KartEngineLoop_SFX";
constexpr const char* kEngineIdleClip = "Audio/SFX/Effects/KartEngineIdle_SFX";
constexpr const char* kKartSlideClip = "Audio/SFX/Effects/KartSlide_SFX";

// The source starts silent and loops from creation on; UpdateEngineSound then only moves its
// volume and pitch and does not start or stop it.
engine::AudioSource* AddLoopingSource(engine::GameObject& anObject, const char* aClip, int aPriority) {
    auto* source = anObject.AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::LoadResource(aClip);
    source->priority = aPriority;
    source->volume = 0.0f;
    source->loop = true;
    source->Play();
    return source;
}
} // namespace

RacePhase::gameState KartController::RaceState() {
    // The INTRO fallback has effects elsewhere: without a level script the lap clock stands still
    // and the engine sources are held at volume 0.
    return Scripts::levelScript ? Scripts::levelScript->levelState : LevelScript::INTRO;
}

PlayerData& KartController::playerData() const {
    // Computer drivers keep playerID 0 and so reach the same entry as the single player; guard
    // writes with IsHumanDriver(). An ID outside the container throws from at().
    return GameData::playerData.at(static_cast<std::size_t>(playerID));
}

// --- creation --------------------------------------------------------------------------------------------

void KartController::Initialize(const std::string& aControllerName, int aPlayer) {
    controllerName = ConfiguredName(aControllerName);
    // A random count lets the karts make their first lane change at different waypoints.
    pWaypointsToPass = engine::Random::Range(0, 5);
    pKartScript = GetComponent<KartScript>();
    // The handicaps are copied here, so tuning has to be filled in before Initialize; a later
    // change to these two numbers does not reach the kart.
    pTankSpeedHandicap = tuning.controller.tankSpeedHandicap;
    pHammerSpeedHandicap = tuning.controller.hammerSpeedHandicap;

    // The comparison uses the character key passed in, not controllerName, which already holds the
    // configured display name.
    const bool playerOne = aControllerName == Data::kartPlayerOne;
    const bool playerTwo = GameData::splitScreen && aControllerName == Data::kartPlayerTwo;
    if ((playerOne || playerTwo) && !isGhost) {
        tEngineLoop = AddLoopingSource(*gameObject(), kEngineLoopClip, 2);
        tEngineIdle = AddLoopingSource(*gameObject(), kEngineIdleClip, 1);
        tKartSlide = AddLoopingSource(*gameObject(), kKartSlideClip, 3);
    }

    // Player 1 reads "HorizontalPlayer1" and "DriftPlayer1", while 0 keeps the plain axis names.
    // The last four names are appended to, so a numbered player may be initialized only once.
    if (aPlayer > 0) {
        const std::string number = std::to_string(aPlayer);
        playerInputHorizontalAxis = "HorizontalPlayer" + number;
        playerInputVerticalAxis = "VerticalPlayer" + number;
        playerInputDriftAxis += "Player" + number;
        playerInputUseAxis += "Player" + number;
        playerInputLookBackAxis += "Player" + number;
        playerInputResetAxis += "Player" + number;
    }
    playerID = aPlayer;
}

std::string KartController::ConfiguredName(const std::string& aCharacter) {
    return ConfigTree::Shared().String({"Karts", aCharacter, "Name"}, "NotSet");
}

// --- frame -----------------------------------------------------------------------------------------------

void KartController::Update() {
    // Update and FixedUpdate test stepWithPhysics in opposite ways, so a kart is stepped by
    // exactly one of them. Stepping in both would count its timers and lap time twice.
    if (!pKartScript || stepWithPhysics) return;
    Step();
}

void KartController::FixedUpdate() {
    if (pKartScript && stepWithPhysics) Step();
}

bool KartController::SteersFreely() const {
    return isAIController || isFinished || KartPlayer::OnAutopilot(*this);
}

void KartController::HopAndDrift() {
    if (!drift) {
        // Letting go of the button re-arms the hop and ends the drift. While it stays down,
        // inputDrift keeps the 1 set by the hop.
        pKartScript->canJump = true;
        inputDrift = 0.0f;
        return;
    }
    // One press gives one hop; pressed in the air, it hops on landing while still held.
    if (pKartScript->canJump && pKartScript->isGrounded) {
        pKartScript->canJump = false;
        pKartScript->Jump();
        if (IsHumanDriver() && Scripts::audioManager) Scripts::audioManager->PlaySFX("Effects/KartJump");
        inputDrift = 1.0f;
    }
}

void KartController::Step() {
    const float deltaTime = engine::Time::deltaTime();
    // Lap time is added before the progression is checked, so the step that crosses the line still
    // counts towards the lap it completes.
    UpdateLapTimes();
    UpdateTrackProgression();
    UpdateEngineSound();
    // Equipment runs out before the state timers are looked at. A puddle or boost ending in the
    // same step then finds the tank or hammer flag already cleared and does not bring back an
    // expired handicap.
    CountDownEquipment(deltaTime);

    if (TrackData::trackPath &&
        TrackData::PathPoint(trackProgression).y - transform()->position().y > tuning.controller.fallDepth)
        ResetKart();
    // The flag is rewritten every step from the state, so no state change has to clear it. The
    // guard keeps computer drivers and ghosts from writing into a player's entry.
    if (IsHumanDriver())
        playerData().playerControllerNitroEnabled = controllerState == ControllerState::HITTURBOPAD;
    SetSplashEmission(controllerState == ControllerState::HITPUDDLE ||
                      controllerState == ControllerState::HITHAZARD);

    // UpdateSpecific runs last so that the driver decides on this step's progression, rank and
    // state. It is skipped while the state takes control away, and the inputs then keep the values
    // the hit gave them.
    if (StepControllerState(deltaTime)) UpdateSpecific();
}

void KartController::CountDownEquipment(float aDeltaTime) {
    if (pTankEquiped) {
        pStateEquipTankTime -= aDeltaTime;
        if (pStateEquipTankTime < 0.0f) {
            // Outside RACING, pSpeedHandicap belongs to the boost, puddle or hit in progress, so
            // running out of tank time must not touch it. The end of a boost or puddle picks the
            // value anew through RestingSpeedHandicap.
            if (controllerState == ControllerState::RACING) pSpeedHandicap = 0.0f;
            if (tEngineLoop) {
                tEngineLoop->clip = engine::AudioClip::LoadResource(kEngineLoopClip);
                tEngineLoop->Play();
            }
            pTankEquiped = false;
        }
    }
    if (pHammerEquiped) {
        pStateEquipHammerTime -= aDeltaTime;
        if (pStateEquipHammerTime < 0.0f) {
            if (controllerState == ControllerState::RACING) pSpeedHandicap = 0.0f;
            pHammerEquiped = false;
        }
    }
}

float KartController::RestingSpeedHandicap() const {
    if (pHammerEquiped) return pHammerSpeedHandicap;
    if (pTankEquiped) return pTankSpeedHandicap;
    return 0.0f;
}

bool KartController::StepControllerState(float aDeltaTime) {
    switch (controllerState) {
    case ControllerState::RACING: {
        const auto state = RaceState();
        if (state == LevelScript::RACE || state == LevelScript::FINISHED) {
            UpsideDownCheck();
            GetStuckCheck();
            pSpeechDelay -= aDeltaTime;
            // Both timers count only in this state. The immunity set by hitHazard therefore starts
            // running after the spin is over, and a speech pause stands still during a hit.
            pHazardImmuneTime -= aDeltaTime;
        }
        return true;
    }
    case ControllerState::HITTURBOPAD:
        pStateTurboPadTime -= aDeltaTime;
        // Full boost for the first second, then a fast decay frame by frame.
        pSpeedHandicap *= Mathf::Clamp(pStateTurboPadTime, 0.0f, 1.0f);
        if (pStateTurboPadTime < 0.0f) {
            controllerState = ControllerState::RACING;
            // The decay has wiped out the handicap of a tank or hammer that is still running, so
            // it is put back here.
            pSpeedHandicap = RestingSpeedHandicap();
        }
        return true;
    case ControllerState::HITPUDDLE:
        pStatePuddleTime -= aDeltaTime;
        if (pStatePuddleTime < 0.0f) {
            pSpeedHandicap = RestingSpeedHandicap();
            // Step set the emission before this timer ran out, so it is switched off here instead
            // of one step later.
            SetSplashEmission(false);
            pStateTurboPadTime = 0.0f;
            // A puddle can take over from a hit state, whose own timer then stops. Without
            // clearing the flag here the kart would stay blocked against further hits.
            pGotHit = false;
            controllerState = ControllerState::RACING;
        }
        return true;
    case ControllerState::HITHAZARD:
        pStateHazardTime -= aDeltaTime;
        if (pStateHazardTime < 0.0f) {
            pGotHit = false;
            pStateTurboPadTime = 0.0f;
            SetSplashEmission(false);
            controllerState = ControllerState::RACING;
        }
        // Spinning, the driver has no control.
        return false;
    case ControllerState::HITTORNADO:
        pStateHitTornadoTime -= aDeltaTime;
        if (pStateHitTornadoTime < 0.0f) EndHit();
        // The tornado's throttle has to last for the whole hit, so the driver's step is held back
        // until a later step finds the state back at RACING.
        return false;
    case ControllerState::HITROCKET:
        pStateHitRocketTime -= aDeltaTime;
        if (pStateHitRocketTime < 0.0f) EndHit();
        // Rocket and hammer hits leave the driver in control: the speed is cut once at the moment
        // of the hit and the driver's step goes on running.
        return true;
    case ControllerState::HITHAMMER:
        pStateHitHammerTime -= aDeltaTime;
        if (pStateHitHammerTime < 0.0f) EndHit();
        return true;
    // These states have no timer here; the equipment's time is counted by CountDownEquipment
    // whatever the state.
    case ControllerState::EQUIPTANK:
    case ControllerState::EQUIPHAMMER:
        break;
    }
    return true;
}

void KartController::EndHit() {
    pGotHit = false;
    // The pad timer counts down only in HITTURBOPAD, so a hit during a boost freezes it. Left at
    // 1.8, for example, it would make hitTurboPad refuse every later pad.
    pStateTurboPadTime = 0.0f;
    controllerState = ControllerState::RACING;
}

void KartController::UpdateLapTimes() {
    const auto state = RaceState();
    if (state != LevelScript::INTRO && state != LevelScript::COUNTDOWN && !isFinished)
        lapTime += engine::Time::deltaTime();
}

// --- progression and laps --------------------------------------------------------------------------------

void KartController::UpdateTrackProgression() {
    if (!TrackData::trackPath) {
        Debug::LogWarning("Warning! Early out at UpdateTrackProgression, no track path found!");
        return;
    }
    racePosition = Scripts::levelScript ? Scripts::levelScript->FindPositionOfKartController(this) : -1;
    // The laps are judged on the position stored here, so this has to come before the band tests.
    StoreNearestPathPoint(transform()->position());

    // A lap counts only after the kart has been in the half-way band, so driving back and forth
    // over the line adds nothing. The flag starts as true, which makes the first crossing after
    // the start begin lap 1.
    if (trackProgression >= kHalfWayStart && trackProgression < kHalfWayEnd && !pBeenHalfWay)
        pBeenHalfWay = true;
    if (trackProgression >= 0.0f && trackProgression < kLineBandEnd && pBeenHalfWay) CountLap();
    // With 3 race laps the fourth crossing finishes the race, because the first one only starts
    // lap 1. CountLap has by then added the last lap to raceTime, which Finish uses as its key.
    if (laps > GameData::raceLaps && !isFinished) Finish();
}

Vector3 KartController::StoreNearestPathPoint(Vector3 aPosition) {
    // The spline works relative to the path object's position, so the origin is taken off before
    // the search and added back to the result.
    const Vector3 origin = TrackData::trackPath->transform()->position();
    const engine::SplineHit hit =
        TrackData::trackPath->NearestPoint(aPosition - origin, kNearestPointIterations, pSplineSample);
    // The sample found becomes the start of the next search. Every caller moves the kart's stored
    // progression as well, even when it only wants a point.
    pSplineSample = hit.sample;
    pSplineKnot = hit.knot;
    pSplineTangent = hit.tangent;
    trackProgression = hit.normalizedDistance;
    return hit.point + origin;
}

void KartController::CountLap() {
    pBeenHalfWay = false;
    laps += 1;
    GlobalAudio* audio = Scripts::audioManager.get();
    // The counter names the lap now starting, so equality means the final lap begins. With a
    // single race lap that is already the first crossing.
    if (laps == GameData::raceLaps && IsHumanDriver()) {
        if (audio) {
            audio->SetMusicVolume("GameMusic", 0.0f);
            // The other sounds are stopped before the jingle starts; the other way round the
            // jingle would be cut off too.
            audio->StopAllSFX();
            audio->PlaySFX("Jingles/FinalLap");
        }
        Invoke(
            "ResumeGameMusic", [this] { ResumeGameMusic(); }, kFinalLapJingleSeconds);
    }
    if (IsHumanDriver() && !isFinished && audio) audio->PlaySFX("Interface/Lap");
    // The stretch from the start to the first crossing is added as well, so raceTime covers the
    // whole race. After the finish the laps go on counting, but the race time stays fixed.
    if (!isFinished) raceTime += lapTime;
    lapTime = 0.0f;
}

void KartController::Finish() {
    isFinished = true;
    // Every kart that comes in after this slot's player was marked as finished rings the bell.
    if (playerData().playerControllerIsFinished && Scripts::audioManager)
        Scripts::audioManager->PlaySFX("Interface/RankFinish");
    // Each key of the finish list belongs to one kart: a tie moves the later kart on by a hundredth.
    while (GameData::finishList.contains(raceTime))
        raceTime += kFinishTieStep;
    GameData::finishList.emplace(raceTime, engine::Ref<KartController>(this));
    Debug::Log(controllerName + " is Finished " + std::to_string(racePosition) +
               "! Racetime:" + InvariantNumbers::FormatFloat(raceTime));
}

void KartController::ResumeGameMusic() {
    if (Scripts::audioManager)
        Scripts::audioManager->SetMusicVolume("GameMusic", GlobalAudio::ConfiguredMusicVolume());
}

// --- voices and item sounds ------------------------------------------------------------------------------

void KartController::PlayCharacterSFX(const std::string& anAudioSource) {
    if (isGhost) return;
    GlobalAudio* audio = Scripts::audioManager.get();
    if (RaceState() == LevelScript::FINISHED || !audio) return;
    // A computer driver's line is heard from its kart and is dropped during the pause; a person's
    // line plays without a position and is not held back.
    if (isAIController) {
        // Computer drivers keep a short pause between two lines.
        if (pSpeechDelay > 0.0f) return;
        audio->PlaySFX3D(anAudioSource, gameObject());
    } else {
        audio->PlaySFX(anAudioSource);
    }
    pSpeechDelay = kSpeechPause;
}

void KartController::PlayVoice(const std::string& aVoice) {
    // The character key appears twice: "Default" with the voice "Hit" gives
    // "Characters/Default/DefaultHit".
    PlayCharacterSFX("Characters/" + controllerCharacter + "/" + controllerCharacter + aVoice);
}

void KartController::PlayItemSFX(const std::string& anAudioSource) {
    if (RaceState() != LevelScript::FINISHED && Scripts::audioManager)
        Scripts::audioManager->PlaySFX3D(anAudioSource, gameObject());
}

// --- engine sound ----------------------------------------------------------------------------------------

void KartController::UpdateEngineSound() {
    // The sources exist only on the karts of human players, so computer drivers and ghosts leave
    // here.
    if (!tEngineLoop || !tEngineIdle || !tKartSlide) return;
    const auto state = RaceState();
    if (Data::muteAllSound || Data::pause || state == LevelScript::FINISHED || state == LevelScript::INTRO) {
        tEngineLoop->volume = tEngineIdle->volume = tKartSlide->volume = 0.0f;
        return;
    }
    const float speed = pKartScript->currentSpeed;
    // The engine roars with the players' throttle, whichever control they gave it.
    const bool throttleKey = engine::Input::GetAxisRaw("Vertical") > 0.0f;
    // The throttle gives half the loop volume and speed the other half, which is full at 5.
    // Throttle at speed 3 gives 0.5 + 0.3 = 0.8 of the effects volume.
    const float throttleBonus = throttleKey ? 0.5f : 0.0f;
    // Volumes stay within 0..1: reversing would otherwise turn the loop's volume negative.
    tEngineLoop->volume = Mathf::Clamp01((throttleBonus + Mathf::Min(0.5f, speed / 10.0f)) * Data::sfxVolume);
    tKartSlide->volume = speed > 1.0f && drift && pKartScript->isGrounded ? Data::sfxVolume : 0.0f;
    // Speed 30 gives a pitch of 1.39; the lower bound keeps a reversing kart at 1.
    tEngineLoop->pitch = tKartSlide->pitch = Mathf::Max(1.0f, 1.0f + 0.013f * speed);
    // The idle sound fades as speed rises: 0.75 of the effects volume at speed 10, silence from 40
    // on.
    tEngineIdle->volume = Mathf::Clamp01((1.0f - Mathf::Min(1.0f, speed / 40.0f)) * Data::sfxVolume);
}

// --- resets ----------------------------------------------------------------------------------------------

Vector3 KartController::GetResetPosition(Vector3 aCurrentPosition) {
    Debug::Log(TrackData::trackPath->gameObject()->name());
    // Asking for a position also stores its progression, knot and tangent in the kart.
    return StoreNearestPathPoint(aCurrentPosition);
}

void KartController::ResetKart() {
    if (!TrackData::trackPath) return;
    engine::Transform* root = transform();
    // The first call snaps the kart to the path and renews trackProgression, from which the
    // look-ahead point is then measured. The second call moves trackProgression on to that point,
    // so FindNewWaypoint searches from there until the next step measures the kart's real place
    // again.
    root->setPosition(GetResetPosition(root->position()));
    root->LookAt(GetResetPosition(TrackData::PathPoint(trackProgression + kResetLookAhead)));
    if (engine::Rigidbody* body = pKartScript->rigidBody.get()) {
        // Both velocities are cleared, or the body would carry its fall or tumble on from the new
        // place.
        body->setVelocity(Vector3::zero());
        body->setAngularVelocity(Vector3::zero());
    }
    pKartScript->currentSpeed = 0.0f;
    FindNewWaypoint();
    Debug::Log("Reset Vehicle, pfiew!");
}

void KartController::UpsideDownCheck() {
    const engine::Rigidbody* body = pKartScript->rigidBody.get();
    if (!body || body->velocity().magnitude() >= tuning.controller.stillSpeed) return;
    // The dot product is 1 for an upright kart, 0 on its side and -1 on its roof.
    if (Vector3::Dot(transform()->up(), Vector3::up()) < tuning.controller.upsideDownDot) {
        pUpsideDownTime += engine::Time::deltaTime();
        if (pUpsideDownTime > tuning.controller.upsideDownSeconds) {
            ResetKart();
            pUpsideDownTime = 0.0f;
        }
    } else {
        pUpsideDownTime = 0.0f;
    }
}

void KartController::GetStuckCheck() {
    const engine::Rigidbody* body = pKartScript->rigidBody.get();
    if (!body || body->velocity().magnitude() >= tuning.controller.stillSpeed) return;
    // The absolute value makes reversing against an obstacle count as well; a kart standing
    // without throttle is not stuck.
    if (Mathf::Abs(inputVerAxis) > tuning.controller.stuckThrottle) {
        pGetStuckTime += engine::Time::deltaTime();
        if (pGetStuckTime > tuning.controller.stuckSeconds) {
            ResetKart();
            pGetStuckTime = 0.0f;
        }
    } else {
        pGetStuckTime = 0.0f;
    }
}

// --- path following --------------------------------------------------------------------------------------

void KartController::FindNewWaypoint() {
    if (!TrackData::trackPath) return;
    // Unlike FollowPath, this takes a new target without waiting for the old one to be passed,
    // since a reset can put the kart anywhere relative to it. The lane stays as it was.
    const int ahead = TrackData::WaypointAhead(trackProgression);
    if (ahead < 0) return;
    pTargetProgression = TrackData::trackWaypoints[static_cast<std::size_t>(ahead)].alpha;
    pTargetPosition = TrackData::LanePoint(ahead, pPathOffsetPercentage);
}

float KartController::FollowPath() {
    const int ahead = TrackData::WaypointAhead(trackProgression);
    if (ahead >= 0) {
        // Progression falls back to 0 at the line, so a target near the end would never count as
        // passed. With the last waypoint at 0.98 and the kart now at 0.01, the plain comparison
        // fails and this test moves the target on.
        const bool crossedTowardsLast = trackProgression < TrackData::trackFirstWaypointAlpha &&
                                        pTargetProgression == TrackData::trackLastWaypointAlpha;
        if (trackProgression >= pTargetProgression || crossedTowardsLast) {
            pWaypointsToPass -= 1;
            if (pWaypointsToPass <= 0) PickNewLane();
            pTargetProgression = TrackData::trackWaypoints[static_cast<std::size_t>(ahead)].alpha;
            pTargetPosition = TrackData::LanePoint(ahead, pPathOffsetPercentage);
        }
    }
    // With a level nose the value is the sideways distance to the target, so a point 2 units to
    // the left gives 2. A target straight ahead and one straight behind both give 0.
    return Vector3::Cross(pTargetPosition - transform()->position(), transform()->forward()).y;
}

void KartController::PickNewLane() {
    pWaypointsToPass = engine::Random::Range(10, 15);
    float lane = static_cast<float>(engine::Random::Range(0, 5)) * tuning.controller.laneStep;
    // A lane change moves at most one step across the road.
    if (Mathf::Abs(lane - pPathOffsetPercentage) > tuning.controller.laneStep)
        lane = pPathOffsetPercentage +
               (lane > pPathOffsetPercentage ? tuning.controller.laneStep : -tuning.controller.laneStep);
    // With a step of 0.25, a kart at 0.5 that draws lane 1.0 moves to 0.75 only. The clamp keeps
    // the result on the road between 0 and 1.
    pPathOffsetPercentage = Mathf::Clamp01(lane);
}

// --- effects -------------------------------------------------------------------------------------------

void KartController::BuildPuddleSplash() {
    if (!pKartScript || !pKartScript->kart) return;
    engine::GameObject* splash = Loader::LoadInstance("Shared", "Effects/PuddleSplash_PS");
    if (!splash) return;
    splash->transform()->SetParent(pKartScript->kart->transform(), false);
    splash->transform()->setLocalPosition(Vector3::zero());
    splash->transform()->setLocalRotation(engine::Quaternion::identity());
    pPuddleSplash = splash->GetComponentInChildren<engine::ParticleSystem>(true);
    SetSplashEmission(false);
}

void KartController::SetSplashEmission(bool anEmitting) {
    if (pPuddleSplash) pPuddleSplash->emission.enabled = anEmitting;
}

void KartController::SetSplashMaterial(const std::string& anObjectName, const char* aSection,
                                       const char* aFallback, const char* aFolder) {
    if (!pPuddleSplash) return;
    // Names end in a three-digit number ("PuddleWater001"); templates count as the default.
    const std::string name = anObjectName.find("_Prefab") != std::string::npos ? "Default000" : anObjectName;
    // The number is cut off to get the table key: "PuddleWater001" becomes "PuddleWater" and
    // "Default000" becomes "Default". A name shorter than three characters gives an empty key
    // instead of a length that wraps around.
    const std::string key = name.substr(0, name.size() >= 3 ? name.size() - 3 : 0);
    // A splash the table does not name (the templates among them) takes the fallback.
    const auto configured = ConfigTree::Shared().FindOptional({aSection, key, "Material"}, EntryType::STRING);
    const std::string material = configured ? configured->s() : aFallback;

    auto* renderer = pPuddleSplash->GetComponent<engine::ParticleSystemRenderer>();
    if (!renderer) return;
    // Material names are compared first, so driving through the same kind of puddle again loads
    // nothing. When a load fails, the splash keeps the material it had.
    if (renderer->sharedMaterial() && renderer->sharedMaterial()->name == material) return;
    if (auto loaded = Loader::LoadMaterial("Shared", aFolder + material)) renderer->setSharedMaterial(loaded);
}

// --- reactions -------------------------------------------------------------------------------------------

void KartController::hitTurboPad() {
    // Touching a pad early in a boost is ignored. With 1.5 seconds or less left the boost starts
    // again, but only below 0.5 does the touch count as a fresh pad for the medal.
    if (pStateTurboPadTime > 1.5f) return;
    const bool freshPad = pStateTurboPadTime < 0.5f;
    // A pad also ends a hit in progress: the state changes below, and the flag must not stay
    // behind and block later hits.
    pGotHit = false;
    controllerState = ControllerState::HITTURBOPAD;
    pStateTurboPadTime = tuning.controller.turboPadSeconds;
    pSpeedHandicap = tuning.controller.turboBoost;
    inputVerAxis = tuning.controller.turboBoost;
    SpawnExhaustNitroEffect();
    if (KartPresentation* looks = Presentation()) looks->PlayYeahAnimation();
    if (IsHumanDriver()) {
        if (freshPad && !isFinished && Scripts::medalsManager) {
            Debug::Log("Update Medal HIT100TURBOPADS");
            Scripts::medalsManager->UpdateMedal(MedalsManager::HIT100TURBOPADS, 1);
        }
        if (Scripts::audioManager) Scripts::audioManager->PlaySFX("Effects/Nitro");
    }
    PlayVoice("Cheer");
}

void KartController::hitPuddle(const std::string& aPuddleName) {
    // A hit in progress is not tested here, so a puddle may replace a hit state. During a boost or
    // another puddle the contact has no effect, and the puddle's time is not extended.
    if (pTankEquiped || controllerState == ControllerState::HITTURBOPAD ||
        controllerState == ControllerState::HITPUDDLE)
        return;
    controllerState = ControllerState::HITPUDDLE;
    if (aPuddleName.find("ItemBalloonPuddle") != std::string::npos) ItemStatistics::RecordHit("Balloon");
    SetSplashMaterial(aPuddleName, "PuddleData", "PartWaterDefault_Material", "Puddles/");
    SetSplashEmission(true);
    if (Scripts::audioManager) Scripts::audioManager->PlaySFX3D("Effects/PuddleSplash", gameObject());
    pSpeedHandicap = tuning.controller.puddleSpeedLoss;
    pStatePuddleTime = tuning.controller.puddleSeconds;
}

void KartController::hitHazard(const std::string& aHazardName) {
    if (pTankEquiped || pGotHit || pHazardImmuneTime > 0.0f) return;
    pKartScript->kartState = KartState::SKID;
    if (IsHumanDriver() && Scripts::audioManager) Scripts::audioManager->PlaySFX("Effects/KartSpin");
    SetSplashMaterial(aHazardName, "HazardData", "PartOil_Material", "Hazards/");
    SetSplashEmission(true);
    if (KartPresentation* looks = Presentation()) looks->PlayHitAnimation();
    pGotHit = true;
    // The driver's step does not run during the spin, so these zeros hold until the state ends.
    inputHorAxis = inputVerAxis = 0.0f;
    pSpeedHandicap = 0.0f;
    controllerState = ControllerState::HITHAZARD;
    pStateHazardTime = tuning.controller.hazardSeconds;
    pHazardImmuneTime = tuning.controller.hazardImmuneSeconds;
    PlayVoice("Hit");
}

void KartController::hitItemRocket() {
    // The guard comes before any effect: a tank shrugs the rocket off, and a kart already hit does
    // not have its timer restarted.
    if (pTankEquiped || pGotHit) return;
    pKartScript->hitItemRocket();
    if (KartPresentation* looks = Presentation()) looks->PlayHitAnimation();
    inputVerAxis = 0.0f;
    pSpeedHandicap = 0.0f;
    controllerState = ControllerState::HITROCKET;
    pGotHit = true;
    pStateHitRocketTime = tuning.controller.hitSeconds;
    PlayVoice("Hit");
}

void KartController::hitItemHammer() {
    if (pTankEquiped || pGotHit) return;
    pKartScript->hitItemHammer();
    if (KartPresentation* looks = Presentation()) looks->PlayHitAnimation();
    inputVerAxis = 0.0f;
    pSpeedHandicap = 0.0f;
    controllerState = ControllerState::HITHAMMER;
    pGotHit = true;
    pStateHitHammerTime = tuning.controller.hitSeconds;
    if (Scripts::audioManager) Scripts::audioManager->PlaySFX3D("Effects/HammerHit", gameObject());
    PlayVoice("Hit");
}

void KartController::hitItemTornado() {
    if (pTankEquiped || pGotHit) return;
    controllerState = ControllerState::HITTORNADO;
    pGotHit = true;
    pStateHitTornadoTime = tuning.controller.hitSeconds;
    // This throttle stays in force for the whole hit, because the driver's step is skipped in
    // HITTORNADO.
    inputVerAxis = tuning.controller.tornadoThrottle;
    pSpeedHandicap = 0.0f;
    pKartScript->hitItemTornado();
    PlayVoice("Hit");
}

void KartController::hitItemBlock() {
    // A block sets no state and no timer, so a computer driver's next step sets the throttle
    // again. The tank is not tested here.
    inputVerAxis = 0.0f;
    pKartScript->hitItemBlock();
    pGotHit = false;
}

KartPresentation* KartController::Presentation() const {
    return pKartScript ? pKartScript->presentation.get() : nullptr;
}

void KartController::SpawnExhaustNitroEffect() {
    if (KartPresentation* looks = Presentation()) looks->SpawnExhaustNitroEffect();
}

} // namespace game
