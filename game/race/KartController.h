// The per-kart race logic between the driver (KartPlayer or KartAI) and the kart's physics (KartScript):
// lap time, progression along the track path, laps and the finish, rank, the timers of the temporary
// states that road surfaces and items cause, resets of fallen, stuck or overturned karts, the engine sounds
// of a player's kart, the reactions to being hit, voices, and the path following both drivers share.
//
// Every frame (Update) runs the common steps and ends with UpdateSpecific, which the drivers override.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/race/ControllerState.h"
#include "game/race/DriverInput.h"
#include "game/race/KartTuning.h"
#include "game/race/RacePhase.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class ParticleSystem;
} // namespace engine

namespace game {

class KartPresentation;
class KartScript;
struct PlayerData;

class KartController : public engine::Component {
public:
    using ControllerState = game::ControllerState;

    engine::Ref<KartScript> pKartScript;
    // The numbers it drives by (the controller's, the computer's and the player's), from the track set-up.
    KartTuning tuning;
    float inputHorAxis = 0.0f;  // steering: player -1..1, computer -3..3
    float inputVerAxis = 0.0f;  // drive: added to the speed every physics step
    bool drift = false;         // the drift/jump button is held
    float inputDrift = 0.0f;    // > 0 while drifting
    float inputLookBack = 0.0f; // the race camera looks back
    bool isAIController = false;
    // A ghost: a recorded run replayed beside the player. It drives as a player's kart but is silent,
    // writes no player data and takes no part in the race.
    bool isGhost = false;
    // The frame's race logic runs in every physics step instead of every frame, so that a run is the same
    // step for step whatever the frame rate (a time trial's player and ghost).
    bool stepWithPhysics = false;
    // What the driver gave this frame, for the race's recording.
    DriverInput driverInput;
    // While a replay drives the kart: the recorded input of this frame, in place of the player's devices or
    // the computer's decisions.
    std::optional<DriverInput> replayInput;
    // The replayed input is what the autopilot decided (a time trial's run as its ghost keeps it), not the
    // devices' controls it drove past.
    bool replayDecisions = false;
    int playerID = 0; // 0 single player and computer drivers, 1 and 2 split-screen players
    std::string playerInputHorizontalAxis = "Horizontal";
    std::string playerInputVerticalAxis = "Vertical";
    std::string playerInputDriftAxis = "Drift";
    std::string playerInputUseAxis = "Use";
    std::string playerInputLookBackAxis = "LookBack";
    std::string playerInputResetAxis = "Reset";
    bool playerInputUsePressed = false;
    std::string controllerCharacter = "Default"; // character key; names the character's sounds
    std::string controllerName = "NotSet";       // the driver's display name
    float trackProgression = 0.0f;               // normalized distance along the track path
    int laps = 0;                                // line crossings: the number of the lap being driven
    bool isFinished = false;
    int racePosition = -1; // 1 = leader, -1 while not ranked
    float lapTime = 0.0f;  // seconds in the current lap
    float raceTime = 0.0f; // seconds of the completed laps
    std::vector<std::string> items;
    std::vector<int> itemsCount;
    float pTargetProgression = 0.0f; // alpha of the waypoint being driven to
    int pSplineKnot = 0;
    int pSplineSample = -1; // the path search's last lookup sample, its next start
    engine::Vector3 pSplineTangent;
    engine::Vector3 pTargetPosition; // the lane point being driven to
    bool pBeenHalfWay = true;
    bool pDrivingOffTrack = false;
    float pUpsideDownTime = 0.0f;
    float pGetStuckTime = 0.0f;
    ControllerState controllerState = ControllerState::RACING;
    bool pGotHit = false; // a hit is in progress: blocks further hits and item use
    bool pTankEquiped = false;
    bool pHammerEquiped = false;
    float pSpeedHandicap = 0.0f; // added to the top speed
    float pStatePuddleTime = 0.0f;
    float pStateTurboPadTime = 0.0f;
    float pStateHitRocketTime = 0.0f;
    float pStateHitHammerTime = 0.0f;
    float pStateHitTornadoTime = 0.0f;
    float pStateHazardTime = 0.0f;
    float pStateEquipTankTime = 0.0f;
    float pStateEquipHammerTime = 0.0f;
    float pHazardImmuneTime = 0.0f;
    float pTankSpeedHandicap = 7.0f;
    float pHammerSpeedHandicap = 2.0f;
    float pPathOffsetPercentage = 0.5f; // lane fraction of the target lane point
    int pWaypointsToPass = 0;           // waypoints left before the next lane change
    float pItemUseDelay = 0.0f;
    float pItemPickupCheatTime = 0.0f;
    bool pGotFirstPickupCrate = false;
    float pAISpeed = 1.0f;                             // computer driver's drive input
    float pRubberbandHandicap = 0.0f;                  // added to the top speed
    engine::Ref<engine::ParticleSystem> pPuddleSplash; // splash on the kart model
    float pSpeechDelay = 1.0f;                         // seconds until a computer driver may speak again
    // Engine and slide sounds of a player's kart (null on computer drivers).
    engine::Ref<engine::AudioSource> tEngineLoop;
    engine::Ref<engine::AudioSource> tEngineIdle;
    engine::Ref<engine::AudioSource> tKartSlide;

