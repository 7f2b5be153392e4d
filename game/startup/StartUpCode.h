// The start-up object: reads the configuration, picks the edition, creates the lasting managers, waits for
// the first scenes and hands over to the loading screen. Runs once per process.
#pragma once

#include "engine/scene/Component.h"
#include "game/core/Dictionary.h"
#include "game/core/GameData.h"

#include <memory>
#include <string>

namespace game {

class StartUpCode : public engine::Component {
public:
    // Scene settings.
    std::string globalsText;
    std::shared_ptr<const Dictionary> shared; // the shared data, read once by the program
    bool isMobile = false;
    GameData::Clients client = GameData::Clients::None;

    void Awake() override;
    void Update() override;

    // Load saved progress, start the game data, apply the visuals; once.
    void Initialize();
    // Edition and mobile flags, from the object's settings and the platform.
    void SetupNewStuff();

    // Whether a start-up object already ran in this process.
    static bool ranOnce() { return pRanOnce; }
    // A fresh process, for tests.
    static void ResetForNewRun() { pRanOnce = false; }

private:
    bool pInitialized = false;
    static inline bool pRanOnce = false;
};

} // namespace game
