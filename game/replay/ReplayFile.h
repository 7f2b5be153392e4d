// The replay file: a small versioned binary of a Replay, written atomically and refused whole when it is
// damaged, cut short, of another kind or of another version.
//
//   "WKRP"  magic                       u16 version      u32 length of the body
//   body:   set-up (track, players, laps, seed, autopilot, edition, what the ticks are, difficulty, the
//   random
//           numbers' state and the step backlog at the start, the tick of an intro skipped)
//           kart count, each kart's character
//           tick count, the frame times (runs of equal times)
//           each kart's input track (runs of equal inputs: the run's length, the buttons and which numbers
//           changed in one varint, then the changed numbers as differences of their bits)
//           the checkpoints (tick, one checksum a kart)
//   u32     CRC-32 of everything before it
//
// Integers are little-endian or unsigned LEB128 varints; floats keep their exact bits.
#pragma once

#include "game/replay/Replay.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class ReplayFile {
public:
    static constexpr std::string_view kMagic = "WKRP";
    static constexpr std::uint16_t kVersion = 1;
    // No replay comes near this: four hours of eight karts.
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

    struct Decoded {
        std::optional<Replay> replay; // set when the bytes are a sound replay
        std::string error;            // otherwise why not, e.g. "it is cut short"
    };

    static std::string Encode(const Replay& aReplay);
    static Decoded Decode(std::string_view aBytes);

    // Replaces the file atomically (a temporary file renamed over it). Empty on success, else the reason.
    static std::string Write(const std::filesystem::path& aPath, const Replay& aReplay);
    // The replay in the file; a refusal's error is one line naming the file and what was wrong.
    static Decoded Read(const std::filesystem::path& aPath);

    // The encoded size of one kart's input track, for the figures of bytes a lap.
    static std::size_t InputTrackBytes(const Replay& aReplay, int aKart);
};

} // namespace game
