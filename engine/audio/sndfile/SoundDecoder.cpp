// Sound decoding through libsndfile's virtual I/O over the bytes in memory.
#include "engine/audio/SoundDecoder.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <sndfile.h>

namespace engine {

namespace {

using SoundChecks::Report;

// Decodes a sound held in memory by letting libsndfile read it through callbacks that treat the
// bytes as a file. DecodeSound builds a temporary Decoder, whose constructor opens the handle and
// whose Decode checks container and format, reads all samples, then checks that they are complete.
// The callbacks share one MemoryFile, the decoder's own member, which holds the read position.
// Every failure is logged with the source name and gives nothing back.
struct MemoryFile {
    // Borrowed, not copied: the caller's bytes must stay alive until decoding ends.
    std::string_view bytes;
    sf_count_t position = 0;
};

sf_count_t Length(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

// The result is clamped to 0..size, which Read relies on when it subtracts the position from the
// size. With 100 bytes and position 90, SEEK_CUR by 20 gives 110 and lands on 100.
sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(file->bytes.size());
    sf_count_t base = whence == SEEK_CUR ? file->position : whence == SEEK_END ? size : 0;
    file->position = std::clamp<sf_count_t>(base + offset, 0, size);
    return file->position;
}

// Near the end it hands over only what is left, and 0 at the end, which libsndfile takes as end of
// file.
sf_count_t Read(void* destination, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(file->bytes.size());
    const sf_count_t available = std::clamp<sf_count_t>(count, 0, size - file->position);
    std::memcpy(destination, file->bytes.data() + file->position, static_cast<std::size_t>(available));
    file->position += available;
    return available;
}

sf_count_t Write(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t Tell(void* user) {
    return static_cast<MemoryFile*>(user)->position;
}

// libsndfile opens many more formats than the game accepts. The mask keeps only the container
// type, so the sample encoding inside is not compared.
bool IsWavOrOgg(int format) {
    const int major = format & SF_FORMAT_TYPEMASK;
    return major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_OGG;
}

class Decoder {
public:
    Decoder(std::string_view bytes, std::string_view source) : file_{bytes, 0}, source_(source) {
        SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
        handle_ = sf_open_virtual(&io, SFM_READ, &info_, &file_);
    }
    ~Decoder() {
        if (handle_) sf_close(handle_);
    }
    // libsndfile keeps the address of file_, and the destructor closes handle_, so a copy would
    // read through the wrong object and close the handle twice.
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    std::optional<DecodedSound> Decode() {
        if (!handle_) {
            // There is no handle to ask after a failed open; with a null one, sf_strerror
            // describes the last open failure.
            Report(source_, std::string("is not a readable WAV or Ogg sound (") + sf_strerror(nullptr) + ")");
            return std::nullopt;
        }
        if (!IsWavOrOgg(info_.format)) {
            Report(source_, "is not a WAV or Ogg sound");
            return std::nullopt;
        }
        // Must come before ReadAll and the division below, since it guarantees at least one
        // channel.
        if (!SoundChecks::PlayableFormat(info_.channels, info_.samplerate, source_)) return std::nullopt;
        std::vector<float> samples = ReadAll();
        // A read returns 0 both at the end and on an error, so only the handle's error state tells
        // them apart.
        if (sf_error(handle_) != SF_ERR_NO_ERROR) {
            Report(source_, std::string("is corrupt (") + sf_strerror(handle_) + ")");
            return std::nullopt;
        }
        const std::size_t frames = samples.size() / static_cast<std::size_t>(info_.channels);
        if (!SoundChecks::Complete(file_.bytes, frames, static_cast<std::size_t>(info_.frames),
                                   samples.empty(), source_))
            return std::nullopt;
        return DecodedSound{info_.channels, info_.samplerate, std::move(samples)};
    }

private:
    std::vector<float> ReadAll() {
        const std::size_t limit = SoundChecks::SampleLimit(info_.channels, info_.samplerate);
        constexpr sf_count_t kChunkFrames = 4096;
        std::vector<float> samples;
        std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames * info_.channels));
        sf_count_t got = 0;
        while ((got = sf_readf_float(handle_, chunk.data(), kChunkFrames)) > 0) {
            const auto count = static_cast<std::size_t>(got * info_.channels);
            SoundChecks::SilenceNonFinite(chunk.data(), count);
            samples.insert(samples.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(count));
            // Checked after each chunk, so an overlong sound stops decoding at most one chunk past
            // the limit.
            if (samples.size() > limit) {
                Report(source_,
                       "is longer than " + std::to_string(AudioClip::kMaxLengthSeconds / 60) + " minutes");
                return {};
            }
        }
        return samples;
    }

    MemoryFile file_;
    std::string_view source_;
    SF_INFO info_{};
    SNDFILE* handle_ = nullptr;
};

} // namespace

std::optional<DecodedSound> DecodeSound(std::string_view bytes, std::string_view source) {
    return Decoder(bytes, source).Decode();
}

} // namespace engine
