// The time trial: set-up, the start from the pole, splits, the dropped ghost and the finish.
#include "game/timetrial/TimeTrial.h"

#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/GameData.h"
#include "game/core/GameLayers.h"
#include "game/core/GameObjectExtensions.h"
#include "game/core/GenericFunctionsScript.h"
#include "game/core/Scripts.h"
#include "game/race/KartPlayer.h"
#include "game/race/KartScript.h"
#include "game/race/LevelScript.h"
#include "game/race/TrackData.h"
#include "game/race/TrackManager.h"
#include "game/replay/ReplayFile.h"
#include "game/timetrial/GhostDriver.h"
#include "game/timetrial/GhostFiles.h"
#include "game/timetrial/GhostLook.h"
#include "game/timetrial/GhostRecorder.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>

namespace game {

namespace {

KartPlayer* PlayerKart() {
    for (const auto& kart : TrackData::kartList)
        if (KartScript* script = kart.get())
            if (auto* player = dynamic_cast<KartPlayer*>(script->controller.get())) return player;
    return nullptr;
}

// Stands the kart still on the pole.
void StandOnPole(KartController& aKart, engine::GameObject& aPole) {
    TrackManager::PlaceOnGrid(*aKart.gameObject(), aPole);
    if (KartScript* script = aKart.pKartScript.get())
        if (engine::Rigidbody* body = script->rigidBody.get()) {
            body->setPosition(aKart.transform()->position());
            body->setRotation(aKart.transform()->rotation());
            body->setVelocity(engine::Vector3::zero());
            body->setAngularVelocity(engine::Vector3::zero());
        }
}

} // namespace

void TimeTrial::Awake() {
    if (Data::scene != "Level" || GameData::raceMode != RaceMode::TimeTrial) {
        setEnabled(false);
        engine::Object::Destroy(this);
        return;
    }
    Scripts::timeTrial = this;
}

void TimeTrial::OnDestroy() {
    if (Scripts::timeTrial.get() != this) return;
    Scripts::timeTrial = nullptr;
    engine::Physics::setFixedContactOrder(false);
}

// =========================================================================================================
// Set-up
// =========================================================================================================

void TimeTrial::Update() {
    LevelScript* level = Scripts::levelScript.get();
    if (!level || !level->levelLoaded) return;
    if (!pSetUp) SetUp();
    if (pGhost && pGhost->Drifted()) DropGhost();
    TakeSplits();
    if (pPlayer && pPlayer->isFinished) Finish();
}

void TimeTrial::SetUp() {
    pSetUp = true;
    pPlayer = PlayerKart();
    if (!pPlayer) return;
    pPlayer->stepWithPhysics = true;
    // The run steps as it will step again as a ghost beside another run, and a ghost as its run did alone.
    engine::Physics::setFixedContactOrder(true);
    // A time trial watched again replays as it was driven, but races no ghost and keeps nothing.
    if (Scripts::replayPlayer) return;
    pStandardLength = GameData::raceLaps == GameData::kStandardRaceLaps;
    pSummary.laps = GameData::raceLaps;
    if (pStandardLength && GameData::timeToBeat > 0.0f) pSummary.recordBefore = GameData::timeToBeat;
    ReplaySetup setup;
    setup.track = Data::track;
    setup.playerOne = Data::kartPlayerOne;
    setup.laps = GameData::raceLaps;
    setup.autopilot = KartPlayer::OnAutopilot(*pPlayer);
    setup.client = GameData::client;
    setup.mobile = GameData::isMobile;
    pRecorder = pPlayer->gameObject()->AddComponent<GhostRecorder>();
    pRecorder->Begin(*pPlayer, setup);
    // Ghosts, like records, are kept for races of the standard length.
    if (!pStandardLength) return;
    if (std::optional<Replay> ghost = GhostFiles::Load(Data::track, GameData::raceLaps))
        BuildGhost(std::move(*ghost));
}

void TimeTrial::BuildGhost(Replay aGhost) {
    // Making the ghost draws none of the race's random numbers: the run beside it draws what it would draw
    // alone, and does again when it is watched without the ghost.
    const std::array<std::uint32_t, 4> raceRandom = engine::Random::generator().State();
    const std::string character = aGhost.Characters().front();
    engine::GameObject* kart = TrackManager::LoadKart("Kart", character);
    if (!kart) return;
    auto* driver = kart->AddComponent<GhostDriver>();
    TrackManager::DriveKart(*kart, character, *driver, 0);
    engine::Random::generator().SetState(raceRandom);
    // Not a racer: no place, no part in the race's end; only the track's own doings reach it.
    if (!TrackData::kartList.empty() && TrackData::kartList.back().get() == driver->pKartScript.get())
        TrackData::kartList.pop_back();
    TrackData::ghostList.emplace_back(driver->pKartScript.get());
    kart->setName("Ghost" + character);
    SetLayerRecursively(*kart, GameLayers::Ghost);
    engine::Physics::IgnoreLayerCollision(GameLayers::Ghost, GameLayers::Kart);
    engine::Physics::IgnoreLayerCollision(GameLayers::Ghost, GameLayers::Ghost);
    if (KartScript* script = driver->pKartScript.get()) GhostLook::Apply(*script);
    if (engine::GameObject* pole = engine::GameObject::Find(TrackManager::StartSlotName(1)))
        TrackManager::PlaceOnGrid(*kart, *pole);
    pGhostTicks = aGhost.TickCount();
    driver->Play(std::move(aGhost));
    pGhost = driver;
    pSummary.ghostRaced = true;
}

// =========================================================================================================
// The run
// =========================================================================================================

// The first step of the race: the run and its ghost start from the same pose, exactly, whatever the
// intro did to the karts standing on the grid.
void TimeTrial::FixedUpdate() {
    if (pPlacedOnPole || !pSetUp || KartController::RaceState() != LevelScript::RACE) return;
    pPlacedOnPole = true;
    PlaceOnPole();
}

void TimeTrial::PlaceOnPole() {
    engine::GameObject* pole = engine::GameObject::Find(TrackManager::StartSlotName(1));
    if (!pole) return;
    if (pPlayer) StandOnPole(*pPlayer, *pole);
    if (pGhost) StandOnPole(*pGhost, *pole);
}

void TimeTrial::TakeSplits() {
    auto take = [](const KartController* aKart, std::vector<float>& aSplits) {
        // Crossing n (from 2) ends lap n - 1.
        if (aKart && aKart->laps >= 2 && static_cast<std::size_t>(aKart->laps - 1) > aSplits.size())
            aSplits.push_back(aKart->raceTime);
    };
    const std::size_t before = std::min(pPlayerSplits.size(), pGhostSplits.size());
    take(pPlayer.get(), pPlayerSplits);
    take(pGhost.get(), pGhostSplits);
    const std::size_t both = std::min(pPlayerSplits.size(), pGhostSplits.size());
    if (both > before && both <= static_cast<std::size_t>(GameData::raceLaps))
        Notice(pPlayerSplits[both - 1] - pGhostSplits[both - 1]);
}

void TimeTrial::DropGhost() {
    const float at = pGhost->DriftedAt();
    Debug::LogProblem(GhostFiles::PathOf(Data::track).string() +
                      ": the ghost drifted from its recorded run " +
                      GenericFunctionsScript::ConvertTimeToStringMSS(at) +
                      " into the race; it is dropped for this run and the next finished run replaces it");
    pSummary.ghostDrifted = at;
    pSummary.ghostCheckpoints = pGhost->CheckpointsMatched();
    engine::Object::Destroy(pGhost->gameObject());
    pGhost = nullptr;
    pGhostTicks.reset();
    pGhostDropped = true;
    Notice(std::nullopt);
}

void TimeTrial::Notice(std::optional<float> aGap) {
    pGap = aGap;
    pNoticeUntil = engine::Time::state().time + kNoticeSeconds;
}

std::optional<float> TimeTrial::ShownGap() const {
    if (engine::Time::state().time > pNoticeUntil) return std::nullopt;
    return pGap;
}

bool TimeTrial::ShowsGhostDropped() const {
    return pGhostDropped && !pGap && engine::Time::state().time <= pNoticeUntil;
}

std::string TimeTrial::GapText(float aSeconds) {
    const float size = std::abs(aSeconds);
    const std::string amount =
        size < 60.0f ? fmt::format("{:.2f}", size) : GenericFunctionsScript::ConvertTimeToStringMSS(size);
    return (aSeconds < 0.0f ? "-" : "+") + amount;
}

// =========================================================================================================
// The finish
// =========================================================================================================

void TimeTrial::Finish() {
    if (pSummary.finished || !pPlayer || !pPlayer->isFinished) return;
    pSummary.finished = true;
    pSummary.time = GameData::playerData[0].playerControllerRaceTime;
    const std::optional<float>& record = pSummary.recordBefore;
    pSummary.newRecord = pStandardLength && pSummary.time > 0.0f && (!record || pSummary.time < *record);
    if (pGhost) pSummary.ghostCheckpoints = pGhost->CheckpointsMatched();
    // The gap to the record shows at the finish when no ghost's split does.
    if (record && !ShownGap()) Notice(pSummary.time - *record);
    KeepRunAsGhost();
}

void TimeTrial::KeepRunAsGhost() {
    const Replay* run = pRecorder ? pRecorder->Run() : nullptr;
    if (!pStandardLength || !run) return;
    if (pGhostTicks && run->TickCount() >= *pGhostTicks) return;
    std::size_t bytes = 0;
    if (GhostFiles::Save(*run, bytes)) pSummary.keptBytes = bytes;
}

} // namespace game
