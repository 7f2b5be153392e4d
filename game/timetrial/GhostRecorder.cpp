// The run's recording, a physics step at a time.
#include "game/timetrial/GhostRecorder.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Time.h"
#include "game/race/KartPlayer.h"
#include "game/race/KartScript.h"
#include "game/race/LevelScript.h"

#include <array>

namespace game {

namespace {

// The controls the kart drove by this step: the person's as read, or the autopilot's decisions.
DriverInput StepInput(const KartPlayer& aPlayer) {
    DriverInput input = aPlayer.driverInput;
    if (KartPlayer::OnAutopilot(aPlayer)) {
        input.steer = aPlayer.inputHorAxis;
        input.throttle = aPlayer.inputVerAxis;
        input.drift = aPlayer.inputDrift > 0.0f;
    }
    return input;
}

} // namespace

void GhostRecorder::Begin(KartPlayer& aPlayer, const ReplaySetup& aSetup) {
    pPlayer = &aPlayer;
    pRun.emplace(std::vector<std::string>{aPlayer.controllerCharacter});
    pRun->setup = aSetup;
    pRun->setup.ticks = ReplayTicks::RaceSteps;
}

void GhostRecorder::FixedUpdate() {
    KartPlayer* player = pPlayer.get();
    if (!player || !pRun || player->isFinished) return;
    const float step = engine::Time::fixedDeltaTime();
    if (KartController::RaceState() != LevelScript::RACE) {
        if (pRun->TickCount() == 0) pGridInput = StepInput(*player);
        return;
    }
    // The kart's first racing step moves by the controls it held on the grid.
    if (pRun->TickCount() == 0) pRun->AddTick(step, std::array<DriverInput, 1>{pGridInput});
    pRun->AddTick(step, std::array<DriverInput, 1>{StepInput(*player)});
    if (!pRun->CheckpointDue()) return;
    if (const KartScript* script = player->pKartScript.get(); script && script->rigidBody) {
        const std::array<engine::Vector3, 1> position{script->rigidBody->position()};
        pRun->AddCheckpoint(position);
    }
}

} // namespace game
