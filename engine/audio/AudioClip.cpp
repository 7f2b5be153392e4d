// Decoding of sound files from memory through libsndfile's virtual I/O, with checks for broken files.
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavChunks.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#ifdef __EMSCRIPTEN__
#include "engine/audio/SoundDecoder.h"
#else
#include <sndfile.h>
#endif
#include <unordered_map>

namespace engine {

namespace {

#ifndef __EMSCRIPTEN__
// --- libsndfile reading from a byte string ----------------------------------------------------------------

struct MemoryFile {
    // A view only: the caller's bytes must outlive the decoder that reads them.
    std::string_view bytes;
    sf_count_t position = 0;
};

sf_count_t Length(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(file->bytes.size());
    sf_count_t base = whence == SEEK_CUR ? file->position : whence == SEEK_END ? size : 0;
    // Keeping the position within 0 to size is what lets Read subtract it from the size. With 100
    // bytes, SEEK_END and -30 gives 70, while SEEK_END and +10 stays at 100.
    file->position = std::clamp<sf_count_t>(base + offset, 0, size);
    return file->position;
}

sf_count_t Read(void* destination, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(file->bytes.size());
    // A read near the end comes back short: with 100 bytes, position 90 and a count of 64 it
    // copies 10, and the next read returns 0.
    const sf_count_t available = std::clamp<sf_count_t>(count, 0, size - file->position);
    std::memcpy(destination, file->bytes.data() + file->position, static_cast<std::size_t>(available));
    file->position += available;
    return available;
}

// Fills the write slot of the callback table; the file is opened with SFM_READ, so nothing is
// accepted.
sf_count_t Write(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t Tell(void* user) {
    return static_cast<MemoryFile*>(user)->position;
}

// --- checks -----------------------------------------------------------------------------------------------

bool IsWavOrOgg(int format) {
    // The mask drops the bits for sample encoding and byte order and leaves the container type.
    // WAVEX is WAV with the extensible header.
    const int major = format & SF_FORMAT_TYPEMASK;
    return major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_OGG;
}

#endif

void Report(std::string_view source, const std::string& problem) {
    Log::Error("AudioClip: \"" + std::string(source) + "\" " + problem);
}

std::string StemOf(const std::filesystem::path& path) {
    return path.stem().string();
}

std::optional<std::string> ReadSoundFile(const std::filesystem::path& path) {
    Files::ReadResult file = Files::ReadAll(path);
    // Both failures are logged here and return an empty optional, so callers need not report
    // again.
    if (!file.contents)
        Report(path.string(), file.missing ? "was not found" : "could not be read: " + file.error);
    return std::move(file.contents);
}

#ifdef __EMSCRIPTEN__
// --- decoding in the browser: WAV read by the engine, Ogg by stb_vorbis (SoundDecoder) --------------------

class Decoder {
public:
    Decoder(std::string_view bytes, std::string_view source) : bytes_(bytes), source_(source) {}

    // The length is derived from the decoded samples, so the sound is decoded even without
    // `keepSamples`; only the result is dropped. 88200 values in 2 channels make 44100 frames.
    std::optional<std::vector<float>> Decode(bool keepSamples = true) {
        std::optional<DecodedSound> sound = DecodeSound(bytes_, source_);
        if (!sound) return std::nullopt;
        channels_ = sound->channels;
        frequency_ = sound->frequency;
        frames_ = static_cast<long>(sound->samples.size() / static_cast<std::size_t>(sound->channels));
        if (!keepSamples) return std::vector<float>();
        return std::move(sound->samples);
    }
    long frames() const { return frames_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }

private:
    std::string_view bytes_;
    std::string_view source_;
    int channels_ = 0;
    int frequency_ = 0;
    long frames_ = 0;
};
#else
// --- decoding ---------------------------------------------------------------------------------------------

class Decoder {
public:
    Decoder(std::string_view bytes, std::string_view source) : file_{bytes, 0}, source_(source) {
        // libsndfile hands &file_ back to the callbacks on each access, so file_ must stay at this
        // address while the handle is open. A failed open leaves handle_ null, which Decode
        // reports.
        SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
        handle_ = sf_open_virtual(&io, SFM_READ, &info_, &file_);
    }
    ~Decoder() {
        if (handle_) sf_close(handle_);
    }
    // A copy would close the same handle twice, and its callbacks would still read through the
    // first decoder's file_.
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // The samples, or nothing (logged) when the file is not a sound the game can play. Without
    // `keepSamples` nothing is decoded: the header gives the length and the checks that need no
    // samples are made, and the samples come back empty.
    std::optional<std::vector<float>> Decode(bool keepSamples = true) {
        if (!handle_) {
            // There is no handle to ask after a failed open; sf_strerror with null gives the error
            // of that last open.
            Report(source_, std::string("is not a readable WAV or Ogg sound (") + sf_strerror(nullptr) + ")");
            return std::nullopt;
        }
        // The header is judged before any sample is read, since the buffer sizes and the length
        // limit below are computed from its channels and rate.
        if (!Acceptable()) return std::nullopt;
        if (!keepSamples) return Measure();
        std::vector<float> samples;
        const std::optional<sf_count_t> frames = ReadAll(samples);
        if (!frames) return std::nullopt;
        // ReadAll's loop ends on a count of 0 both at the end of the sound and on a decoding
        // error; the handle's error state tells them apart.
        if (sf_error(handle_) != SF_ERR_NO_ERROR) {
            Report(source_, std::string("is corrupt (") + sf_strerror(handle_) + ")");
            return std::nullopt;
        }
        // Either sign is enough: fewer frames came out than the header gave, or the data chunk
        // itself is cut short.
        if (*frames < info_.frames || WavChunks::DataIsCut(file_.bytes)) {
            Report(source_, "is truncated: " + std::to_string(*frames) + " frames could be read");
            return std::nullopt;
        }
        if (*frames == 0) {
            Report(source_, "holds no sound");
            return std::nullopt;
        }
        // Set only once every check has passed, so a rejected file leaves the count at 0.
        frames_ = *frames;
        return samples;
    }
    // Frames the last Decode read.
    sf_count_t frames() const { return frames_; }
    int channels() const { return info_.channels; }
    int frequency() const { return info_.samplerate; }

private:
    // The length the header gives, checked as a decoded file is, as far as that can be done unread.
    std::optional<std::vector<float>> Measure() {
        if (WavChunks::DataIsCut(file_.bytes)) {
            Report(source_, "is truncated: its data ends before the length its header gives");
            return std::nullopt;
        }
        if (info_.frames <= 0) {
            Report(source_, "holds no sound");
            return std::nullopt;
        }
        // At 44100 Hz the limit is 1200 × 44100 = 52,920,000 frames; a clip of exactly that length
        // still passes.
        if (info_.frames > static_cast<sf_count_t>(AudioClip::kMaxLengthSeconds) * info_.samplerate) {
            ReportTooLong();
            return std::nullopt;
        }
        frames_ = info_.frames;
        return std::vector<float>();
    }

    void ReportTooLong() const {
        Report(source_, "is longer than " + std::to_string(AudioClip::kMaxLengthSeconds / 60) + " minutes");
    }

    bool Acceptable() const {
        if (!IsWavOrOgg(info_.format)) {
            Report(source_, "is not a WAV or Ogg sound");
            return false;
        }
        if (info_.channels < 1 || info_.channels > AudioClip::kMaxChannels) {
            Report(source_, "has " + std::to_string(info_.channels) + " channels; at most " +
                                std::to_string(AudioClip::kMaxChannels) + " are played");
            return false;
        }
        // The lower bound also keeps the rate above 0, which AudioClip::length() divides by.
        if (info_.samplerate < 1000 || info_.samplerate > 384000) {
            Report(source_, "has an unplayable rate of " + std::to_string(info_.samplerate) + " Hz");
            return false;
        }
        return true;
    }

    // Reads every frame into `samples` (sized from the header up front, so a long piece
    // of music is not copied while its buffer grows); the frame count, or nothing when it is too long.
    std::optional<sf_count_t> ReadAll(std::vector<float>& samples) {
        const auto channels = static_cast<std::size_t>(info_.channels);
        const std::size_t limit = static_cast<std::size_t>(AudioClip::kMaxLengthSeconds) *
                                  static_cast<std::size_t>(info_.samplerate);
        // The header's count is trusted for the reservation only within the limit, so a false one
        // cannot demand a huge buffer. Otherwise the vector grows as it is filled, and the loop
        // does its own counting.
        if (info_.frames > 0 && static_cast<std::size_t>(info_.frames) <= limit)
            samples.reserve(static_cast<std::size_t>(info_.frames) * channels);
        constexpr sf_count_t kChunkFrames = 4096;
        // sf_readf_float counts frames, not values: a stereo chunk holds 4096 × 2 = 8192 floats.
        std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames) * channels);
        std::size_t total = 0;
        sf_count_t got = 0;
        while ((got = sf_readf_float(handle_, chunk.data(), kChunkFrames)) > 0) {
            total += static_cast<std::size_t>(got);
            // Tested before the chunk is appended, so `samples` never grows past the limit
            // whatever the header said.
            if (total > limit) {
                ReportTooLong();
                return std::nullopt;
            }
            // Only the part just read is valid; the rest of the chunk still holds the previous
            // read. A last read of 100 stereo frames uses 200 of the 8192 values.
            const auto end =
                chunk.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(got) * channels);
            // Float files can hold anything; what is not a number is heard as silence.
            std::replace_if(
                chunk.begin(), end, [](float value) { return !std::isfinite(value); }, 0.0f);
            samples.insert(samples.end(), chunk.begin(), end);
        }
        return static_cast<sf_count_t>(total);
    }

