// A WAV file's chunk headers read straight from its bytes: the checks both sound decoders make.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine::WavChunks {

// The little-endian number in the `count` (1 to 4) bytes at `at`.
std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, int count = 4);

// A WAV whose data chunk claims more bytes than the file holds: decoders quietly play what is left.
bool DataIsCut(std::string_view bytes);

} // namespace engine::WavChunks
