// The browser decoder's checks on a decoded sound, as the desktop decoder applies them to a broken file.
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundDecoder.h"
#include "engine/audio/WavChunks.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace engine::SoundChecks {

// Holds the rules a decoded sound must meet and the one log format for breaking them. Decoders
// call PlayableFormat first, since later steps divide by the channel count, then SampleLimit and
// SilenceNonFinite around reading, and Complete last. Problems are worded to follow the quoted
// source name, as in "holds no sound".
void Report(std::string_view source, const std::string& problem) {
    Log::Error("AudioClip: \"" + std::string(source) + "\" " + problem);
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

// Counts samples over all channels, not frames: stereo at 48000 Hz allows 96000 per second of
// length. Each factor is widened first, so the product is not computed in int.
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
    // Tested before emptiness, so a cut file with nothing readable is reported as truncated. The
    // chunk test catches a cut WAV even when the decoder's expected count already equals what it
    // read.
    if (frames < expectedFrames || WavChunks::DataIsCut(bytes)) {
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
