// A recorded race: its set-up, every kart's driver input for each tick (a frame of the game: in a headless
// race and a ghost run, one physics step of 0.02 s) with the tick's frame time, and a checksum of every
// kart's position every few seconds, which tells a faithful playback from one that drifted.
//
// Any number of karts: eight for a race, one for a time trial's ghost. ReplayFile writes and reads it.
#pragma once

#include "engine/math/Vector3.h"
#include "game/core/GameData.h"
#include "game/race/DriverInput.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace game {

// What a recording's ticks are. Frames: the game's frames from the race scene's load, each with its frame
// time. RaceSteps: a time trial's run as its ghost keeps it, the physics steps from the race's start, the
// first tick being the controls the kart held on the grid.
enum class ReplayTicks : std::uint8_t { Frames, RaceSteps };

// The choices a race was started with: replaying them with the same seed builds the same grid.
struct ReplaySetup {
    std::string track;
    std::string playerOne;                // character key
    std::optional<std::string> playerTwo; // a split-screen race
    int laps = 3;
    std::uint32_t seed = 0;
    bool autopilot = false; // the computer drove the human players
    GameData::Clients client = GameData::Clients::None;
    bool mobile = false;
    std::string difficulty; // the computer drivers' level by name; empty: a race from before the levels
    // Where the game stood when the recording began: the random numbers' state and the game time left over
    // towards the next physics step (seconds). Playback starts from the same.
    std::array<std::uint32_t, 4> randomState{};
    double stepBacklog = 0.0;
    // The tick in which the player skipped the intro flights, if they did.
    std::optional<std::uint32_t> introSkippedAt;
    ReplayTicks ticks = ReplayTicks::Frames;

    bool operator==(const ReplaySetup&) const = default;
};

// The positions of every kart at one tick, hashed a kart.
struct ReplayCheckpoint {
    std::uint32_t tick = 0; // the checksum is taken after this many ticks
    std::vector<std::uint32_t> karts;

    bool operator==(const ReplayCheckpoint&) const = default;
};

class Replay {
public:
    // A checkpoint every this many ticks: three seconds of a race stepped 50 times a second.
    static constexpr std::uint32_t kTicksPerCheckpoint = 150;

    // `aCharacters` names the kart of each track, in the grid's order; their number is the kart count.
    explicit Replay(std::vector<std::string> aCharacters);

    ReplaySetup setup;

    int KartCount() const { return static_cast<int>(pCharacters.size()); }
    // A lone kart raced a time trial: a race always has its full grid.
    RaceMode Mode() const { return KartCount() == 1 ? RaceMode::TimeTrial : RaceMode::Race; }
    const std::vector<std::string>& Characters() const { return pCharacters; }

    // --- recording -----------------------------------------------------------------------------------------
    // One tick: the frame's game time in seconds and one input a kart (KartCount of them, grid order).
    void AddTick(float aFrameSeconds, std::span<const DriverInput> anInputs);
    // The checksums of the karts' positions (KartCount of them) after the ticks recorded so far.
    void AddCheckpoint(std::span<const engine::Vector3> aPositions);
    // True when the tick just recorded ends a checkpoint's interval.
    bool CheckpointDue() const { return TickCount() > 0 && TickCount() % kTicksPerCheckpoint == 0; }

    // --- playback ------------------------------------------------------------------------------------------
    std::size_t TickCount() const { return pFrameSeconds.size(); }
    float FrameSeconds(std::size_t aTick) const { return pFrameSeconds.at(aTick); }
    const DriverInput& Input(std::size_t aTick, int aKart) const;
    const std::vector<ReplayCheckpoint>& Checkpoints() const { return pCheckpoints; }
    // The checkpoint taken after `aTicks` ticks, if there is one.
    const ReplayCheckpoint* CheckpointAt(std::size_t aTicks) const;
    // The karts (grid order) whose positions do not match the checkpoint's checksums.
    std::vector<int> Mismatches(const ReplayCheckpoint& aCheckpoint,
                                std::span<const engine::Vector3> aPositions) const;

    // A kart position's checksum: its three coordinates bit for bit.
    static std::uint32_t PositionChecksum(engine::Vector3 aPosition);

    // For the file: whole tracks at once, checked against the kart count.
    void AddCheckpoint(ReplayCheckpoint aCheckpoint);
    bool operator==(const Replay&) const = default;

private:
    std::vector<std::string> pCharacters;
    std::vector<float> pFrameSeconds;
    std::vector<DriverInput> pInputs; // tick by tick, KartCount a tick
    std::vector<ReplayCheckpoint> pCheckpoints;
};

} // namespace game
