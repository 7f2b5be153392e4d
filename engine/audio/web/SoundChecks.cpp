// The browser decoder's checks on a decoded sound, as the desktop decoder applies them to a broken file.
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundDecoder.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::SoundChecks {

namespace {
std::uint32_t LittleEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}
} // namespace

void Report(std::string_view source, const std::string& problem) {
    Log::Error("AudioClip: \"" + std::string(source) + "\" " + problem);
}

// A decoder quietly plays what is left of a cut WAV file; the data chunk's size tells how much is
// missing. Sizes of 0 and 0xFFFFFFFF are the "unknown length" of streamed writers.
bool WavDataIsCut(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = LittleEndian32(bytes, at + 4);
        if (bytes.substr(at, 4) == "data")
            return size != 0 && size != 0xFFFFFFFFu && size > bytes.size() - (at + 8);
        at += 8 + static_cast<std::size_t>(size) + (size & 1u); // chunks are padded to even sizes
    }
    return false;
}

bool PlayableFormat(int channels, int frequency, std::string_view source) {
    if (channels < 1 || channels > AudioClip::kMaxChannels) {
        Report(source, "has " + std::to_string(channels) + " channels; at most " +
                           std::to_string(AudioClip::kMaxChannels) + " are played");
        return false;
    }
    if (frequency < 1000 || frequency > 384000) {
        Report(source, "has an unplayable rate of " + std::to_string(frequency) + " Hz");
        return false;
    }
    return true;
}

std::size_t SampleLimit(int channels, int frequency) {
    return static_cast<std::size_t>(AudioClip::kMaxLengthSeconds) * static_cast<std::size_t>(frequency) *
           static_cast<std::size_t>(channels);
}

void SilenceNonFinite(float* samples, std::size_t count) {
    std::replace_if(
        samples, samples + count, [](float value) { return !std::isfinite(value); }, 0.0f);
}

bool Complete(std::string_view bytes, std::size_t frames, std::size_t expectedFrames, bool empty,
              std::string_view source) {
    if (frames < expectedFrames || WavDataIsCut(bytes)) {
        Report(source, "is truncated: " + std::to_string(frames) + " frames could be read");
        return false;
    }
    if (empty) {
        Report(source, "holds no sound");
        return false;
    }
    return true;
}

} // namespace engine::SoundChecks
