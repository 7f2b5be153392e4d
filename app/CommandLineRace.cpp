// The command-line race: the choices, lap records and the report.
#include "app/CommandLineRace.h"

#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "game/core/ConfigTree.h"
#include "game/core/Data.h"
#include "game/core/DicEntry.h"
#include "game/core/GameData.h"
#include "game/core/Scripts.h"
#include "game/items/ItemStatistics.h"
#include "game/race/DifficultyTuning.h"
#include "game/race/KartController.h"
#include "game/race/KartPlayer.h"
#include "game/race/KartScript.h"
#include "game/race/LevelScript.h"
#include "game/race/TrackData.h"
#include "game/race/TrackManager.h"
#include "game/replay/ReplayPlayer.h"
#include "game/scenes/GameScenes.h"
#include "game/timetrial/TimeTrial.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace app {

namespace {

// A replay still has recorded frames to play.
bool ReplayPlaying() {
    // Without a replay player this is false, so an ordinary race leaves for the menu as soon as it
    // has its results.
    const game::ReplayPlayer* replay = game::Scripts::replayPlayer.get();
    return replay && replay->playing();
}

// A kart's controller; null for a kart that is gone.
const game::KartController* ControllerOf(const engine::Ref<game::KartScript>& aKart) {
    const game::KartScript* kart = aKart.get();
    return kart ? kart->controller.get() : nullptr;
}

// The game's spelling of a name matched without case, or nothing.
std::optional<std::string> Spelled(const std::vector<std::string>& aNames, const std::string& aName) {
    auto lower = [](std::string text) {
        // The parameter is an unsigned char because tolower is undefined for negative values,
        // which a plain char can hold in non-ASCII text.
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    for (const std::string& name : aNames)
        if (lower(name) == lower(aName)) return name;
    return std::nullopt;
}

std::string Joined(const std::vector<std::string>& aNames) {
    std::string text;
    for (const std::string& name : aNames)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Every character a player can drive: the karts of the shared data, the Dragon among them, though only the
// nine of the roster are drawn as computer drivers.
std::vector<std::string> PlayableCharacters(const game::Dictionary& aShared) {
    return game::ConfigTree(aShared, "SharedData.txt").Keys({"Karts"});
}

// Rewrites aCharacter in the game's spelling on success. On a refusal it stays as typed, so the
// message can quote it.
std::optional<CommandLineRace::Refusal> SpellCharacter(const std::vector<std::string>& aCharacters,
                                                       std::string& aCharacter) {
    if (auto spelled = Spelled(aCharacters, aCharacter)) {
        aCharacter = *spelled;
        return std::nullopt;
    }
    return CommandLineRace::Refusal{"no character named '" + aCharacter +
                                    "' races (characters: " + Joined(aCharacters) + ")"};
}

} // namespace

// Checks from the track to its scene and stops at the first refusal. The names before that point
// have already been rewritten in aSettings by then, so a refused settings object may be partly
// changed.
std::optional<CommandLineRace::Refusal> CommandLineRace::Validate(CommandLineRaceSettings& aSettings,
                                                                  const game::Dictionary& aShared) {
    const std::vector<std::string> tracks = game::GameScenes::TrackNames(aShared);
    const auto track = Spelled(tracks, aSettings.track);
    if (!track) return Refusal{"no track named '" + aSettings.track + "' (tracks: " + Joined(tracks) + ")"};
    aSettings.track = *track;
    const std::vector<std::string> characters = PlayableCharacters(aShared);
    if (auto refusal = SpellCharacter(characters, aSettings.playerOne)) return refusal;
    if (aSettings.playerTwo) {
        if (auto refusal = SpellCharacter(characters, *aSettings.playerTwo)) return refusal;
        // Compared after both names took the game's spelling, so the same character typed in
        // different case is still caught.
        if (*aSettings.playerTwo == aSettings.playerOne)
            return Refusal{"the two players need different characters"};
    }
    // Without its scene the race would wait for the track for ever.
    if (!engine::Resources::ResolvePath("Scenes/" + aSettings.track + ".gltf"))
        return Refusal{"the scene of track '" + aSettings.track +
                           "' is missing (the build generates it with the assets)",
                       false};
    return std::nullopt;
}

std::string CommandLineRace::Choices(const game::Dictionary& aShared) {
    return "tracks: " + Joined(game::GameScenes::TrackNames(aShared)) +
           "\ncharacters: " + Joined(PlayableCharacters(aShared)) +
           "\nTrack and character names are matched without case.\n";
}

// Nothing starts here: the listener waits for the "Loading" scene. It keeps its own copy of the
// settings and shares the failed flag with the component, so the caller can read the flag after
// the run.
std::shared_ptr<bool> CommandLineRace::Install(engine::SceneManager& aScenes,
                                               CommandLineRaceSettings aSettings) {
    // Shared by every call of the listener. The loading scene comes up again when a race is
    // re-entered, and this flag keeps a second watcher from being created.
    auto installed = std::make_shared<bool>(false);
    auto failed = std::make_shared<bool>(false);
    aScenes.AddSceneLoadedListener(
        [installed, failed, aSettings](engine::Scene& scene, engine::LoadSceneMode) {
            if (*installed || scene.name() != "Loading") return;
            *installed = true;
            engine::GameObject* object = engine::GameObject::Create("_CommandLineRace");
            // The watcher must outlive scene changes: it follows the run from the loading screen
            // through the race to the menu, where the report is printed.
            engine::Object::DontDestroyOnLoad(object);
            // Kept inactive until the settings, the flag and the choices are in place, so that
            // Update does not run on a half-filled component.
            object->SetActive(false);
            auto* race = object->AddComponent<CommandLineRace>();
            race->settings = aSettings;
            race->failed = failed;
            race->ApplyChoices();
            object->SetActive(true);
        });
    return failed;
}

// What the menu sets before it loads a race.
void CommandLineRace::ApplyChoices() const {
    // Copies just the RaceSetup part of the settings, so the level and tuning filled in below do
    // not change the stored choices. The method can thus run again for each new entry into the
    // race.
    game::RaceSetup setup = settings;
    // Without a level asked for, the current one is looked up at this moment, not when the command
    // line was read.
    setup.difficulty = settings.level.value_or(game::Difficulties::Current());
    setup.tuning = game::DifficultyTuning::Of(setup.difficulty);
    setup.Apply();
}

// The two leaving steps come before the pReported return because they do their work after the
// results are taken. Everything below that return watches a race still without a report.
void CommandLineRace::Update() {
    // Set to 2 by LeaveForTheMenu: the next Update makes it 1, the one after makes it 0 and
    // prints. It then stays at 0, so the report comes once.
    if (pLeavingFrames > 0 && --pLeavingFrames == 0) {
        pSummary.itemObjectsLeft = game::ItemStatistics::CountLiveItemObjects();
        PrintReport();
        engine::Application::Quit();
    }
    if (pLeaveWhenReplayEnds && !ReplayPlaying()) LeaveForTheMenu();
    if (pReported) return;
    game::LevelScript* level = game::Scripts::levelScript.get();
    // Tested before levelLoaded, so the reason is reported even for a level that never finishes
    // loading.
    if (level && CheckCannotStart(*level)) return;
    CheckLeftForTheMenu(level);
    if (!level || !level->levelLoaded) return;
    // A retry or a race entered again after a quit is a new attempt: the report and the time limits are
    // of the last one.
    if (pLevel.get() != level) {
        // The lap records are keyed by the controllers of the earlier level, so they are dropped
        // along with its start and first finish.
        pRaceStarted = false;
        pFirstFinishGameTime.reset();
        pLaps.clear();
    }
    pLevel = level;
    // FINISHED counts too, as the karts still driving after that state begins need their laps and
    // time limits watched.
    if (level->levelState == game::LevelScript::RACE || level->levelState == game::LevelScript::FINISHED) {
        if (!pRaceStarted) {
            pRaceStarted = true;
            pRaceStartGameTime = engine::Time::state().time;
            pRaceStartWallTime = std::chrono::steady_clock::now();
        }
        // Laps come first, so that a crossing in the very frame that ends the race is in the
        // report.
        RecordLaps();
        if (RaceIsOver()) Report();
    }
}

// Setting pReported stops the watching, so the reason is printed once. The failed flag is set even
// when the program is to stay open.
bool CommandLineRace::CheckCannotStart(const game::LevelScript& aLevel) {
    if (aLevel.cannotStart.empty()) return false;
    pReported = true;
    if (failed) *failed = true;
    std::fprintf(stderr, "wildkart: no race: %s\n", aLevel.cannotStart.c_str());
    if (settings.quitWhenDone) engine::Application::Quit();
    return true;
}

void CommandLineRace::CheckLeftForTheMenu(const game::LevelScript* aLevel) {
    if (aLevel) {
        pSawLevel = true;
        return;
    }
    // pSawLevel tells a race that was left from the menu before any race. Clearing it below counts
    // each quit once, until a level is seen again.
    if (!pSawLevel || game::Data::scene != "Menu" || !settings.raceAgainAfterQuit) return;
    pSawLevel = false;
    ++pQuitsToMenu;
    ApplyChoices();
    game::LevelScript::LoadApplicationLevel("Loading");
}

// A kart counts once however many of its values are NaN or infinite. Karts that are gone or have
// no controller are passed over.
int CommandLineRace::CountNonFiniteKarts() const {
    int count = 0;
    for (const auto& kart : game::TrackData::kartList) {
        const game::KartScript* script = kart.get();
        const game::KartController* controller = ControllerOf(kart);
        if (!script || !controller) continue;
        const engine::Vector3 position = script->transform()->position();
        if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z) ||
            !std::isfinite(controller->raceTime) || !std::isfinite(controller->trackProgression))
            ++count;
    }
    return count;
}