    MemoryFile file_;
    std::string_view source_;
    // Zeroed because libsndfile expects the format field to be 0 when opening for reading; the
    // open then fills it in.
    SF_INFO info_{};
    SNDFILE* handle_ = nullptr;
    sf_count_t frames_ = 0;
};

#endif

} // namespace

// Members are initialised in the order the class declares them, so frames_ is computed from `data`
// before data_ takes it over. Declaring data_ ahead of frames_ would make the count 0. `channels`
// must be at least 1.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> data)
    : name_(std::move(name)), channels_(channels), frequency_(frequency),
      frames_(static_cast<int>(data.size() / static_cast<std::size_t>(channels))), data_(std::move(data)) {}

// Leaves data_ empty, so hasData() is false while length() still works.
AudioClip::AudioClip(std::string name, int channels, int frequency, int frames)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), frames_(frames) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples) {
    // The channel test comes first because the remainder below divides by it. Seven values for two
    // channels are refused as half a frame; an empty vector passes and makes a clip of length 0.
    if (channels < 1 || channels > kMaxChannels || frequency < 1 ||
        samples.size() % static_cast<std::size_t>(channels) != 0) {
        Log::Error("AudioClip: \"" + name + "\" needs 1 to " + std::to_string(kMaxChannels) +
                   " channels, a rate and whole frames");
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), channels, frequency, std::move(samples)));
}

