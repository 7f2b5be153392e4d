// Ghost files: their place, the checks before a ghost races, and atomic writes.
#include "game/timetrial/GhostFiles.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/core/Debug.h"
#include "game/replay/ReplayFile.h"

namespace game {

// Maps a track name to one file in the data folder's "ghosts" directory and moves a replay in or
// out of it. Load reads the file and then compares its contents with the race about to start,
// since the file name alone proves nothing. Save builds its path from the run's own setup, so a
// later Load for that track finds it.
std::filesystem::path GhostFiles::PathOf(const std::string& aTrack) {
    return engine::PlayerPrefs::DataDirectory() / "ghosts" / (aTrack + ".wkg");
}

std::optional<Replay> GhostFiles::Load(const std::string& aTrack, int aLaps) {
    const std::filesystem::path path = PathOf(aTrack);
    std::error_code error;
    // With the error code passed in, a failed check doesn't throw; it counts as no ghost and
    // nothing is logged.
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    ReplayFile::Decoded read = ReplayFile::Read(path);
    if (!read.replay) {
        Debug::LogProblem(read.error + "; the time trial runs without a ghost");
        return std::nullopt;
    }
    const Replay& ghost = *read.replay;
    // Stays empty while the replay fits; otherwise it holds the first mismatch found, so one
    // reason is logged.
    std::string foreign;
    if (ghost.setup.track != aTrack)
        foreign = "a ghost of " + ghost.setup.track + ", not of " + aTrack;
    else if (ghost.KartCount() != 1)
        foreign = "a race of " + std::to_string(ghost.KartCount()) + " karts, not a ghost";
    else if (ghost.setup.laps != aLaps)
        foreign = "a run of " + std::to_string(ghost.setup.laps) + " laps, not " + std::to_string(aLaps);
    if (!foreign.empty()) {
        Debug::LogProblem(path.string() + " is " + foreign + "; the time trial runs without a ghost");
        return std::nullopt;
    }
    // The move avoids copying the whole recording; the reference above must not be used after it.
    return std::move(read.replay);
}

bool GhostFiles::Save(const Replay& aRun, std::size_t& aBytes) {
    const std::filesystem::path path = PathOf(aRun.setup.track);
    const std::string error = ReplayFile::Write(path, aRun);
    // An empty string means success; on failure aBytes keeps the caller's value.
    if (!error.empty()) {
        Debug::LogProblem(path.string() + " could not be written (" + error +
                          "); the run is not kept as a ghost");
        return false;
    }
    std::error_code sizeError;
    aBytes = static_cast<std::size_t>(std::filesystem::file_size(path, sizeError));
    Debug::Log("Ghost kept in " + path.string() + ": " + std::to_string(aBytes) + " bytes");
    return true;
}

} // namespace game
