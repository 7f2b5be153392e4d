// A race started from the command line (--race): puts the race's choices into the game as the menu would,
// watches the race (the race camera's intro hands over to the race display's countdown, as in the game) and
// prints the report when every kart is in.
#pragma once

#include "app/RaceReport.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Difficulty.h"
#include "game/race/RaceSetup.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {
class KartController;
class LevelScript;
} // namespace game

namespace app {

// The race's choices (track, players, laps, seed, edition) and what the program does once it is over.
struct CommandLineRaceSettings : game::RaceSetup {
    // The computer drivers' level asked for; the one chosen in the settings when left out. It becomes the
    // race's tuning once the save is read.
    std::optional<game::Difficulty> level;
    bool quitWhenDone = true;        // end the program after the report
    bool raceAgainAfterQuit = false; // a race left for the menu is entered again, as the menu's play would
    std::function<long()> monkeyPresses = {}; // the random player's press count, for the report
};

class CommandLineRace : public engine::Component {
public:
    // Seconds the karts still racing get once the first kart is in.
    static constexpr float kStragglerSeconds = 90.0f;
    // A race nobody finishes ends after this many seconds a lap.
    static constexpr float kMaxSecondsPerLap = 300.0f;

    // Hooks the race into the scene flow: once start-up has read the saved progress and asks for the
    // loading screen, the race's choices replace the menu's.
    // The flag it returns is set when the race could not start; the program then exits with status 1.
    static std::shared_ptr<bool> Install(engine::SceneManager& aScenes, CommandLineRaceSettings aSettings);
    struct Refusal {
        std::string message;
        bool badValue = true; // a name that is not the game's (a usage error), not a missing asset
    };
    // Nothing when the race can be run. Names are matched without case and take the game's own spelling.
    static std::optional<Refusal> Validate(CommandLineRaceSettings& aSettings,
                                           const game::Dictionary& aShared);
    // The tracks and characters the options take, for the help text.
    static std::string Choices(const game::Dictionary& aShared);

    CommandLineRaceSettings settings;
    std::shared_ptr<bool> failed;

    void Update() override;

private:
    struct LapRecord {
        int laps = 0;
        float raceTime = 0.0f;
        std::optional<float> bestLap;
    };

    void ApplyChoices() const;
    // A race that cannot start ends the program with its reason, instead of a report of an empty race.
    bool CheckCannotStart(const game::LevelScript& aLevel);
    // A race left for the menu (by its pause menu's quit) before its end is entered again.
    void CheckLeftForTheMenu(const game::LevelScript* aLevel);
    int CountNonFiniteKarts() const;
    int pQuitsToMenu = 0;
    bool pSawLevel = false;
    void RecordLaps();
    bool RaceIsOver();
    std::vector<RaceEntry> FinishingOrder() const;
    RaceEntry EntryOf(const game::KartController& aController) const;
    // The results; a run that ends the program first leaves the race for the menu, as the results'
    // menu button does, and reports once the race scene is gone.
    void Report();
    void PrintReport();
    void LeaveForTheMenu();

    engine::Ref<game::LevelScript> pLevel;
    bool pRaceStarted = false;
    bool pReported = false;
    // Frames left before the report of a race left for the menu; -1 while not leaving.
    int pLeavingFrames = -1;
    // A replay whose recording went on past the race (into the results) leaves once it has played it all.
    bool pLeaveWhenReplayEnds = false;
    RaceSummary pSummary;
    double pRaceStartGameTime = 0.0;
    std::chrono::steady_clock::time_point pRaceStartWallTime;
    std::optional<double> pFirstFinishGameTime;
    std::map<const game::KartController*, LapRecord> pLaps;
};

} // namespace app
