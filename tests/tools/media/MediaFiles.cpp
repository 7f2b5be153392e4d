// Readers for the generated media, built on libsndfile and stb_image.
#include "MediaFiles.h"

#include <sndfile.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <algorithm>
#include <cmath>
#include <stb/stb_image.h>

namespace media::testing {

// Turns the generated files into plain values that tests can measure: the manifest, loaded at the
// first call and kept until the program ends, decoded samples and RGBA pixels. A sound or image
// that cannot be read comes back empty instead of throwing, so callers must check for samples or a
// width first. MedianVoicedPitch runs Pitch over overlapping frames of the averaged samples and
// keeps the middle result.
const Manifest& TheManifest() {
    static const Manifest manifest = Manifest::Load(WK_MEDIA_MANIFEST);
    return manifest;
}

std::filesystem::path Generated(const std::filesystem::path& relative) {
    return std::filesystem::path(WK_MEDIA_ASSETS) / relative;
}

Sound ReadSound(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* handle = sf_open(file.c_str(), SFM_READ, &info);
    Sound sound;
    if (!handle) return sound;
    std::vector<float> interleaved(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_float(handle, interleaved.data(), info.frames);
    sf_close(handle);
    sound.channels = info.channels;
    sound.rate = info.samplerate;
    // Sized by the frames really decoded, not those the header promises, so a stream cut short
    // gives a shorter sound without padding.
    sound.mono.resize(static_cast<std::size_t>(read));
    sound.channelSamples.assign(static_cast<std::size_t>(info.channels),
                                std::vector<float>(sound.mono.size()));
    for (std::size_t i = 0; i < sound.mono.size(); ++i) {
        float sum = 0;
        for (int c = 0; c < info.channels; ++c) {
            const float sample = interleaved[i * static_cast<std::size_t>(info.channels) + c];
            sound.channelSamples[static_cast<std::size_t>(c)][i] = sample;
            sum += sample;
        }
        sound.mono[i] = sum / static_cast<float>(info.channels);
    }
    return sound;
}

Image ReadPng(const std::filesystem::path& file) {
    Image image;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file stores, which is what Alpha's indexing needs.
    unsigned char* pixels = stbi_load(file.c_str(), &image.width, &image.height, &channels, 4);
    if (!pixels) return {};
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(image.width) * image.height * 4);
    stbi_image_free(pixels);
    return image;
}

double Pitch(const std::vector<float>& x, std::size_t start, std::size_t length, int rate, double& strength) {
    // At 44100 Hz the lags run from 17 to 1764 samples, about 2594 Hz down to 25 Hz.
    const int minLag = rate / 2500, maxLag = rate / 25;
    std::vector<double> r(static_cast<std::size_t>(maxLag) + 2, 0.0);
    int bestLag = 0;
    strength = -1;
    for (int lag = minLag; lag <= maxLag + 1; ++lag) {
        double s = 0, e1 = 0, e2 = 0;
        for (std::size_t i = start; i < start + length && i + lag < x.size(); ++i) {
            s += x[i] * x[i + lag];
            e1 += x[i] * x[i];
            e2 += x[i + lag] * x[i + lag];
        }
        // Dividing by the energy of both stretches makes the score independent of level; the small
        // term turns silence into 0 instead of a division by zero.
        r[static_cast<std::size_t>(lag)] = s / std::sqrt(e1 * e2 + 1e-12);
        if (lag <= maxLag && r[static_cast<std::size_t>(lag)] > strength) {
            strength = r[static_cast<std::size_t>(lag)];
            bestLag = lag;
        }
    }
    // A 100 Hz tone at 44100 Hz scores almost alike at lags 441, 882 and 1323. Taking the first
    // local peak near the best picks 441; without the peak test, the slope leading up to it could
    // win.
    for (int lag = minLag + 1; lag < bestLag; ++lag) {
        const auto l = static_cast<std::size_t>(lag);
        if (r[l] >= 0.9 * strength && r[l] >= r[l - 1] && r[l] >= r[l + 1]) {
            strength = r[l];
            bestLag = lag;
            break;
        }
    }
    return bestLag > 0 ? static_cast<double>(rate) / bestLag : 0.0;
}

double MedianVoicedPitch(const Sound& sound) {
    constexpr std::size_t kFrame = 1024, kHop = 512;
    // Room for the longest lag after each frame: 44100 / 25 + 2 = 1766 samples.
    const std::size_t tail = static_cast<std::size_t>(sound.rate / 25) + 2;
    if (sound.mono.size() < kFrame + tail) return 0.0;
    auto energy = [&](std::size_t s) {
        double e = 0;
        for (std::size_t i = s; i < s + kFrame; ++i)
            e += sound.mono[i] * sound.mono[i];
        return e;
    };
    double loudest = 0;
    for (std::size_t s = 0; s + kFrame + tail < sound.mono.size(); s += kHop)
        loudest = std::max(loudest, energy(s));
    std::vector<double> pitches;
    for (std::size_t s = 0; s + kFrame + tail < sound.mono.size(); s += kHop) {
        // A tenth in energy is 10 dB below the loudest frame; quieter ones would add noise to the
        // median.
        if (energy(s) < 0.1 * loudest) continue;
        double strength = 0;
        const double hz = Pitch(sound.mono, s, kFrame, sound.rate, strength);
        if (strength > 0.5) pitches.push_back(hz);
    }
    if (pitches.empty()) return 0.0;
    std::sort(pitches.begin(), pitches.end());
    return pitches[pitches.size() / 2];
}

} // namespace media::testing