std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(std::string_view bytes, std::string name,
                                                     std::string_view source) {
    // The decoder only views `bytes` and `source`; both are needed just for this call, as the
    // samples are moved into the clip.
    Decoder decoder(bytes, source);
    std::optional<std::vector<float>> samples = decoder.Decode();
    if (!samples) return nullptr;
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), decoder.channels(), decoder.frequency(), std::move(*samples)));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = ReadSoundFile(path);
    // The clip gets the bare stem as its name, while messages carry the full path.
    return bytes ? LoadFromMemory(*bytes, StemOf(path), path.string()) : nullptr;
}

namespace {
// Decoded resource files by their full path, so a root change never hands out another root's sound.
std::unordered_map<std::string, std::shared_ptr<AudioClip>>& ResourceClips() {
    static std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
    return clips;
}

// Whether the current runtime's sound device plays samples (the null back-end only keeps time).
bool DeviceWantsSamples() {
    // With no runtime or no audio system to ask, samples are assumed to be wanted, so the clip can
    // be played later.
    if (!Runtime::Exists()) return true;
    const auto* audio = Runtime::Current().GetSubsystem<AudioSystem>();
    return !audio || audio->playsSamples();
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::LoadLength(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = ReadSoundFile(path);
    if (!bytes) return nullptr;
    // The decoder names the file in its errors: the name must outlive it.
    const std::string source = path.string();
    Decoder decoder(*bytes, source);
    if (!decoder.Decode(false)) return nullptr;
    // With libsndfile the accepted length fits an int: at most 1200 seconds at 384000 Hz, which is
    // 460,800,000 frames.
    return std::shared_ptr<AudioClip>(new AudioClip(StemOf(path), decoder.channels(), decoder.frequency(),
                                                    static_cast<int>(decoder.frames())));
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(std::string_view pathWithoutExtension) {
    const auto path = Resources::ResolvePath(pathWithoutExtension, {".ogg", ".wav"});
    if (!path) return nullptr;
    auto& clips = ResourceClips();
    const std::string key = path->string();
    const bool wantSamples = DeviceWantsSamples();
    // A cached clip with samples serves either need. One loaded only for its length will do while
    // no samples are wanted; once they are, the file is loaded again.
    if (const auto found = clips.find(key);
        found != clips.end() && (found->second->hasData() || !wantSamples))
        return found->second;
    auto clip = wantSamples ? Load(*path) : LoadLength(*path);
    // Replaces a length-only entry with the decoded clip; users of the old one keep it, still
    // without samples. A failed load is not stored, so the next request tries the file again.
    if (clip) clips.insert_or_assign(key, clip);
    return clip;
}

void AudioClip::UnloadResources() {
    ResourceClips().clear();
}

} // namespace engine
