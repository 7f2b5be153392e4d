// AudioClip: a decoded sound (WAV or Ogg Vorbis through libsndfile), shared by the sources that play it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Longest clip the loader accepts, in seconds (a fuzzed or broken file must not eat the memory).
    static constexpr int kMaxLengthSeconds = 20 * 60;
    static constexpr int kMaxChannels = 8;

    // Loads a WAV or Ogg Vorbis file; the clip is named after the file without its extension.
    // Returns nullptr, with an error in the log naming the file, when it is missing, truncated or
    // corrupt.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);
    // The same from the bytes of a file; `source` names it in messages.
    static std::shared_ptr<AudioClip> LoadFromMemory(std::string_view bytes, std::string name,
                                                     std::string_view source);
    // A resource below the asset roots, given without its extension ("Audio/SFX/Effects/Nitro_SFX"),
    // as .ogg or .wav. A resource that does not exist gives nullptr without a log line: the caller
    // decides what a missing sound means. A file is decoded once: later loads share that clip (clips do
    // not change) until UnloadResources. When the current runtime's sound device plays nothing (the null
    // back-end), the file is not decoded: its header is checked and gives the length. Main thread only.
    static std::shared_ptr<AudioClip> LoadResource(std::string_view pathWithoutExtension);
    // Forgets the decoded resources; clips still in use live on with their users.
    static void UnloadResources();
    // A clip of generated samples: interleaved frames of `channels` values from -1 to 1.
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples);

    const std::string& name() const { return name_; }
    // Seconds.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    int channels() const { return channels_; }
    // Frames per second.
    int frequency() const { return frequency_; }
    // Frames (one value per channel each).
    int samples() const { return frames_; }
    // Interleaved samples, -1 to 1; empty for a clip loaded only for its length.
    const std::vector<float>& data() const { return data_; }
    bool hasData() const { return !data_.empty(); }

private:
    AudioClip(std::string name, int channels, int frequency, std::vector<float> data);
    AudioClip(std::string name, int channels, int frequency, int frames);
    // The file's header checked and measured, nothing decoded.
    static std::shared_ptr<AudioClip> LoadLength(const std::filesystem::path& path);

    std::string name_;
    int channels_;
    int frequency_;
    int frames_;
    std::vector<float> data_;
};

} // namespace engine
