// Registry set-up and reset, and the calls it passes up the layers: start-up makes the lasting managers and
// sees every layer, so it owns the code that fills the registry.
#include "game/core/Scripts.h"

#include "game/input/InputManager.h"
#include "game/progression/MedalsBaseManager.h"
#include "game/ui/InterfaceScript.h"

namespace game {

void Scripts::Init() {
    inputManager = std::make_unique<InputManager>();
}

void Scripts::Clear() {
    menuScript = nullptr;
    levelScript = nullptr;
    interfaceScript = nullptr;
    inputManager.reset();
    audioManager = nullptr;
    interfacePanel = nullptr;
    medalsManager.reset();
    raceRecorder = nullptr;
    replayPlayer = nullptr;
    timeTrial = nullptr;
}

void Scripts::UpdateRaceInput() {
    if (inputManager) inputManager->UpdateInput();
}

void Scripts::DisplayTrophy(int aMedal) {
    if (InterfaceScript* interface = interfaceScript.get()) interface->DisplayTrophy(aMedal);
}

void Scripts::GiveReward() {
    if (InterfaceScript* interface = interfaceScript.get()) interface->GiveReward();
}

} // namespace game
