// The back-end without a device: nothing is heard, but voices keep time, loop and end as they would.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <unordered_map>

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    std::string_view name() const override { return "null"; }
    bool playsSamples() const override { return false; }

    AudioBufferId CreateBuffer(const AudioClip& clip) override;
    void DestroyBuffer(AudioBufferId buffer) override;
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Start(VoiceId voice, AudioBufferId buffer, float offsetSeconds, const VoiceParams& params,
               bool paused) override;
    void Apply(VoiceId voice, const VoiceParams& params) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override;
    bool IsActive(VoiceId voice) const override;
    float Offset(VoiceId voice) const override;
    void SetOffset(VoiceId voice, float seconds) override;
    void Advance(float realSeconds) override;

    int bufferCount() const { return static_cast<int>(buffers_.size()); }

private:
    struct Voice {
        float length = 0.0f; // seconds of its buffer
        float offset = 0.0f;
        bool active = false;
        bool paused = false;
        VoiceParams params;
    };
    std::unordered_map<AudioBufferId, float> buffers_; // buffer -> length in seconds
    std::unordered_map<VoiceId, Voice> voices_;
    std::uint32_t nextId_ = 1;
};

} // namespace engine
