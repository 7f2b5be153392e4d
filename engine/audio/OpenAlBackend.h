// The OpenAL Soft back-end: the default output device, or a loopback device that renders on demand.
// OpenAL has one current context per process, so one back-end lives at a time.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <unordered_map>

// OpenAL's own names of ALCdevice and ALCcontext, so this header needs no OpenAL include.
struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine {

class OpenAlBackend final : public AudioBackend {
public:
    // The system's default output; nullptr (logged) when no device opens.
    static std::unique_ptr<OpenAlBackend> OpenDefaultDevice();
    // A stereo device that mixes only when RenderSamples asks, at `frequency` frames per second:
    // for tests and offline capture. nullptr (logged) when OpenAL Soft cannot make one.
    static std::unique_ptr<OpenAlBackend> OpenLoopback(int frequency);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    // Loopback only: mixes `frames` frames of interleaved stereo floats (left, right) into `out`.
    void RenderSamples(float* out, int frames);

    std::string_view name() const override { return loopback_ ? "OpenAL loopback" : "OpenAL"; }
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

private:
    OpenAlBackend(ALCdevice_struct* device, ALCcontext_struct* context, bool loopback);

    ALCdevice_struct* device_;
    ALCcontext_struct* context_;
    bool loopback_;
    bool canSpatializeStereo_ = false;
    bool hasRadius_ = false;
    // Voices started paused wait in the initial state, which OpenAL reports as stopped: their offsets.
    std::unordered_map<VoiceId, float> waitingToStart_;
};

} // namespace engine
