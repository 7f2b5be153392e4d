// What a frame of a menu screen costs headless: its time and its heap allocations, on the main menu, the
// help (whose control hints fill their text in) and the settings.
#include "BenchGame.h"
#include "HeapCount.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Localization.h"
#include "game/audio/GlobalAudio.h"
#include "game/core/Data.h"
#include "game/core/GameData.h"
#include "game/core/Scripts.h"
#include "game/ui/InterfaceScript.h"

#include <benchmark/benchmark.h>

namespace game {
namespace {

constexpr float kFrame = 0.02f;
// Frames of the title sequence until the menu takes presses.
constexpr int kTitleFrames = 330;

// The scene "Game" in menu mode as the game builds it, with one screen opened by its button.
class BenchMenu {
public:
    explicit BenchMenu(const char* aButton) {
        bench::StartGame(runtime, "wildkart-menu-bench");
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