void CommandLineRace::RecordLaps() {
    for (const auto& kart : game::TrackData::kartList) {
        const game::KartController* controller = ControllerOf(kart);
        if (!controller) continue;
        // A controller met for the first time gets a record with 0 laps and time 0.
        LapRecord& record = pLaps[controller];
        if (controller->laps != record.laps) {
            // A crossing adds the lap just driven; the first one ends the run from the grid to the line, and
            // the laps a kart drives on after its finish count for nothing.
            const bool raced = controller->laps <= game::GameData::raceLaps + 1;
            // With 3 laps to race, the count goes from 0 to 1 at the line untimed, and the steps
            // up to 4 are timed. If raceTime is 2 at count 1 and 32 at count 2, that lap took 30.
            // A step to 5 comes after the finish and is left out, as is a jump of more than one.
            if (raced && record.laps >= 1 && controller->laps == record.laps + 1) {
                const float lap = controller->raceTime - record.raceTime;
                if (!record.bestLap || lap < *record.bestLap) record.bestLap = lap;
            }
            // Updated on untimed crossings as well, since the next lap is measured from here.
            record.laps = controller->laps;
            record.raceTime = controller->raceTime;
        }
    }
}

// Ends the race in one of three ways: all karts in, the overall limit passed, or the wait after
// the first finisher used up. Karts that are gone count as in, so they cannot hold up the end.
bool CommandLineRace::RaceIsOver() {
    const bool everyoneIn =
        std::all_of(game::TrackData::kartList.begin(), game::TrackData::kartList.end(), [](const auto& kart) {
            const game::KartController* controller = ControllerOf(kart);
            return !controller || controller->isFinished;
        });
    if (everyoneIn) return true;
    const double now = engine::Time::state().time;
    // Measured in game time from the start of the race: 3 laps allow 900 seconds.
    if (now - pRaceStartGameTime > kMaxSecondsPerLap * static_cast<float>(game::GameData::raceLaps))
        return true;
    if (game::GameData::finishList.empty()) return false;
    // Noted once, in the first Update that sees a finisher, so the 90 seconds for the others run
    // from there and later finishers do not extend them.
    if (!pFirstFinishGameTime) pFirstFinishGameTime = now;
    return now - *pFirstFinishGameTime > kStragglerSeconds;
}

