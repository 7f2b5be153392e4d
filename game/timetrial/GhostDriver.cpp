// The ghost's driver: recorded controls in, checkpoints checked.
#include "game/timetrial/GhostDriver.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Time.h"
#include "game/race/KartScript.h"
#include "game/race/LevelScript.h"

#include <array>

namespace game {

GhostDriver::GhostDriver() {
    isGhost = true;
    stepWithPhysics = true;
}

void GhostDriver::Play(Replay aRun) {
    pRun = std::move(aRun);
    pTick = 0;
    pStarted = false;
}

void GhostDriver::FixedUpdate() {
    if (!pStarted && RaceState() == LevelScript::RACE) {
        pStarted = true;
        pTick = 1;
    }
    const bool ticks = pRun && pStarted && pTick < pRun->TickCount();
    if (!pStarted)
        pInput = pRun && pRun->TickCount() > 0 ? pRun->Input(0, 0) : DriverInput{};
    else
        pInput = ticks ? pRun->Input(pTick++, 0) : DriverInput{};
    KartController::FixedUpdate();
    if (ticks) CheckPosition();
}

// The recording took its checksum at the same point of the step: after the driver's logic, before the
// physics world moved.
void GhostDriver::CheckPosition() {
    const ReplayCheckpoint* checkpoint = pRun->CheckpointAt(pTick);
    const KartScript* script = pKartScript.get();
    if (!checkpoint || !script || !script->rigidBody || pDriftedAt) return;
    const std::array<engine::Vector3, 1> position{script->rigidBody->position()};
    if (pRun->Mismatches(*checkpoint, position).empty())
        ++pMatched;
    else
        pDriftedAt = static_cast<float>(pTick) * engine::Time::fixedDeltaTime();
}

// On the grid the ghost holds the run's first controls; every later tick was a racing step, and the hop
// and the reset come as the player's kart made them.
void GhostDriver::UpdateSpecific() {
    if (pInput.reset && pStarted) ResetKart();
    inputHorAxis = pInput.steer;
    inputVerAxis = pInput.throttle;
    if (pRun && pRun->setup.autopilot) {
        inputDrift = pInput.drift ? 1.0f : 0.0f;
        return;
    }
    drift = pInput.drift;
    if (pStarted) HopAndDrift();
}

bool GhostDriver::SteersFreely() const {
    return isFinished || (pRun && pRun->setup.autopilot);
}

} // namespace game
