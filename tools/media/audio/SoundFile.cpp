// libsndfile writers and the Ogg page fix-up.
#include "tools/media/audio/SoundFile.h"

#include "tools/media/FileBytes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <sndfile.h>
#include <stdexcept>

namespace media {

namespace {

// Turns float sample buffers into sound files through libsndfile. Both writers describe the
// format, open through OpenForWriting, push their samples and end in Finish, which closes the
// handle and turns a short count into an exception. Ogg output takes a second pass: the closed
// file is read back whole, its pages get the fixed serial and new checksums, and the bytes are
// written over the same path. That pass must follow Finish, because closing is what flushes the
// encoder's last pages.
constexpr unsigned kStreamSerial = 0x574B4D55; // fixed, so Ogg output is repeatable

SNDFILE* OpenForWriting(const std::filesystem::path& path, SF_INFO& info) {
    std::filesystem::create_directories(path.parent_path());
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(nullptr));
    return file;
}

// Closes before testing the count, so the handle is released even when this throws. A failed close
// counts as a failed write, since buffered data can still be lost at that point.
void Finish(SNDFILE* file, const std::filesystem::path& path, sf_count_t written, sf_count_t expected) {
    const int closed = sf_close(file);
    if (written != expected || closed != 0) throw std::runtime_error("short write to " + path.string());
}

// Ogg's own CRC-32 flavour: top bit first, starting from zero, with no final inversion, so a
// zlib-style crc32 would give values that decoders reject. The table is built once, on the first
// call.
std::uint32_t OggCrc(const std::string& bytes, std::size_t begin, std::size_t end) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = begin; i < end; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) ^ static_cast<unsigned char>(bytes[i])) & 0xFFu];
    return crc;
}

void PutLe32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
}

} // namespace

void WriteWav(const std::filesystem::path& path, const Buffer& mono) {
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = OpenForWriting(path, info);
    // Clipping stays ours to avoid: libsndfile would wrap floats above 1 without it.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const auto written = sf_write_float(file, mono.data(), static_cast<sf_count_t>(mono.size()));
    Finish(file, path, written, static_cast<sf_count_t>(mono.size()));
}

void WriteOgg(const std::filesystem::path& path, const StereoBuffer& stereo, double quality) {
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = OpenForWriting(path, info);
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    Buffer interleaved(stereo.left.size() * 2);
    for (std::size_t i = 0; i < stereo.left.size(); ++i) {
        interleaved[2 * i] = stereo.left[i];
        interleaved[2 * i + 1] = stereo.right[i];
    }
    // The Vorbis encoder works on whatever one call hands it at once, with stack buffers of that
    // size: feed it in small blocks.
    constexpr sf_count_t kBlock = 4096;
    const auto frames = static_cast<sf_count_t>(stereo.left.size());
    sf_count_t written = 0;
    // Offsets count frames, hence the factor 2 into the interleaved data. 10000 frames go out as
    // 4096, 4096 and 1808.
    for (sf_count_t at = 0; at < frames; at += kBlock)
        written += sf_writef_float(file, interleaved.data() + 2 * at, std::min(kBlock, frames - at));
    Finish(file, path, written, frames);

    std::string bytes = ReadFileBytes(path);
    SetOggSerial(bytes, kStreamSerial);
    WriteFileBytes(path, bytes);
}

void SetOggSerial(std::string& bytes, unsigned serial) {
    // Page layout: "OggS", version, flags, granule (8), serial (4) at 14, sequence (4), CRC (4) at 22,
    // segment count at 26, then the segment table and the body.
    std::size_t at = 0;
    // 27 bytes is the fixed part of a page header. The walk ends at the first spot that is not a
    // complete page and leaves the bytes from there on as they were.
    while (at + 27 <= bytes.size() && bytes.compare(at, 4, "OggS") == 0) {
        const std::size_t segments = static_cast<unsigned char>(bytes[at + 26]);
        if (at + 27 + segments > bytes.size()) break;
        // The body length is the sum of the segment table: entries 255, 255 and 40 make 550 bytes,
        // so that page spans 27 + 3 + 550 = 580.
        std::size_t body = 0;
        for (std::size_t s = 0; s < segments; ++s)
            body += static_cast<unsigned char>(bytes[at + 27 + s]);
        const std::size_t end = at + 27 + segments + body;
        if (end > bytes.size()) break;
        PutLe32(bytes, at + 14, serial);
        // The checksum is defined over the page with its own field zeroed, and it covers the
        // serial, so both writes must come before OggCrc runs.
        PutLe32(bytes, at + 22, 0);
        PutLe32(bytes, at + 22, OggCrc(bytes, at, end));
        at = end;
    }
}

} // namespace media