RaceEntry CommandLineRace::EntryOf(const game::KartController& aController) const {
    RaceEntry entry;
    entry.driver = aController.controllerName;
    entry.character = aController.controllerCharacter;
    entry.finished = aController.isFinished;
    // A kart still driving has its current lap added: raceTime 60 and lapTime 12 give 72. A
    // finished kart's raceTime stands alone.
    entry.raceTime = aController.raceTime + (aController.isFinished ? 0.0f : aController.lapTime);
    // The controller's count includes the crossing that ends the run from the grid, so a count of
    // 4 means 3 laps driven. The lower bound of 0 covers a kart that has not reached the line.
    entry.laps = std::max(0, aController.laps - 1);
    entry.playerOne = dynamic_cast<const game::KartPlayer*>(&aController) && aController.playerID <= 1;
    // A kart without a record, or without a timed lap, keeps bestLap empty.
    if (auto it = pLaps.find(&aController); it != pLaps.end()) entry.bestLap = it->second.bestLap;
    return entry;
}

// Finishers by their finishing time, then the karts still out there, the furthest first.
std::vector<RaceEntry> CommandLineRace::FinishingOrder() const {
    std::vector<RaceEntry> order;
    for (const auto& [time, controller] : game::GameData::finishList)
        if (controller) order.push_back(EntryOf(*controller));
    // Finished karts are left out here because the finish list has supplied them already.
    std::vector<const game::KartController*> racing;
    for (const auto& kart : game::TrackData::kartList)
        if (const game::KartController* controller = ControllerOf(kart);
            controller && !controller->isFinished)
            racing.push_back(controller);
    auto distance = [](const game::KartController* c) {
        // Laps weigh most: 2 laps and a progression of 0.4 make 2.4, ahead of 1 lap and 0.9 with
        // 1.9.
        return static_cast<float>(c->laps) + c->trackProgression;
    };
    // Karts level with each other keep their order in the kart list.
    std::stable_sort(racing.begin(), racing.end(),
                     [&](const auto* a, const auto* b) { return distance(a) > distance(b); });
    for (const game::KartController* controller : racing)
        order.push_back(EntryOf(*controller));
    return order;
}

