// Sound fixtures for the audio tests: generated tones, sound files written with libsndfile, and a
// runtime with one scene.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Runtime.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <string>
#include <vector>

namespace engine::testing {

// A mono sine of `hertz` at amplitude 0.5.
inline std::vector<float> Tone(float hertz, float seconds, int frequency) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * static_cast<float>(frequency)));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * Mathf::Sin(2.0f * Mathf::PI * hertz * static_cast<float>(i) /
                                       static_cast<float>(frequency));
    return samples;
}

inline std::shared_ptr<AudioClip> ToneClip(float hertz = 440.0f, float seconds = 2.0f,
                                           int frequency = 48000) {
    return AudioClip::Create("Tone", 1, frequency, Tone(hertz, seconds, frequency));
}

// Writes interleaved samples as a sound file of `format` (SF_FORMAT_WAV | SF_FORMAT_PCM_16, ...).
inline void WriteSound(const std::filesystem::path& path, int format, int channels, int frequency,
                       const std::vector<float>& samples) {
    SF_INFO info{};
    info.samplerate = frequency;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()) / channels);
    sf_close(file);
}

class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() {
        runtime.sceneManager().Register("Main", 0, nullptr);
        runtime.sceneManager().LoadScene("Main");
        runtime.sceneManager().ProcessRequests();
    }
    Runtime runtime;
};

} // namespace engine::testing
