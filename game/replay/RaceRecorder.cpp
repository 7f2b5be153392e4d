// The race's recording: set-up, frames, inputs and checkpoints, and keeping the last finished race.
#include "game/replay/RaceRecorder.h"

#include "engine/math/Random.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/Difficulty.h"
#include "game/core/GameData.h"
#include "game/core/Scripts.h"
#include "game/race/KartController.h"
#include "game/race/KartPlayer.h"
#include "game/race/KartScript.h"
#include "game/race/LevelScript.h"
#include "game/race/TrackData.h"
#include "game/race/TrackManager.h"
#include "game/replay/ReplayFile.h"

namespace game {

namespace {
// Records a race as a state machine driven by scene loads and LateUpdate. Install creates one
// lasting recorder and calls Begin at each load of the race scene; RecordTick then adds a tick a
// frame until End hands the recording over. Until every kart has a controller, only frame times
// are gathered in pTicksBeforeGrid, and pRecording stays null. pRecordingRace guards the entry
// points, and pFinished decides what End keeps.
const KartController* ControllerOf(const engine::Ref<KartScript>& aKart) {
    const KartScript* kart = aKart.get();
    return kart ? kart->controller.get() : nullptr;
}

// A person has crossed the finish line (a split-screen race ends for each player on its own).
bool APlayerFinished(const LevelScript& aLevel) {
    if (aLevel.levelState == LevelScript::FINISHED) return true;
    for (const PlayerData& player : GameData::playerData)
        if (player.playerControllerIsFinished) return true;
    return false;
}
} // namespace

void RaceRecorder::Install(engine::SceneManager& aScenes, std::optional<std::filesystem::path> aFile,
                           std::uint32_t aSeed) {
    aScenes.AddSceneLoadedListener([aFile, aSeed](engine::Scene& scene, engine::LoadSceneMode) {
        if (!Scripts::raceRecorder) {
            engine::GameObject* object = engine::GameObject::Create("_RaceRecorder");
            // The recorder has to outlive the race scene: it notices the end of a race by the
            // level being gone.
            engine::Object::DontDestroyOnLoad(object);
            auto* recorder = object->AddComponent<RaceRecorder>();
            recorder->pFile = aFile;
            recorder->pSeed = aSeed;
            Scripts::raceRecorder = recorder;
        }
        // This follows the creation above in the same call, so a race that is the first scene
        // loaded is recorded too.
        if (scene.name() == "Game" && Data::scene == "Level") Scripts::raceRecorder->Begin();
    });
}

std::filesystem::path RaceRecorder::LastReplayPath() {
    return engine::PlayerPrefs::DataDirectory() / "replays" / "last.wkr";
}

void RaceRecorder::Begin() {
    // A restart loads the race scene again while recording; the old race is closed before its
    // state is reset below.
    if (pRecordingRace) End();
    if (GameData::watchingReplay) return;
    pSetup = {};
    pSetup.track = Data::track;
    pSetup.playerOne = Data::kartPlayerOne;
    if (GameData::splitScreen) pSetup.playerTwo = Data::kartPlayerTwo;
    pSetup.laps = GameData::raceLaps;
    pSetup.seed = pSeed;
    pSetup.autopilot = KartPlayer::autopilot;
    pSetup.client = GameData::client;
    pSetup.mobile = GameData::isMobile;
    pSetup.difficulty = Difficulties::NameOf(TrackManager::kartDifficulty);
    // The generator's state and the step backlog are taken here because both move on as the race
    // runs.
    pSetup.randomState = engine::Random::generator().State();
    pSetup.stepBacklog = engine::Runtime::Current().fixedStepBacklog();
    pRecording.reset();
    pTicksBeforeGrid.clear();
    pFinished = false;
    pRecordingRace = true;
}

void RaceRecorder::IntroSkipped() {
    // Only the first skip of a race counts.
    if (!pRecordingRace || pSetup.introSkippedAt) return;
    // This frame's tick is added in LateUpdate, after the skip.
    pSetup.introSkippedAt =
        static_cast<std::uint32_t>(pRecording ? pRecording->TickCount() : pTicksBeforeGrid.size());
    // The recording has its own copy of the set-up, so both must be changed.
    if (pRecording) pRecording->setup.introSkippedAt = pSetup.introSkippedAt;
}

void RaceRecorder::LateUpdate() {
    if (!pRecordingRace) return;
    const LevelScript* level = Scripts::levelScript.get();
    if (!level) {
        End();
        return;
    }
    RecordTick(*level);
}

bool RaceRecorder::GridBuilt() const {
    // Without this check an empty list would pass the loop and count as a complete grid.
    if (TrackData::kartList.empty()) return false;
    for (const auto& kart : TrackData::kartList)
        if (!ControllerOf(kart)) return false;
    return true;
}

void RaceRecorder::RecordTick(const LevelScript& aLevel) {
    // The flag is only ever raised during a race, so a finish still counts after the level's state
    // moves on.
    if (APlayerFinished(aLevel)) pFinished = true;
    const float frameSeconds = engine::Time::state().deltaTime;
    if (!pRecording) {
        if (!GridBuilt()) {
            pTicksBeforeGrid.push_back(frameSeconds);
            return;
        }
        std::vector<std::string> characters;
        for (const auto& kart : TrackData::kartList)
            characters.push_back(ControllerOf(kart)->controllerCharacter);
        pRecording = std::make_unique<Replay>(std::move(characters));
        pRecording->setup = pSetup;
        // The earlier frames get default inputs, one a kart, so that they keep their place as
        // ticks and introSkippedAt still points to the right one.
        const std::vector<DriverInput> idle(TrackData::kartList.size());
        for (float seconds : pTicksBeforeGrid)
            pRecording->AddTick(seconds, idle);
        pTicksBeforeGrid.clear();
    }
    pTickInputs.clear();
    pTickPositions.clear();
    for (const auto& kart : TrackData::kartList) {
        const KartController* controller = ControllerOf(kart);
        // A missing kart gets a default input and position, which keeps the later karts at their
        // grid index.
        pTickInputs.push_back(controller ? controller->driverInput : DriverInput{});
        pTickPositions.push_back(kart ? kart->transform()->position() : engine::Vector3{});
    }
    // A kart gone mid-race leaves the recording as it was.
    if (static_cast<int>(pTickInputs.size()) != pRecording->KartCount()) return;
    pRecording->AddTick(frameSeconds, pTickInputs);
    // The checkpoint comes after AddTick because its tick number is the count including this
    // frame.
    if (pRecording->CheckpointDue()) pRecording->AddCheckpoint(pTickPositions);
}

std::shared_ptr<const Replay> RaceRecorder::FinishedRace() {
    // Asking for the race closes it, so later frames are not recorded. If it was unfinished, the
    // result is the replay kept before it, or null.
    if (pRecordingRace) End();
    return lastReplay;
}

void RaceRecorder::End() {
    pRecordingRace = false;
    // A race left before its grid was complete has nothing to write.
    if (!pRecording) return;
    std::shared_ptr<const Replay> replay = std::move(pRecording);
    // An unfinished race is written only when a file was named at installation.
    if (!pFinished && !pFile) return;
    const std::filesystem::path file = pFile.value_or(LastReplayPath());
    if (const std::string error = ReplayFile::Write(file, *replay); !error.empty())
        Debug::LogProblem("the replay " + file.string() + " could not be written (" + error +
                          "); the race is not kept");
    else
        Debug::Log("Replay written: " + file.string());
    // This does not depend on the write: a finished race stays available in memory even if the
    // file failed.
    if (pFinished) lastReplay = replay;
}

void RaceRecorder::OnDestroy() {
    // A race still running when the recorder is destroyed goes through the same ending.
    if (pRecordingRace) End();
}

} // namespace game