    void Initialize(const std::string& aControllerName) { Initialize(aControllerName, 0); }
    void Initialize(const std::string& aControllerName, int aPlayer);

    void Update() override;
    void FixedUpdate() override;
    // The driver's own frame step, run last in Update.
    virtual void UpdateSpecific() {}
    // A person drives this kart (not the computer, not a ghost): its sounds, medals and player data.
    bool IsHumanDriver() const { return !isAIController && !isGhost; }
    // Steering with the computer's wider limits: computer drivers, finished karts, the autopilot.
    virtual bool SteersFreely() const;
    // The drift button: one hop per press when grounded, then the drift while it is held.
    void HopAndDrift();

    // --- reactions -----------------------------------------------------------------------------------------
    void hitPuddle(const std::string& aPuddleName);
    void hitTurboPad();
    void hitHazard(const std::string& aHazardName);
    void hitItemRocket();
    void hitItemHammer();
    void hitItemBlock();
    void hitItemTornado();

    // --- items (KartControllerItems.cpp)
    // --------------------------------------------------------------------- A crate: medal progress for a
    // human driver still racing, the cheer, and a new stack drawn from the table of the kart's race position
    // unless three stacks are held.
    void hitPickupItem();
    void equipItemTurbo();
    void equipItemRocket();
    void equipItemBalloon();
    void equipItemTank();
    void equipItemHammer();
    void equipItemBlock();
    void equipItemHoming();
    void equipItemTornado();
    // The equip operation of an item name; another name does nothing.
    void EquipItem(const std::string& anItem);
    // One use of the first stack gone; an empty stack goes.
    void UseUpFirstItem();
    // The tank's exhaust on the kart model for as long as the tank lasts.
    void SpawnExhaustTankEffect();
    // The nitro exhaust, and the speed lines in front of a racing player's camera.
    void SpawnExhaustNitroEffect();
    // The kart's looks (driver animations, effects); null before the kart is built.
    KartPresentation* Presentation() const;

    // A voice of the character ("Characters/" + c + "/" + c + the voice, c = controllerCharacter) or an
    // item sound at the kart; silent once the race is over.
    void PlayCharacterSFX(const std::string& anAudioSource);
    void PlayItemSFX(const std::string& anAudioSource);

    // --- race logic ----------------------------------------------------------------------------------------
    void UpdateEngineSound();
    void UpdateLapTimes();
    void UpdateTrackProgression();
    void ResetKart();
    engine::Vector3 GetResetPosition(engine::Vector3 aCurrentPosition);
    void FindNewWaypoint();
    void UpsideDownCheck();
    void GetStuckCheck();
    // The game music back at its configured volume after the final-lap jingle.
    void ResumeGameMusic();
    // The splash effect on the kart model, emission off.
    void BuildPuddleSplash();

    // Moves the target on to the next waypoint once it is passed (changing lanes now and then) and returns
    // the steering signal: positive when the target lies to the left.
    float FollowPath();

    // The player data entry of this kart's player slot.
    PlayerData& playerData() const;
    // The race state, INTRO while there is no race flow controller.
    static RacePhase::gameState RaceState();

private:
    // The race logic of a frame, or of a physics step with stepWithPhysics.
    void Step();
    // The driver's display name, Shared -> "Karts" -> character -> "Name".
    static std::string ConfiguredName(const std::string& aCharacter);
    void CountDownEquipment(float aDeltaTime);
    // The speed handicap a kart returns to when a timed state ends: the hammer's, else the tank's, else 0.
    float RestingSpeedHandicap() const;
    // Runs the timer of the current state; false when the driver has no control this frame.
    bool StepControllerState(float aDeltaTime);
    void EndHit();
    // The path point nearest to a position, which becomes the kart's progression, knot and tangent.
    engine::Vector3 StoreNearestPathPoint(engine::Vector3 aPosition);
    void CountLap();
    void Finish();
    void PickNewLane();
    void PlayVoice(const std::string& aVoice);
    // Gives the splash the material of a puddle or hazard: the entry of the name's stem in the section
    // ("PuddleData" or "HazardData"), else the fallback, loaded from the folder.
    void SetSplashMaterial(const std::string& anObjectName, const char* aSection, const char* aFallback,
                           const char* aFolder);
    void SetSplashEmission(bool anEmitting);
};

} // namespace game
