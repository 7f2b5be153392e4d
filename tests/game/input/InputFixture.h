// A scene with the game's input bindings and simulated devices, and an empty player list.
#pragma once

#include "../support/GameTestSupport.h"
#include "engine/input/InputSystem.h"
#include "game/core/Data.h"
#include "game/core/Scripts.h"
#include "game/core/TextLoader.h"
#include "game/input/PlayerBaseData.h"

namespace game::testing {

class InputFixture : public GameTest {
protected:
    InputFixture() : input(runtime.EnsureSubsystem<engine::InputSystem>()) {
        LoadEmptyScene();
        Data::playerBaseList.clear();
        Data::pause = false;
        Data::pausingAllowed = true;
        Data::platform = "PC";
        Data::Shared = Dictionary();
    }
    ~InputFixture() override {
        Data::playerBaseList.clear();
        Data::Shared = Dictionary();
        Data::pause = false;
        Scripts::Clear();
    }

    void Frame() { runtime.Tick(0.02f); }
    // Held for one frame, then released in the next.
    void Tap(engine::KeyCode aKey) {
        input.SimulateKey(aKey, true);
        Frame();
        input.SimulateKey(aKey, false);
    }
    void UseGameSharedData() { TextLoader::LoadText(ReadAsset("SharedData.txt"), Data::Shared); }

    engine::InputSystem& input;
};

} // namespace game::testing
