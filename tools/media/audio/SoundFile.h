// Writing sounds: 16-bit WAV for effects, Ogg Vorbis for music. Ogg streams get a fixed serial number
// (libsndfile draws a random one) so that every build writes the same bytes.
#pragma once

#include "tools/media/audio/Buffer.h"

#include <filesystem>
#include <string>

namespace media {

struct StereoBuffer {
    Buffer left, right;
};

// Throws std::runtime_error with the file name and libsndfile's reason when the file cannot be written.
void WriteWav(const std::filesystem::path& path, const Buffer& mono);
void WriteOgg(const std::filesystem::path& path, const StereoBuffer& stereo, double quality);

// Rewrites every page's stream serial number and checksum in an Ogg file held in memory.
void SetOggSerial(std::string& bytes, unsigned serial);

} // namespace media
