// The command line's replay: reading the file, its race, and the verdict.
#include "app/CommandLineReplay.h"

#include "engine/scene/GameObject.h"
#include "game/core/Difficulty.h"
#include "game/race/DifficultyTuning.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplayPlayer.h"

#include <algorithm>
#include <cstdio>

namespace app {

// Turns a replay file into a race setup, plays it back in the next scene loaded, and judges how
// the playback went. Load has to succeed first, because the other methods dereference the replay
// it stores. Install leaves a scene listener that starts the player, and the player's stop
// callback writes into an outcome that Verdict reads, so Verdict means something only once the run
// is over. The replay and the outcome are held by shared pointers, which lets the callbacks go on
// working wherever this object is moved.
std::optional<CommandLineReplay> CommandLineReplay::Load(const std::string& aFile) {
    game::ReplayFile::Decoded read = game::ReplayFile::Read(aFile);
    if (!read.replay) {
        std::fprintf(stderr, "wildkart: %s\n", read.error.c_str());
        return std::nullopt;
    }
    CommandLineReplay replay;
    replay.pFile = aFile;
    replay.pReplay = std::make_shared<const game::Replay>(std::move(*read.replay));
    return replay;
}

game::RaceSetup CommandLineReplay::Setup() const {
    const game::ReplaySetup& recorded = pReplay->setup;
    game::RaceSetup setup;
    setup.mode = pReplay->Mode();
    setup.track = recorded.track;
    setup.playerOne = recorded.playerOne;
    setup.playerTwo = recorded.playerTwo;
    setup.laps = recorded.laps;
    setup.autopilot = recorded.autopilot;
    setup.client = recorded.client;
    setup.mobile = recorded.mobile;
    // A race recorded before there were levels raced at the game's own numbers.
    setup.difficulty = game::Difficulties::Parse(recorded.difficulty).value_or(game::Difficulty::Normal);
    // Derived from the difficulty settled just above, so the two must be set in this order.
    setup.tuning = game::DifficultyTuning::Of(setup.difficulty);
    return setup;
}

void CommandLineReplay::Install(engine::SceneManager& aScenes) {
    // Shared, so that copies of the listener see one flag: the first scene loaded starts the
    // playback and later loads leave it alone.
    auto started = std::make_shared<bool>(false);
    aScenes.AddSceneLoadedListener(
        [started, replay = pReplay, outcome = pOutcome](engine::Scene&, engine::LoadSceneMode) {
            if (*started) return;
            *started = true;
            game::ReplayPlayer* player = game::ReplayPlayer::Play(replay);
            // The results are copied out when the player stops, so Verdict never needs the player
            // itself.
            player->onStop = [outcome](const game::ReplayPlayer& ended) {
                outcome->ended = true;
                outcome->ticksPlayed = ended.ticksPlayed();
                outcome->checked = ended.checkpointsChecked();
                outcome->drift = ended.drift();
            };
        });
}

int CommandLineReplay::Verdict() const {
    const auto checkpoints = static_cast<int>(pReplay->Checkpoints().size());
    const char* ticks = pReplay->setup.ticks == game::ReplayTicks::RaceSteps ? "race steps" : "frames";
    // Drift is tested before the checkpoint count, so a race that drifted and also stopped early
    // is reported as drifted.
    if (const auto& drift = pOutcome->drift) {
        std::string karts;
        for (int kart : drift->karts)
            karts += (karts.empty() ? "" : ", ") + pReplay->Characters().at(static_cast<std::size_t>(kart));
        std::fprintf(stderr,
                     "wildkart: the replay %s drifted: after %zu %s %s %s not where the recording had them; "
                     "the order above is not the recorded race's\n",
                     pFile.c_str(), drift->tick, ticks, karts.c_str(),
                     drift->karts.size() == 1 ? "was" : "were");
        return 1;
    }
    // If the player never stopped, the outcome still holds its initial zeros, and a replay with
    // checkpoints ends up here.
    if (pOutcome->checked < checkpoints) {
        std::fprintf(stderr, "wildkart: the replay %s ended after %d of its %d checkpoints (%zu of %zu %s)\n",
                     pFile.c_str(), pOutcome->checked, checkpoints, pOutcome->ticksPlayed,
                     pReplay->TickCount(), ticks);
        return 1;
    }
    // The file's size a lap and a kart, and the largest input track's, for keeping replays small.
    const double laps = std::max(1, pReplay->setup.laps);
    // Laps and karts both count as at least one, since they divide below: 6000 bytes over 3 laps
    // and 4 karts print as 500.
    const double karts = std::max(1, pReplay->KartCount());
    std::size_t busiest = 0;
    for (int kart = 0; kart < pReplay->KartCount(); ++kart)
        busiest = std::max(busiest, game::ReplayFile::InputTrackBytes(*pReplay, kart));
    std::printf("replay: all %d checkpoints match, %zu %s, %zu bytes: %.0f bytes a lap a kart, the busiest "
                "kart's inputs %.0f bytes a lap\n",
                checkpoints, pReplay->TickCount(), ticks, game::ReplayFile::Encode(*pReplay).size(),
                static_cast<double>(game::ReplayFile::Encode(*pReplay).size()) / laps / karts,
                static_cast<double>(busiest) / laps);
    return 0;
}

} // namespace app
