// The authored scenes: start-up (build index 0), "Loading" (1), "Game" (2), then one per track.
#pragma once

#include "engine/scene/SceneManager.h"
#include "game/core/Dictionary.h"
#include "game/core/GameData.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

struct StartUpSettings {
    std::string globalsText;
    std::string sharedText;
    bool isMobile = false;
    GameData::Clients client = GameData::Clients::None;
    // The shared data already read (the program reads it once, before it checks a race's names); when null,
    // it is read from sharedText.
    std::shared_ptr<const Dictionary> shared = nullptr;
};

class GameScenes {
public:
    GameScenes() = delete;

    // The track names of the shared data's "Tracks" set, in its order.
    static std::vector<std::string> TrackNames(const Dictionary& aShared);
    // The same from the text of the shared data, for tools and tests that have only the text.
    static std::vector<std::string> TrackNames(const std::string& aSharedText);
    // The shared data of the settings: their tree, else their text read (a damaged text is a ConfigError).
    static std::shared_ptr<const Dictionary> SharedData(const StartUpSettings& aSettings);
    // Registers every scene; track scenes follow "Game" in the order of the shared data.
    static void Register(engine::SceneManager& aScenes, StartUpSettings aSettings);
    // The start-up scene: one object with the start-up code.
    static void BuildStartUp(engine::Scene& aScene, const StartUpSettings& aSettings);
    // The loading screen: its camera, panels and bar, driven by the loader script.
    static void BuildLoading(engine::Scene& aScene);
    // The scene that holds the menu and the race, with the interface; in race mode its race controller
    // loads the track.
    static void BuildGame(engine::Scene& aScene);
    // A track scene: every object of "Scenes/" + track + ".gltf", made live by the content handlers.
    static void BuildTrack(engine::Scene& aScene, const std::string& aTrack);
    // Hooks the content handlers up to the game's resources and registers the game's component types
    // of the track scenes. Register does this; tests that build scenes by hand call it.
    static void RegisterContent();
};

} // namespace game
