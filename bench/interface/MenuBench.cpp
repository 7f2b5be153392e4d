// What a frame of a menu screen costs headless: its time and its heap allocations, on the main menu, the
// help (whose control hints fill their text in) and the settings.
#include "HeapCount.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Localization.h"
#include "game/audio/GlobalAudio.h"
#include "game/core/Data.h"
#include "game/core/DicEntry.h"
#include "game/core/GameData.h"
#include "game/core/GameLayers.h"
#include "game/core/Scripts.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/InterfaceScript.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace game {
namespace {

constexpr float kFrame = 0.02f;
// Frames of the title sequence until the menu takes presses.
constexpr int kTitleFrames = 330;

// The scene "Game" in menu mode as the game builds it, with one screen opened by its button.
class BenchMenu {
public:
    explicit BenchMenu(const char* aButton) {
        engine::Log::SetSink({});
        engine::PlayerPrefs::SetDataDirectory(std::filesystem::temp_directory_path() / "wildkart-menu-bench");
        GameLayers::Register();
        runtime.AddSubsystem(
            std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
        const std::string globals = engine::Resources::LoadText("Globals.txt").value_or("");
        const std::string shared = engine::Resources::LoadText("SharedData.txt").value_or("");
        Data::Init(globals, shared);
        GameData::Init();
        GameData::CopyFromGlobalsToGameData();
        GameData::trackRecords = Data::GetGlobals()["TrackRecords"]->_d;
        GameData::trackFinishPositions = Data::GetGlobals()["TrackFinishPositions"]->_d;
        GameData::medalProgression = Data::GetGlobals()["MedalProgression"]->_d;
        GameScenes::Register(runtime.sceneManager(), {globals, shared});
        Scripts::Init();
        engine::Object::DontDestroyOnLoad(engine::GameObject::Create("StartUp"));
        engine::GameObject* audio = engine::GameObject::Create("GameAudio");
        engine::Object::DontDestroyOnLoad(audio);
        Scripts::audioManager = audio->AddComponent<GlobalAudio>();
        engine::Localization::SetLanguage("English");
        Data::scene = "Menu";
        runtime.sceneManager().LoadScene("Game");
        runtime.sceneManager().ProcessRequests();
        Ticks(kTitleFrames);
        if (!Scripts::interfaceScript) return;
        if (*aButton) Scripts::interfaceScript->OnButton(std::string(aButton));
        Ticks(30);
        ready = true;
    }
    ~BenchMenu() { runtime.Shutdown(); }

    void Ticks(int aCount) {
        for (int i = 0; i < aCount; ++i)
            runtime.Tick(kFrame);
    }

    engine::Runtime runtime;
    bool ready = false;
};

void MenuScreenFrame(benchmark::State& state, const char* aButton) {
    BenchMenu menu(aButton);
    if (!menu.ready) {
        state.SkipWithError("the menu did not build (are the generated assets built?)");
        return;
    }
    const long allocationsBefore = bench::HeapAllocations();
    for (auto _ : state)
        menu.runtime.Tick(kFrame);
    state.counters["allocations_a_frame"] =
        static_cast<double>(bench::HeapAllocations() - allocationsBefore) /
        static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(MenuScreenFrame, MainMenu, "")->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK_CAPTURE(MenuScreenFrame, Help, "HelpButton")->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK_CAPTURE(MenuScreenFrame, Settings, "SettingsButton")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);

} // namespace
} // namespace game
