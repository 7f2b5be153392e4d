// Sound clips: decoded files, generated samples and the shared clips of the resource folders.
#include "engine/audio/AudioClip.h"

#include "engine/audio/SoundDecoder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"

#include <unordered_map>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> data)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), data_(std::move(data)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples) {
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
    std::optional<DecodedSound> sound = DecodeSound(bytes, source);
    if (!sound) return nullptr;
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), sound->channels, sound->frequency, std::move(sound->samples)));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
    Files::ReadResult file = Files::ReadAll(path);
    if (!file.contents) {
        Log::Error("AudioClip: \"" + path.string() + "\" " +
                   (file.missing ? "was not found" : "could not be read: " + file.error));
        return nullptr;
    }
    return LoadFromMemory(*file.contents, path.stem().string(), path.string());
}

namespace {
// Decoded resource files by their full path, so a root change never hands out another root's sound.
std::unordered_map<std::string, std::shared_ptr<AudioClip>>& ResourceClips() {
    static std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
    return clips;
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::LoadResource(std::string_view pathWithoutExtension) {
    const auto path = Resources::ResolvePath(pathWithoutExtension, {".ogg", ".wav"});
    if (!path) return nullptr;
    auto& clips = ResourceClips();
    const std::string key = path->string();
    if (const auto found = clips.find(key); found != clips.end()) return found->second;
    auto clip = Load(*path);
    if (clip) clips.emplace(key, clip);
    return clip;
}

void AudioClip::UnloadResources() {
    ResourceClips().clear();
}

} // namespace engine
