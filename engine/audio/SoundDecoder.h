// The browser build's decoding of a WAV or Ogg Vorbis file held in memory, and its checks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DecodedSound {
    int channels = 0;
    int frequency = 0;
    std::vector<float> samples; // interleaved, -1 to 1
};

// The sound, or nothing when the bytes are not a sound the game can play; the reason is logged as an
// error naming `source`.
std::optional<DecodedSound> DecodeSound(std::string_view bytes, std::string_view source);

namespace SoundChecks {

void Report(std::string_view source, const std::string& problem);
// Channel count and rate the mixer plays; logs why not.
bool PlayableFormat(int channels, int frequency, std::string_view source);
// Samples past the longest clip the loader accepts.
std::size_t SampleLimit(int channels, int frequency);
// Not-a-number samples are heard as silence.
void SilenceNonFinite(float* samples, std::size_t count);
// The checks on a fully decoded sound: all frames read, not cut, not empty.
bool Complete(std::string_view bytes, std::size_t frames, std::size_t expectedFrames, bool empty,
              std::string_view source);

} // namespace SoundChecks

} // namespace engine
