// A WAV file's chunk headers read straight from its bytes.
#include "engine/audio/WavChunks.h"

namespace engine::WavChunks {

std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// The data chunk's size tells how much is missing. Sizes of 0 and 0xFFFFFFFF are the "unknown length" of
// streamed writers.
bool DataIsCut(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = LittleEndian(bytes, at + 4);
        if (bytes.substr(at, 4) == "data")
            return size != 0 && size != 0xFFFFFFFFu && size > bytes.size() - (at + 8);
        at += 8 + static_cast<std::size_t>(size) + (size & 1u); // chunks are padded to even sizes
    }
    return false;
}

} // namespace engine::WavChunks
