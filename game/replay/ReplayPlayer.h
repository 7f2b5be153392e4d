// Plays a recorded race back: once the race's scene loads, the random numbers and the physics step stand
// where they stood when it was recorded, the program runs each frame with the recorded frame time
// (NextFrameSeconds), every kart takes its recorded input in place of its player or computer driver, and the
// karts' positions are checked against the recorded checksums. The first mismatch is kept as the drift. While
// a replay is watched the race wins, saves and records nothing, and the game's own pause and input step stay
// off. Registered as Scripts.replayPlayer.
//
// A time trial's run kept as a ghost is a recording of race steps: the program's frames then run one physics
// step each, the kart holds the run's grid controls until the race starts and takes one recorded tick each
// physics step of the race, and a ReplayStepWatch on the kart counts and checks the steps.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "game/replay/Replay.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game {

class ReplayPlayer : public engine::Component {
public:
    // Hooks playback into the scene flow, once a run: a replay started before the race's scene loads is
    // played in it.
    static void Install(engine::SceneManager& aScenes);
    // A new playback of `aReplay` for the next race the scenes load (the caller loads it); any playback
    // before it ends.
    static ReplayPlayer* Play(std::shared_ptr<const Replay> aReplay);

    // Where a replay first parted from its recording.
    struct Drift {
        std::size_t tick = 0;   // frames played when the checksums failed
        std::vector<int> karts; // the karts that were elsewhere, in grid order
    };

    const Replay& replay() const { return *pReplay; }
    // The game time the next frame must run for; none before the race's scene is there and after the last
    // recorded frame.
    std::optional<float> NextFrameSeconds() const;
    // Ticks played: frames, or for a recording of race steps, the steps since the race's start.
    std::size_t ticksPlayed() const { return pTick; }
    bool playing() const { return pArmed && pTick < pReplay->TickCount(); }
    bool finished() const { return pArmed && pTick >= pReplay->TickCount(); }
    const std::optional<Drift>& drift() const { return pDrift; }
    // Checkpoints compared so far (matching or not).
    int checkpointsChecked() const { return pChecked; }
    // The race left the screen: the playback ends and the object goes.
    void Stop();
    // Called once when the playback ends, with the player as it ended.
    std::function<void(const ReplayPlayer&)> onStop;

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;
    // A step of the race has been driven by its recorded controls (a recording of race steps only).
    void RaceStepDriven();

private:
    bool StepsRace() const { return pReplay->setup.ticks == ReplayTicks::RaceSteps; }
    // The race's scene has loaded: the game stands where it stood when the recording began.
    void Arm();
    void Check();
    void ReleaseKarts();
    void PlayedToTheEnd();
    void Ended();

    std::shared_ptr<const Replay> pReplay;
    bool pArmed = false;
    bool pSawLevel = false;
    bool pRaceStarted = false; // a recording of race steps: the race's first step has come
    engine::Ref<engine::Component> pStepWatch;
    std::size_t pTick = 0;
    int pChecked = 0;
    std::optional<Drift> pDrift;
    // The player's own level, back once the replay ends.
    std::string pDifficultyBefore;
};

} // namespace game