// Gathers the results while the level, its karts and the time trial still exist, since leaving for
// the menu takes the race scene away. Printing waits for that only when the program is to quit.
void CommandLineRace::Report() {
    pReported = true;
    pSummary.track = game::Data::track;
    pSummary.laps = game::GameData::raceLaps;
    pSummary.order = FinishingOrder();
    pSummary.gameSeconds = engine::Time::state().time - pRaceStartGameTime;
    pSummary.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - pRaceStartWallTime).count();
    for (const auto& [item, tally] : game::ItemStatistics::tallies)
        pSummary.items.push_back({item, tally.uses, tally.hits});
    pSummary.nonFiniteKarts = CountNonFiniteKarts();
    pSummary.quitsToMenu = pQuitsToMenu;
    if (settings.monkeyPresses) pSummary.monkeyPresses = settings.monkeyPresses();
    if (game::TimeTrial* trial = game::Scripts::timeTrial.get()) {
        // The trial is finished before its result is read.
        trial->Finish();
        const game::TimeTrial::Summary& run = trial->Result();
        pSummary.timeTrial =
            TimeTrialRecord{run.recordBefore, run.newRecord, run.ghostRaced, run.ghostCheckpoints,
                            run.ghostDrifted, run.keptBytes, run.laps};
    }
    if (!settings.quitWhenDone || !pLevel) {
        PrintReport();
        return;
    }
    // A race recorded in a window goes on into the results: those frames have checkpoints too.
    if (ReplayPlaying())
        pLeaveWhenReplayEnds = true;
    else
        LeaveForTheMenu();
}

void CommandLineRace::LeaveForTheMenu() {
    // Cleared so that Update does not call this again each frame, which would set the countdown
    // back to 2 and hold off the report.
    pLeaveWhenReplayEnds = false;
    // The menu's scene replaces the race at the end of this frame; its first frame runs the next.
    if (pLevel) pLevel->QuitGame();
    pLeavingFrames = 2;
}

void CommandLineRace::PrintReport() {
    // Read at printing time, so for a run that quits, the peak also covers leaving the race.
    pSummary.peakResidentKilobytes = PeakResidentKilobytes();
    std::fputs(FormatRaceReport(pSummary).c_str(), stdout);
    // Pushes the report out at once, ahead of the quit that may follow.
    std::fflush(stdout);
}

} // namespace app
