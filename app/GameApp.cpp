// Engine and game set-up, and the frame loop of the program.
#include "app/GameApp.h"

#include "app/CommandLineRace.h"
#include "app/CommandLineReplay.h"
#include "app/InputScript.h"
#include "app/LoadTimes.h"
#include "app/MemoryReport.h"
#include "app/RaceReport.h"
#include "engine/ads/MobileAdNetwork.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Monkey.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"
#include "game/ads/AdManagers.h"
#include "game/ads/HTMLHelperWebGL.h"
#include "game/core/ConfigError.h"
#include "game/core/Debug.h"
#include "game/core/FPSCounter.h"
#include "game/core/FixCultureRuntime.h"
#include "game/core/GameLayers.h"
#include "game/core/ManagerFactories.h"
#include "game/core/Scripts.h"
#include "game/core/TextLoader.h"
#include "game/race/KartPlayer.h"
#include "game/race/KartScript.h"
#include "game/replay/RaceRecorder.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayViewer.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/InterfaceMobileScript.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#ifdef __EMSCRIPTEN__
#include "engine/platform/WebPage.h"

#include <emscripten/emscripten.h>
#endif

namespace app {

namespace {

// Headless runs step a steady 60 frames per second of simulated time; headless races, and scripted players
// everywhere, one physics step a frame, as fast as the machine goes.
#ifndef __EMSCRIPTEN__
constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
#endif
constexpr float kHeadlessRaceFrameSeconds = 0.02f;

game::GameData::Clients ToGameClient(Client client) {
    switch (client) {
    case Client::VeltoGames:
        return game::GameData::Clients::VeltoGames;
    case Client::Lumo:
        return game::GameData::Clients::Lumo;
    case Client::None:
        break;
    }
    return game::GameData::Clients::None;
}

// The race, or the run, the command line asks for; the menu's own choices where it names none.
game::RaceSetup SetupOf(const CommandLineOptions& options) {
    game::RaceSetup setup;
    if (options.timeTrial) setup.mode = game::RaceMode::TimeTrial;
    if (options.race) setup.track = *options.race;
    if (options.character) setup.playerOne = *options.character;
    setup.playerTwo = options.playerTwo;
    setup.laps = options.laps;
    setup.seed = options.seed;
    setup.autopilot = options.autopilot;
    if (options.client) setup.client = ToGameClient(*options.client);
    setup.mobile = options.mobile;
    return setup;
}

// The configuration texts, the shared data read once, and the edition.
std::optional<game::StartUpSettings> LoadStartUpSettings(const game::RaceSetup& setup) {
    std::optional<std::string> globals = engine::Resources::LoadText("Globals.txt");
    std::optional<std::string> shared = engine::Resources::LoadText("SharedData.txt");
    if (!globals || !shared) {
        std::fprintf(stderr,
                     "wildkart: the configuration texts Globals.txt and SharedData.txt are missing\n");
        return std::nullopt;
    }
    game::StartUpSettings settings{*globals, *shared, setup.mobile, setup.client};
    try {
        settings.shared = game::GameScenes::SharedData(settings);
    } catch (const game::ConfigError& error) {
        std::fprintf(stderr,
                     "wildkart: SharedData.txt line %d cannot be read (%s); the game does not start\n",
                     game::TextLoader::CurrentLine(), error.what());
        return std::nullopt;
    }
    return settings;
}

void RegisterManagers() {
    game::ManagerFactories::Register<game::FPSCounter>(game::FPSCounter::ClassName);
    game::AdManagers::Register();
    game::ManagerFactories::Register<game::InterfaceMobileScript>(game::InterfaceMobileScript::ClassName);
#ifdef __EMSCRIPTEN__
    // The browser build talks to its page, and its log lines go to the page's console with their colours.
    game::HTMLHelperWebGL::RegisterAsBridge();
    game::Debug::isWebBuild = true;
    game::Debug::logType = game::Debug::LogTypes::BrowserConsole;
#endif
}

// `frames` counts the program's frames, drawn or not: a paused or sped-up replay runs none or several of the
// game's own frames in one.
bool FrameBudgetLeft(const CommandLineOptions& options, const engine::Runtime& runtime, long frames) {
    if (engine::Application::isQuitRequested()) return false;
    if (options.frames && frames >= *options.frames) return false;
    if (options.seconds && runtime.time().realtimeSinceStartup >= *options.seconds) return false;
    return true;
}

#ifndef __EMSCRIPTEN__
// The last frame of a bounded run is the one the screenshot shows.
bool IsLastFrame(const CommandLineOptions& options, const engine::Runtime& runtime, long frames,
                 float frameSeconds) {
    if (options.frames) return frames + 1 >= *options.frames;
    if (options.seconds) return runtime.time().realtimeSinceStartup + frameSeconds >= *options.seconds;
    return false;
}
#endif

bool OpenWindow(const CommandLineOptions& options) {
    engine::WindowSettings settings;
    settings.width = options.width.value_or(1280);
    settings.height = options.height.value_or(720);
    settings.fullScreen = options.fullscreen;
    // Benchmarks measure the renderer, not the display's refresh.
    settings.vsync = !options.benchmark;
    return engine::RenderSystem::Instance().OpenWindow(settings);
}

void PrintBenchmark(engine::RenderSystem& render) {
    const engine::FrameTimeRecorder& frames = render.frameTimes();
    std::printf("fps: %.1f\n", frames.fps());
    std::printf("mean frame: %.2f ms\n", frames.meanMilliseconds());
    std::printf("99th percentile frame: %.2f ms\n", frames.percentileMilliseconds(0.99));
    const engine::FrameSplit& split = render.frameSplit();
    if (split.frames == 0) return;
    std::printf("frames measured part by part: one in %ld, their mean %.2f ms\n",
                engine::FramePartClock::kMeasureEvery, split.PerFrameMilliseconds(split.frameSeconds));
    std::printf("frame split (ms a frame, the device waited for after each part):");
    for (std::size_t i = 0; i < engine::kFrameParts; ++i) {
        const auto part = static_cast<engine::FramePart>(i);
        std::printf("%s %s %.2f", i ? "," : "", engine::FrameSplit::Name(part),
                    split.PerFrameMilliseconds(part));
    }
    std::printf("\nframe split, processor time (ms a frame, every thread):");
    for (std::size_t i = 0; i < engine::kFrameParts; ++i) {
        const auto part = static_cast<engine::FramePart>(i);
        std::printf("%s %s %.2f", i ? "," : "", engine::FrameSplit::Name(part),
                    split.ProcessMilliseconds(part));
    }
    std::printf("\n");
    double process = 0.0;
    for (double seconds : split.processSeconds)
        process += seconds;
    std::printf("cpu time a frame (every thread, the driver's too): %.2f ms\n",
                split.PerFrameMilliseconds(process));
    std::printf("draw calls a frame: %.0f, triangles a frame: %.0f\n",
                static_cast<double>(split.drawCalls) / static_cast<double>(split.frames),
                static_cast<double>(split.triangles) / static_cast<double>(split.frames));
}

// The engine's services, made before the first frame so their order in each frame is fixed.
engine::InputSystem& AddSubsystems(engine::Runtime& runtime, bool headless, bool windowed) {
    if (headless)
        runtime.AddSubsystem(
            std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
    else
        runtime.AddSubsystem(std::make_unique<engine::AudioSystem>());
    auto& input =
        static_cast<engine::InputSystem&>(runtime.AddSubsystem(std::make_unique<engine::InputSystem>()));
    runtime.AddSubsystem(std::make_unique<engine::AnimationSystem>());
    if (windowed) input.ListenTo(engine::RenderSystem::Instance().window());
    return input;
}

// Who plays besides the window's own events: a scripted player, the random player.
struct Players {
    std::optional<InputScript> script;
    std::unique_ptr<engine::Monkey> monkey;
};

// Feeds this frame's scripted and random input; false (said on the terminal) when the script failed.
bool FeedPlayers(Players& players, engine::InputSystem& input, float frameSeconds) {
    if (players.script) {
        std::string error;
        if (!players.script->BeforeFrame(input, frameSeconds, error) && !error.empty()) {
            std::fprintf(stderr, "wildkart: %s\n", error.c_str());
            return false;
        }
    }
    if (players.monkey) players.monkey->Step();
    return true;
}

#ifndef __EMSCRIPTEN__
// One redraw of a replay watched in a window: the recorded frames the viewer's pace asks for, or, paused or
// between the frames of a slow speed, the race drawn again as it stands.
void WatchReplay(engine::Runtime& runtime, const engine::Ref<game::ReplayPlayer>& replay,
                 engine::Ref<game::ReplayViewer>& viewer, float realSeconds) {
    if (!viewer) viewer = game::ReplayViewer::Create();
    const int frames = viewer->FramesToRun(realSeconds, *replay->NextFrameSeconds());
    for (int frame = 0; frame < frames && replay && replay->playing(); ++frame) {
        const float seconds = *replay->NextFrameSeconds();
        runtime.Tick(seconds, frame + 1 == frames);
        if (!viewer) return;
        viewer->RanFrame(seconds);
        viewer->ReadControls(realSeconds / static_cast<float>(frames));
    }
    if (frames > 0) return;
    viewer->PlaceOrbitCamera();
    runtime.Present(realSeconds);
    if (viewer) viewer->ReadControls(realSeconds);
}

// Runs frames until the budget or a quit request ends the run. A windowed run follows the wall clock;
// a headless one, and a run that ends in a screenshot, steps a steady simulated frame, so the picture
// shows the same moment of the game however fast the machine draws.
// A scripted player steps a steady frame too, so that its waits mean the same on every machine; the random
// player presses its keys before each frame. Returns false when the script failed.
bool RunFrames(const CommandLineOptions& options, engine::Runtime& runtime, bool windowed,
               engine::InputSystem& input, Players& players, LoadTimes& loadTimes) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    engine::Ref<game::ReplayViewer> viewer;
    for (long frames = 0; FrameBudgetLeft(options, runtime, frames); ++frames) {
        float frameSeconds = options.race || options.replay || players.script ? kHeadlessRaceFrameSeconds
                                                                              : kHeadlessFrameSeconds;
        if (windowed && !options.screenshot && !players.script) {
            Clock::time_point now = Clock::now();
            frameSeconds = std::chrono::duration<float>(now - last).count();
            last = now;
        }

        if (options.screenshot && IsLastFrame(options, runtime, frames, frameSeconds))
            engine::RenderSystem::Instance().CaptureScreenshot(*options.screenshot);
        if (!FeedPlayers(players, input, frameSeconds)) return false;
        loadTimes.BeforeFrame();
        engine::Ref<game::ReplayPlayer> replay = game::Scripts::replayPlayer;
        if (replay && replay->playing() && windowed)
            WatchReplay(runtime, replay, viewer, frameSeconds);
        else // a replay runs each frame for the time its recorded frame took
            runtime.Tick(replay ? replay->NextFrameSeconds().value_or(frameSeconds) : frameSeconds);
        loadTimes.AfterFrame();
    }
    return true;
}
#else
// The browser draws a frame on each of its animation frames: the game state outlives main(), which returns
// at once so the page never blocks.
struct BrowserSession {
    CommandLineOptions options;
    std::unique_ptr<engine::Runtime> runtime;
    engine::InputSystem& input;
    std::unique_ptr<Players> players;
    std::shared_ptr<bool> raceFailed;
    double lastSeconds = 0.0;
    long frames = 0;
};

// A run with an end (frames, seconds, a script, a quit) stops the page's frames and tells the page how it
// went: status 0, or 1 when its script or its race failed.
void EndBrowserRun(const BrowserSession& session, bool scriptFailed) {
    if (session.options.benchmark) PrintBenchmark(engine::RenderSystem::Instance());
    emscripten_cancel_main_loop();
    const bool failed = scriptFailed || (session.raceFailed && *session.raceFailed);
    engine::WebPage::Call("wildkartRun", "Ended", {failed ? "1" : "0"});
}

void BrowserFrame(void* user) {
    auto& session = *static_cast<BrowserSession*>(user);
    if (!FrameBudgetLeft(session.options, *session.runtime, session.frames)) {
        EndBrowserRun(session, false);
        return;
    }
    const double now = emscripten_get_now() / 1000.0;
    auto frameSeconds = static_cast<float>(session.lastSeconds > 0.0 ? now - session.lastSeconds : 0.0);
    session.lastSeconds = now;
    // A scripted player's waits mean the same however fast the browser draws.
    if (session.players->script) frameSeconds = kHeadlessRaceFrameSeconds;
    if (!FeedPlayers(*session.players, session.input, frameSeconds)) {
        EndBrowserRun(session, true);
        return;
    }
    session.runtime->Tick(frameSeconds);
    ++session.frames;
}

void RunFramesInBrowser(BrowserSession* session) {
    emscripten_set_main_loop_arg(BrowserFrame, session, 0, false);
}
#endif

// The race the command line asks for, checked against the game's tracks and characters before any window
// opens: a bad name is a usage error (status 2), a missing track scene a failed run (status 1).
// A replay's race that cannot be raced here is a failed run: its file is at fault, not the command line.
std::optional<CommandLineRaceSettings> RaceSettings(const game::RaceSetup& setup,
                                                    const CommandLineOptions& options,
                                                    const game::Dictionary& shared, int& exitCode) {
    CommandLineRaceSettings race{setup, options.replay ? std::optional(setup.difficulty) : options.difficulty,
                                 options.headless};
    if (auto refusal = CommandLineRace::Validate(race, shared)) {
        const bool usage = refusal->badValue && !options.replay;
        if (options.replay)
            std::fprintf(stderr, "wildkart: the replay %s cannot be played: %s\n", options.replay->c_str(),
                         refusal->message.c_str());
        else
            std::fprintf(stderr, "wildkart: %s\n", refusal->message.c_str());
        if (usage) std::fprintf(stderr, "\n%s", HelpText().c_str());
        exitCode = usage ? 2 : 1;
        return std::nullopt;
    }
    return race;
}

// A folder from --assets, or else $WILDKART_ASSETS, is searched before the game's own assets, so a test or
// a mod replaces single files. False (reported) when that folder is not there.
bool ChooseAssetRoots(const CommandLineOptions& options) {
    const char* fromEnvironment = std::getenv("WILDKART_ASSETS");
    std::optional<std::string> extra = options.assets;
    if (!extra && fromEnvironment && *fromEnvironment) extra = fromEnvironment;
    std::vector<std::filesystem::path> roots = engine::Resources::DefaultRoots();
    if (extra) {
        std::error_code error;
        if (!std::filesystem::is_directory(*extra, error)) {
            std::fprintf(stderr, "wildkart: the asset folder %s is not there; the game did not start\n",
                         extra->c_str());
            return false;
        }
        roots.insert(roots.begin(), *extra);
    }
    engine::Resources::SetRoots(roots);
    for (const std::filesystem::path& root : roots)
        game::Debug::Log("Assets: " + root.string());
    return true;
}

#ifndef __EMSCRIPTEN__
// A screenshot the run asked for and did not write fails the run.
bool ScreenshotWritten(const CommandLineOptions& options) {
    if (!options.screenshot) return true;
    const std::optional<bool> written = engine::RenderSystem::Instance().screenshotWritten();
    if (written.value_or(false)) return true;
    if (!written)
        std::fprintf(stderr, "wildkart: no screenshot written to %s: the run ended before its last frame\n",
                     options.screenshot->c_str());
    else
        std::fprintf(stderr, "wildkart: the screenshot %s could not be written\n",
                     options.screenshot->c_str());
    return false;
}
#endif

} // namespace

std::string HelpText() {
    std::string text = Usage();
    if (std::optional<std::string> shared = engine::Resources::LoadText("SharedData.txt")) {
        game::StartUpSettings settings;
        settings.sharedText = *shared;
        try {
            text += "\n" + CommandLineRace::Choices(*game::GameScenes::SharedData(settings));
        } catch (const game::ConfigError&) {
            // The usage alone: the run that needs the shared data says what is wrong with it.
        }
    }
    return text;
}

int RunGame(const CommandLineOptions& options) {
    LoadTimes loadTimes;
    if (options.dataDir) engine::PlayerPrefs::SetDataDirectory(*options.dataDir);
    game::FixCultureRuntime::FixCulture();
    game::Debug::SetLoggingEnabled(options.log);
    if (!ChooseAssetRoots(options)) return 1;
    std::optional<CommandLineReplay> replay;
    if (options.replay && !(replay = CommandLineReplay::Load(*options.replay))) return 1;
    const game::RaceSetup setup = replay ? replay->Setup() : SetupOf(options);
    std::optional<game::StartUpSettings> settings = LoadStartUpSettings(setup);
    if (!settings) return 1;

    // Nobody sees or hears a headless run, so the game's looks are left out of its frames; a scripted player
    // watches the race display, though, and waits for what it shows.
    const bool watched = !options.headless || options.inputScript;
    auto owned =
        std::make_unique<engine::Runtime>(watched ? engine::Display::Shown : engine::Display::Hidden);
    engine::Runtime& runtime = *owned;
    // Nobody is there to close an ad in a headless or computer-driven run.
    if (options.headless || options.autopilot) engine::MobileAdNetwork::defaults().closeAutomatically = true;
    game::GameLayers::Register();
    RegisterManagers();
    try {
        const std::shared_ptr<const game::Dictionary> shared = settings->shared;
        game::GameScenes::Register(runtime.sceneManager(), std::move(*settings));
        runtime.sceneManager().AddSceneLoadedListener([](engine::Scene& scene, engine::LoadSceneMode) {
            game::Debug::Log("Scene loaded: " + scene.name());
        });
        auto players = std::make_unique<Players>();
        if (options.inputScript) {
            std::string error;
            players->script = InputScript::Load(*options.inputScript, error);
            if (!players->script) {
                std::fprintf(stderr, "wildkart: %s\n", error.c_str());
                return 1;
            }
        }
        std::optional<CommandLineRaceSettings> race;
        if (options.race || replay) {
            int exitCode = 0;
            race = RaceSettings(setup, options, *shared, exitCode);
            if (!race) return exitCode;
        }
        bool windowed = !options.headless && OpenWindow(options);
        if (options.benchmark) engine::RenderSystem::Instance().MeasureFrameSplit(true);
        engine::InputSystem& input = AddSubsystems(runtime, options.headless, windowed);
        if (options.monkey) players->monkey = std::make_unique<engine::Monkey>(input, *options.monkey);
        std::shared_ptr<bool> raceFailed;
        if (race) {
            race->quitWhenDone = !windowed;
            race->raceAgainAfterQuit = players->monkey != nullptr;
            // The players outlive the race: the browser's session keeps them after this returns.
            if (engine::Monkey* monkey = players->monkey.get())
                race->monkeyPresses = [monkey] { return monkey->presses(); };
            raceFailed = CommandLineRace::Install(runtime.sceneManager(), std::move(*race));
        } else if (setup.laps) {
            // A run through the menus races the laps the command line asks for.
            game::GameData::raceLaps = *setup.laps;
        }
        std::optional<std::filesystem::path> recordTo;
        if (options.record) recordTo = *options.record;
        // A replay ends before the recorder looks at the scene that replaces it.
        game::ReplayPlayer::Install(runtime.sceneManager());
        game::RaceRecorder::Install(runtime.sceneManager(), recordTo, options.seed.value_or(0));
        if (replay) replay->Install(runtime.sceneManager());
        game::KartPlayer::autopilot = setup.autopilot;
        game::KartScript::bareKarts = options.bareKarts;
        setup.Seed();
        runtime.sceneManager().LoadScene(0);
        runtime.sceneManager().ProcessRequests();
#ifdef __EMSCRIPTEN__
        RunFramesInBrowser(
            new BrowserSession{options, std::move(owned), input, std::move(players), std::move(raceFailed)});
        return 0;
#else
        runtime.sceneManager().AddSceneLoadedListener(
            [&loadTimes](engine::Scene& scene, engine::LoadSceneMode) { loadTimes.SceneLoaded(scene); });
        const bool scriptPlayed = RunFrames(options, runtime, windowed, input, *players, loadTimes);
        if (options.benchmark) {
            PrintBenchmark(engine::RenderSystem::Instance());
            loadTimes.Print();
            std::fputs(FormatMemory(PeakResidentKilobytes(), ReadResidentSplit(),
                                    engine::RenderSystem::Instance().deviceMemory())
                           .c_str(),
                       stdout);
        }
        if (!scriptPlayed) return 1;
        if (!ScreenshotWritten(options)) return 1;
        if (raceFailed && *raceFailed) return 1;
        if (replay && options.headless) return replay->Verdict();
#endif
    } catch (const std::exception& error) {
        std::fprintf(stderr, "wildkart: %s\n", error.what());
        return 1;
    }
    return 0;
}

} // namespace app
