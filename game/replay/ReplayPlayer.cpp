// Playback of a recorded race: inputs into the karts, frame times out to the program, checksums checked.
#include "game/replay/ReplayPlayer.h"

#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/GameData.h"
#include "game/core/Scripts.h"
#include "game/race/KartController.h"
#include "game/race/KartScript.h"
#include "game/race/LevelScript.h"
#include "game/race/TrackData.h"
#include "game/replay/ReplayStepWatch.h"

namespace game {

namespace {
KartController* ControllerOf(const engine::Ref<KartScript>& aKart) {
    KartScript* kart = aKart.get();
    return kart ? kart->controller.get() : nullptr;
}
} // namespace

void ReplayPlayer::Install(engine::SceneManager& aScenes) {
    aScenes.AddSceneLoadedListener([](engine::Scene& scene, engine::LoadSceneMode) {
        ReplayPlayer* player = Scripts::replayPlayer.get();
        if (!player || scene.name() != "Game") return;
        // The replay's race is over once another race or the menu loads (a retry from the replay's results
        // is a race of the player's own, recorded and counted as any).
        if (player->pArmed)
            player->Stop();
        else if (Data::scene == "Level")
            player->Arm();
    });
}

ReplayPlayer* ReplayPlayer::Play(std::shared_ptr<const Replay> aReplay) {
    if (ReplayPlayer* before = Scripts::replayPlayer.get()) before->Stop();
    engine::GameObject* object = engine::GameObject::Create("_ReplayPlayer");
    engine::Object::DontDestroyOnLoad(object);
    auto* player = object->AddComponent<ReplayPlayer>();
    player->pReplay = std::move(aReplay);
    Scripts::replayPlayer = player;
    GameData::watchingReplay = true;
    return player;
}

void ReplayPlayer::Arm() {
    pArmed = true;
    // A ghost's run starts with the race: what stood before it was not kept.
    if (!StepsRace()) {
        engine::Random::generator().SetState(pReplay->setup.randomState);
        engine::Runtime::Current().setFixedStepBacklog(pReplay->setup.stepBacklog);
    }
    pDifficultyBefore = GameData::difficulty;
    if (!pReplay->setup.difficulty.empty()) GameData::difficulty = pReplay->setup.difficulty;
    Debug::Log("Replay: " + std::to_string(pReplay->TickCount()) +
               (StepsRace() ? " race steps of " : " frames of ") + pReplay->setup.track);
}

std::optional<float> ReplayPlayer::NextFrameSeconds() const {
    if (!playing()) return std::nullopt;
    return StepsRace() ? engine::Time::fixedDeltaTime() : pReplay->FrameSeconds(pTick);
}

// Runs before the karts' Update: the player's object is made before the race's scene loads.
void ReplayPlayer::Update() {
    LevelScript* level = Scripts::levelScript.get();
    if (pSawLevel && !level) {
        Stop();
        return;
    }
    if (!pArmed || !level) return;
    pSawLevel = true;
    // The keys belong to the viewer: the race's own pause and input step stay off.
    level->acceptUserInput = false;
    if (!playing() || StepsRace()) return;
    if (pReplay->setup.introSkippedAt == pTick && level->levelState == LevelScript::INTRO)
        level->StartCountdown();
    const auto& karts = TrackData::kartList;
    if (static_cast<int>(karts.size()) != pReplay->KartCount()) return;
    for (std::size_t kart = 0; kart < karts.size(); ++kart)
        if (KartController* controller = ControllerOf(karts[kart]))
            controller->replayInput = pReplay->Input(pTick, static_cast<int>(kart));
}

// A recording of race steps: the lone kart takes the grid's controls, then each step's, before it drives.
void ReplayPlayer::FixedUpdate() {
    if (!pArmed || !playing() || !StepsRace() || !Scripts::levelScript) return;
    KartController* controller =
        TrackData::kartList.size() == 1 ? ControllerOf(TrackData::kartList.front()) : nullptr;
    if (!controller) return;
    if (!pStepWatch) {
        auto* watch = controller->gameObject()->AddComponent<ReplayStepWatch>();
        watch->player = this;
        pStepWatch = watch;
    }
    if (!pRaceStarted && KartController::RaceState() == LevelScript::RACE) {
        pRaceStarted = true;
        pTick = 1;
    }
    controller->replayInput = pReplay->Input(pRaceStarted ? pTick : 0, 0);
    controller->replayDecisions = pReplay->setup.autopilot;
}

void ReplayPlayer::RaceStepDriven() {
    if (!pRaceStarted || !playing()) return;
    ++pTick;
    if (pReplay->CheckpointAt(pTick)) Check();
    if (finished()) PlayedToTheEnd();
}

void ReplayPlayer::LateUpdate() {
    if (!playing() || StepsRace() || !Scripts::levelScript) return;
    ++pTick;
    if (pReplay->CheckpointAt(pTick)) Check();
    if (finished()) PlayedToTheEnd();
}

void ReplayPlayer::PlayedToTheEnd() {
    ReleaseKarts();
    const char* unit = StepsRace() ? " race steps" : " frames";
    Debug::Log(pDrift ? "Replay: played to its end, drifted after " + std::to_string(pDrift->tick) + unit
                      : "Replay: played to its end, every checkpoint matched");
}

void ReplayPlayer::Check() {
    const ReplayCheckpoint* checkpoint = pReplay->CheckpointAt(pTick);
    std::vector<engine::Vector3> positions;
    // A ghost's run took the body's place once the driver had moved it, before the physics world stepped.
    for (const auto& kart : TrackData::kartList) {
        if (StepsRace() && kart && kart->rigidBody)
            positions.push_back(kart->rigidBody->position());
        else
            positions.push_back(kart ? kart->transform()->position() : engine::Vector3{});
    }
    ++pChecked;
    const std::vector<int> drifted = pReplay->Mismatches(*checkpoint, positions);
    if (drifted.empty() || pDrift) return;
    pDrift = Drift{pTick, drifted};
    std::string karts;
    for (int kart : drifted)
        karts += " " + pReplay->Characters().at(static_cast<std::size_t>(kart));
    Debug::LogWarning("Replay drifted at " + std::string(StepsRace() ? "race step " : "frame ") +
                      std::to_string(pTick) + ":" + karts);
}

// The drivers take their karts back once the recording runs out.
void ReplayPlayer::ReleaseKarts() {
    for (const auto& kart : TrackData::kartList)
        if (KartController* controller = ControllerOf(kart)) {
            controller->replayInput.reset();
            controller->replayDecisions = false;
        }
}

void ReplayPlayer::Stop() {
    ReleaseKarts();
    Ended();
    engine::Object::Destroy(gameObject());
}

void ReplayPlayer::OnDestroy() {
    Ended();
}

void ReplayPlayer::Ended() {
    if (Scripts::replayPlayer.get() != this) return;
    Scripts::replayPlayer = nullptr;
    GameData::watchingReplay = false;
    if (pArmed) GameData::difficulty = pDifficultyBefore;
    if (onStop) onStop(*this);
}

} // namespace game
