// Where the ghosts live and which ones race: one file a track beside the save ("ghosts/<Track>.wkg" in the
// data folder), written atomically. A ghost that cannot be read, or is of another track, another kart
// count or another race length, is refused with one line naming the file; the time trial then runs
// without it.
#pragma once

#include "game/replay/Replay.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace game {

class GhostFiles {
public:
    GhostFiles() = delete;

    // The ghost file of a track.
    static std::filesystem::path PathOf(const std::string& aTrack);

    // The best run of the track, raced with this many laps; nothing when there is none yet or it is
    // refused (reported).
    static std::optional<Replay> Load(const std::string& aTrack, int aLaps);

    // Keeps the run as the track's ghost; false (reported) when it could not be written. aBytes takes
    // the file's size.
    static bool Save(const Replay& aRun, std::size_t& aBytes);
};

} // namespace game
