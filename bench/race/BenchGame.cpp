// The game as start-up leaves it, for a benchmark that builds the scene "Game" itself.
#include "BenchGame.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Runtime.h"
#include "game/core/Data.h"
#include "game/core/DicEntry.h"
#include "game/core/GameData.h"
#include "game/core/GameLayers.h"
#include "game/scenes/GameScenes.h"

#include <filesystem>
#include <memory>
#include <string>

namespace game::bench {

// Prepares process-wide state first and the scene list last. Both configuration texts are read
// once, then go to `Data::Init` and again to `GameScenes::Register`, so the two work from the same
// contents. The three progression dictionaries are taken from the globals, so `Data::Init` has to
// run before them. A benchmark calls this before it loads a scene.
void StartGame(engine::Runtime& aRuntime, std::string_view aDataFolder) {
    engine::Log::SetSink({});
    engine::PlayerPrefs::SetDataDirectory(std::filesystem::temp_directory_path() / aDataFolder);
    GameLayers::Register();
    aRuntime.AddSubsystem(
        std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
    // A text that cannot be loaded becomes an empty string here, so start-up carries on without
    // stopping at this point.
    const std::string globals = engine::Resources::LoadText("Globals.txt").value_or("");
    const std::string shared = engine::Resources::LoadText("SharedData.txt").value_or("");
    Data::Init(globals, shared);
    GameData::Init();
    GameData::CopyFromGlobalsToGameData();
    GameData::trackRecords = Data::GetGlobals()["TrackRecords"]->_d;
    GameData::trackFinishPositions = Data::GetGlobals()["TrackFinishPositions"]->_d;
    GameData::medalProgression = Data::GetGlobals()["MedalProgression"]->_d;
    GameScenes::Register(aRuntime.sceneManager(), {globals, shared});
}

} // namespace game::bench
