// A replay from the command line (--replay FILE): the file read and checked before any window opens, its race
// set up as a command-line race with the recorded choices, and, for a headless run, the verdict of the
// playback: every checkpoint matched, or where the race drifted.
#pragma once

#include "engine/scene/SceneManager.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayPlayer.h"
#include "game/race/RaceSetup.h"

#include <memory>
#include <optional>
#include <string>

namespace app {

class CommandLineReplay {
public:
    // The replay in the file, or nothing when it is refused (said on the terminal in one line).
    static std::optional<CommandLineReplay> Load(const std::string& aFile);

    // The race the replay was recorded in, as the command line would start it.
    game::RaceSetup Setup() const;
    // Playback of the replay in the race the scenes load next (ReplayPlayer::Install hooks it in).
    void Install(engine::SceneManager& aScenes);
    // After the run: 0 when every checkpoint matched; otherwise 1 and a line on the terminal saying where the
    // race drifted or that the playback ended early. A match prints its line with the report.
    int Verdict() const;

private:
    struct Outcome {
        bool ended = false;
        std::size_t ticksPlayed = 0;
        int checked = 0;
        std::optional<game::ReplayPlayer::Drift> drift;
    };

    std::string pFile;
    std::shared_ptr<const game::Replay> pReplay;
    std::shared_ptr<Outcome> pOutcome = std::make_shared<Outcome>();
};

} // namespace app
