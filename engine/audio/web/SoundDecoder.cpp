// Sound decoding in the browser build: WAV read here, Ogg Vorbis through stb_vorbis.
#include "engine/audio/SoundDecoder.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavChunks.h"

#include <cstdint>
#include <cstring>

#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#endif
#include <stb/stb_vorbis.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

namespace engine {

namespace {

using SoundChecks::Report;
using WavChunks::LittleEndian;

// Turns WAV or Ogg Vorbis bytes into interleaved float samples, choosing the route by the
// signature at the start of the bytes. The WAV route walks the chunks itself and converts sample
// by sample, while the Ogg route lets stb_vorbis decode into one buffer. Both check the channel
// count and rate before computing with them, and the length before allocating, then silence bad
// samples and run the completeness check. Each failure is logged once and returns nothing.
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
// With this tag the real encoding stands further on in the format chunk, where DecodeWav fetches
// it.
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

struct WavFormat {
    std::uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
};

// Scales integers by their negative full scale, so the lowest value becomes exactly -1 and the
// highest falls just short of 1. The caller must have accepted the bit depth, because the default
// case takes everything else as 32 bits.
float SampleAt(std::string_view data, std::size_t at, const WavFormat& format) {
    switch (format.bits) {
    case 8:
        // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
        // gives about 0.992.
        return (static_cast<float>(static_cast<unsigned char>(data[at])) - 128.0f) / 128.0f;
    case 16:
        return static_cast<float>(static_cast<std::int16_t>(LittleEndian(data, at, 2))) / 32768.0f;
    case 24: {
        // Moves the 24-bit sign into bit 31 and shifts back to extend it: 0xFFFFFF becomes
        // 0xFFFFFF00, then -1. Without this, negative samples would read as large positive ones.
        std::int32_t value = static_cast<std::int32_t>(LittleEndian(data, at, 3) << 8) >> 8;
        return static_cast<float>(value) / 8388608.0f;
    }
    default: {
        const std::uint32_t raw = LittleEndian(data, at, 4);
        if (format.tag == kFormatFloat) {
            float value = 0.0f;
            // Copies the bits unchanged; a cast would convert the integer's value instead.
            std::memcpy(&value, &raw, sizeof value);
            return value;
        }
        return static_cast<float>(static_cast<std::int32_t>(raw)) / 2147483648.0f;
    }
    }
}

std::optional<DecodedSound> DecodeWav(std::string_view bytes, std::string_view source) {
    std::optional<WavFormat> format;
    std::string_view data;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = LittleEndian(bytes, at + 4, 4);
        const std::string_view id = bytes.substr(at, 4);
        // substr stops at the end of the file, so a chunk claiming too much yields a shorter body.
        // That is why the sizes are tested on body, not on the claimed size.
        const std::string_view body = bytes.substr(at + 8, size);
        if (id == "fmt " && body.size() >= 16) {
            WavFormat found{static_cast<std::uint16_t>(LittleEndian(body, 0, 2)),
                            static_cast<int>(LittleEndian(body, 2, 2)),
                            static_cast<int>(LittleEndian(body, 4, 4)),
                            static_cast<int>(LittleEndian(body, 14, 2))};
            // The sub-format identifier starts at byte 24 of the chunk, and its first two bytes
            // are the ordinary tag.
            if (found.tag == kFormatExtensible && body.size() >= 26)
                found.tag = static_cast<std::uint16_t>(LittleEndian(body, 24, 2));
            format = found;
        } else if (id == "data") {
            data = body;
            // The search ends here, so a format chunk placed after the data is not seen and the
            // file is refused.
            break;
        }
        at += 8 + static_cast<std::size_t>(size) + (size & 1u);
    }
    const bool known = format && ((format->tag == kFormatPcm && (format->bits == 8 || format->bits == 16 ||
                                                                 format->bits == 24 || format->bits == 32)) ||
                                  (format->tag == kFormatFloat && format->bits == 32));
    // The pointer is null only when no data chunk was found. An empty data chunk has a pointer and
    // goes on to be reported as holding no sound.
    if (!known || data.data() == nullptr) {
        Report(source, "is not a WAV or Ogg sound");
        return std::nullopt;
    }
    if (!SoundChecks::PlayableFormat(format->channels, format->frequency, source)) return std::nullopt;
    // 16-bit stereo takes 16 / 8 * 2 = 4 bytes a frame, so 10 bytes of data give 2 frames and the
    // odd 2 bytes are dropped.
    const std::size_t frameBytes = static_cast<std::size_t>(format->bits / 8 * format->channels);
    const std::size_t frames = data.size() / frameBytes;
    if (frames * static_cast<std::size_t>(format->channels) >
        SoundChecks::SampleLimit(format->channels, format->frequency)) {
        Report(source, "is longer than " + std::to_string(AudioClip::kMaxLengthSeconds / 60) + " minutes");
        return std::nullopt;
    }
    std::vector<float> samples(frames * static_cast<std::size_t>(format->channels));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = SampleAt(data, i * static_cast<std::size_t>(format->bits / 8), *format);
    SoundChecks::SilenceNonFinite(samples.data(), samples.size());
    // The frame count is derived from the bytes present, so both counts are equal and a cut shows
    // only through the data chunk's claimed size.
    if (!SoundChecks::Complete(bytes, frames, frames, samples.empty(), source)) return std::nullopt;
    return DecodedSound{format->channels, format->frequency, std::move(samples)};
}

std::optional<DecodedSound> DecodeOgg(std::string_view bytes, std::string_view source) {
    int error = 0;
    stb_vorbis* ogg = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                             static_cast<int>(bytes.size()), &error, nullptr);
    if (!ogg) {
        Report(source, "is not a readable WAV or Ogg sound (Vorbis error " + std::to_string(error) + ")");
        return std::nullopt;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(ogg);
    // This length counts samples per channel, that is, frames; hence the multiplication by
    // channels wherever it is used.
    const std::size_t expected = stb_vorbis_stream_length_in_samples(ogg);
    const int channels = info.channels;
    const int frequency = static_cast<int>(info.sample_rate);
    std::optional<DecodedSound> sound;
    // PlayableFormat has already logged the reason. The branch stays empty instead of returning so
    // that the stream is still closed below.
    if (!SoundChecks::PlayableFormat(channels, frequency, source)) {
    } else if (expected * static_cast<std::size_t>(channels) >
               SoundChecks::SampleLimit(channels, frequency)) {
        Report(source, "is longer than " + std::to_string(AudioClip::kMaxLengthSeconds / 60) + " minutes");
    } else {
        std::vector<float> samples(expected * static_cast<std::size_t>(channels));
        // Takes the buffer size in floats but returns frames per channel. If 1000 stereo frames
        // are expected, 2000 floats are passed; a result of 900 trims the buffer to 1800 and
        // Complete reports the cut.
        const int frames = stb_vorbis_get_samples_float_interleaved(ogg, channels, samples.data(),
                                                                    static_cast<int>(samples.size()));
        samples.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
        SoundChecks::SilenceNonFinite(samples.data(), samples.size());
        if (SoundChecks::Complete(bytes, static_cast<std::size_t>(frames), expected, samples.empty(), source))
            sound = DecodedSound{channels, frequency, std::move(samples)};
    }
    stb_vorbis_close(ogg);
    return sound;
}

} // namespace

// The 12 bytes required for a WAV are its whole header, so DecodeWav can start at the first chunk.
std::optional<DecodedSound> DecodeSound(std::string_view bytes, std::string_view source) {
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE")
        return DecodeWav(bytes, source);
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return DecodeOgg(bytes, source);
    Report(source, "is not a readable WAV or Ogg sound");
    return std::nullopt;
}

} // namespace engine
