// The recorded race in memory: ticks, inputs and checkpoints.
#include "game/replay/Replay.h"

#include <bit>
#include <stdexcept>

namespace game {

// Holds a race as flat arrays that grow tick by tick: AddTick appends one frame time and one input
// for each kart, and Input finds them again by arithmetic. The kart count is fixed by the
// characters given here, and the adding methods throw when a size differs from it. Checkpoints
// store position hashes, which Mismatches compares with the positions of a playback.
Replay::Replay(std::vector<std::string> aCharacters) : pCharacters(std::move(aCharacters)) {}

void Replay::AddTick(float aFrameSeconds, std::span<const DriverInput> anInputs) {
    // The check precedes both appends, so a refused tick leaves times and inputs in step.
    if (static_cast<int>(anInputs.size()) != KartCount())
        throw std::invalid_argument("a replay tick needs one input a kart");
    pFrameSeconds.push_back(aFrameSeconds);
    pInputs.insert(pInputs.end(), anInputs.begin(), anInputs.end());
}

void Replay::AddCheckpoint(std::span<const engine::Vector3> aPositions) {
    if (static_cast<int>(aPositions.size()) != KartCount())
        throw std::invalid_argument("a replay checkpoint needs one position a kart");
    // The tick number is the count so far, so the tick must be added first: after 150 ticks the
    // checkpoint carries 150.
    ReplayCheckpoint checkpoint{static_cast<std::uint32_t>(TickCount()), {}};
    for (const engine::Vector3& position : aPositions)
        checkpoint.karts.push_back(PositionChecksum(position));
    AddCheckpoint(std::move(checkpoint));
}

void Replay::AddCheckpoint(ReplayCheckpoint aCheckpoint) {
    if (static_cast<int>(aCheckpoint.karts.size()) != KartCount())
        throw std::invalid_argument("a replay checkpoint needs one checksum a kart");
    pCheckpoints.push_back(std::move(aCheckpoint));
}

const DriverInput& Replay::Input(std::size_t aTick, int aKart) const {
    // With eight karts, tick 2 of kart 3 is entry 2 * 8 + 3 = 19. An index past the end throws,
    // but a kart number of KartCount or more can land in a later tick.
    return pInputs.at(aTick * pCharacters.size() + static_cast<std::size_t>(aKart));
}

const ReplayCheckpoint* Replay::CheckpointAt(std::size_t aTicks) const {
    for (const ReplayCheckpoint& checkpoint : pCheckpoints)
        if (checkpoint.tick == aTicks) return &checkpoint;
    return nullptr;
}

std::vector<int> Replay::Mismatches(const ReplayCheckpoint& aCheckpoint,
                                    std::span<const engine::Vector3> aPositions) const {
    std::vector<int> karts;
    // A kart without a position counts as a mismatch; surplus positions are ignored.
    for (std::size_t kart = 0; kart < aCheckpoint.karts.size(); ++kart)
        if (kart >= aPositions.size() || PositionChecksum(aPositions[kart]) != aCheckpoint.karts[kart])
            karts.push_back(static_cast<int>(kart));
    return karts;
}

std::uint32_t Replay::PositionChecksum(engine::Vector3 aPosition) {
    // FNV-1a over the coordinates' bits: any change of any bit shows.
    std::uint32_t hash = 2166136261u;
    for (float coordinate : {aPosition.x, aPosition.y, aPosition.z}) {
        // Comparing bits makes the test exact: even 0.0 and -0.0 hash differently.
        std::uint32_t bits = std::bit_cast<std::uint32_t>(coordinate);
        for (int byte = 0; byte < 4; ++byte) {
            // Bytes are taken from the lowest up by shifting, so the hash does not depend on the
            // machine's byte order. The unsigned product wraps at 32 bits, as the hash requires.
            hash = (hash ^ (bits & 0xffu)) * 16777619u;
            bits >>= 8;
        }
    }
    return hash;
}

} // namespace game
