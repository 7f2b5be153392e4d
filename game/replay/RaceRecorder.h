// Records every race from the moment its scene loads: each frame's time and every kart's driver input, and
// the karts' position checksums every few seconds. A race left once it was finished is kept as the last
// replay beside the save (replays/last.wkr in the data folder), or in the file the command line names.
// Registered as Scripts.raceRecorder; a replay being watched is not recorded.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "game/replay/Replay.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace game {

class LevelScript;

class RaceRecorder : public engine::Component {
public:
    // The recorder of the run, made once the first scene is there. `aFile` replaces the last replay's place;
    // `aSeed` is the seed the run's random numbers started from, kept in the set-up.
    static void Install(engine::SceneManager& aScenes, std::optional<std::filesystem::path> aFile,
                        std::uint32_t aSeed);
    // Where the last finished race is kept when the command line names no file.
    static std::filesystem::path LastReplayPath();

    // The race recorded so far, ended here (the results' replay button); null when no race was finished.
    std::shared_ptr<const Replay> FinishedRace();
    // The replay most recently kept; null before the first finished race.
    std::shared_ptr<const Replay> lastReplay;

    // The player skipped the intro flights (this frame).
    void IntroSkipped();

    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Begin();
    void RecordTick(const LevelScript& aLevel);
    // The karts' characters once the grid is built; the frames before have no inputs to record.
    bool GridBuilt() const;
    // Ends the recording; a finished race becomes the last replay and is written.
    void End();

    std::optional<std::filesystem::path> pFile;
    std::uint32_t pSeed = 0;
    std::unique_ptr<Replay> pRecording;
    ReplaySetup pSetup;
    std::vector<float> pTicksBeforeGrid;
    // A tick's inputs and positions, kept between frames so a tick builds no vectors of its own.
    std::vector<DriverInput> pTickInputs;
    std::vector<engine::Vector3> pTickPositions;
    bool pRecordingRace = false;
    bool pFinished = false;
    engine::Ref<LevelScript> pLevel;
};

} // namespace game
