// The seam between the audio system and a sound device: buffers of clip samples and voices playing them.
//
// The audio system works out every voice's final gain, pitch and direction itself (distance roll-off,
// Doppler, mute and the listener's volume), so a back-end only plays buffers at given settings.
// Two back-ends: OpenAlBackend (a real device, or OpenAL Soft's loopback device for tests) and
// NullAudioBackend (no device: voices keep time, for headless runs). Main thread only.
#pragma once

#include "engine/math/Vector3.h"

#include <cstdint>
#include <string_view>

namespace engine {

class AudioClip;

// 0 means none.
using AudioBufferId = std::uint32_t;
using VoiceId = std::uint32_t;

struct VoiceParams {
    float gain = 1.0f;  // linear, 0 to 1
    float pitch = 1.0f; // playback rate, above 0
    bool loop = false;
    // Panned towards `position`; otherwise played flat, stereo clips in stereo.
    bool positional = false;
    // Listener space: x right, y up, z forward, in metres.
    Vector3 position;
    // How wide the sound is: 0 a point, 360 all around (no direction).
    float spreadDegrees = 0.0f;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;
    // Whether buffers are made from the clips' samples; a back-end that only keeps time needs lengths.
    virtual bool playsSamples() const { return true; }

    // Uploads the clip's samples; 0 when the device cannot hold them.
    virtual AudioBufferId CreateBuffer(const AudioClip& clip) = 0;
    // Only for buffers no voice is playing.
    virtual void DestroyBuffer(AudioBufferId buffer) = 0;
    // 0 when the device has no voice left.
    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;

    // Plays the buffer from `offsetSeconds`; a paused start waits for SetPaused(false).
    virtual void Start(VoiceId voice, AudioBufferId buffer, float offsetSeconds, const VoiceParams& params,
                       bool paused) = 0;
    virtual void Apply(VoiceId voice, const VoiceParams& params) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // Playing or paused; false once the voice has played to its end or was stopped.
    virtual bool IsActive(VoiceId voice) const = 0;
    // Seconds into its buffer.
    virtual float Offset(VoiceId voice) const = 0;
    virtual void SetOffset(VoiceId voice, float seconds) = 0;

    // Called once per frame with the real time that passed: a device plays on its own, the null
    // back-end moves its voices' clocks.
    virtual void Advance(float /*realSeconds*/) {}
};

} // namespace engine
