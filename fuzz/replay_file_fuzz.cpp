// Fuzzes the replay file reader: any bytes are refused with a reason or read as a replay, and a replay read
// writes out and reads back the same.
#include "game/replay/ReplayFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const game::ReplayFile::Decoded read = game::ReplayFile::Decode(bytes);
    if (!read.replay) {
        if (read.error.empty()) std::abort();
        return 0;
    }
    const game::ReplayFile::Decoded again = game::ReplayFile::Decode(game::ReplayFile::Encode(*read.replay));
    if (!again.replay || !(*again.replay == *read.replay)) std::abort();
    return 0;
}
