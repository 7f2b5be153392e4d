// What the media tests share: the manifest, the generated files' paths, decoded sounds and images,
// and a pitch estimate.
#pragma once

#include "tools/media/AudioOutput.h"
#include "tools/media/Manifest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace media::testing {

const Manifest& TheManifest();
std::filesystem::path Generated(const std::filesystem::path& relative);

struct Sound {
    int channels = 0, rate = 0;
    std::vector<float> mono; // channels averaged
    std::vector<std::vector<float>> channelSamples;
    double seconds() const { return static_cast<double>(mono.size()) / rate; }
};
// Decodes a WAV or Ogg file; an empty sound (no samples) when it cannot be read.
Sound ReadSound(const std::filesystem::path& file);

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    unsigned char Alpha(int x, int y) const {
        return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3];
    }
};
Image ReadPng(const std::filesystem::path& file);

// Fundamental of a stretch of samples by normalised autocorrelation: the first lag whose correlation
// comes within 10 % of the best, so a period is not mistaken for two. strength is that correlation.
double Pitch(const std::vector<float>& samples, std::size_t start, std::size_t length, int rate,
             double& strength);
// Median pitch of the loud, clearly periodic frames of a sound; 0 when none is periodic.
double MedianVoicedPitch(const Sound& sound);

} // namespace media::testing
