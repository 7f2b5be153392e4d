// The audio system: the device back-end, the voices the sources play on, and the listener's view.
//
// Once per frame, after LateUpdate (Render), it works out each voice's gain, pitch and direction from
// its source and the listener (distance roll-off, Doppler, mute, the global volume and pause), ends
// the voices that finished and frees the buffers of clips nobody holds. Sources and listeners register
// while they are enabled; the system holds plain references that they remove before they go.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Subsystem.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;

class AudioSystem final : public Subsystem {
public:
    static constexpr int kDefaultMaxVoices = 64;

    // The system's sound device; when none opens, the null back-end (logged).
    AudioSystem();
    // Owns the back-end.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend, int maxVoices = kDefaultMaxVoices);
    ~AudioSystem() override;

    void Render() override;

    float volume() const { return volume_; }
    void setVolume(float value);
    bool paused() const { return paused_; }
    void setPaused(bool value);
    int activeVoiceCount() const { return static_cast<int>(voices_.size()); }
    // False on a device that plays nothing: clips loaded for it need only their lengths.
    bool playsSamples() const { return backend_->playsSamples(); }

    // --- for AudioSource and AudioListener ---------------------------------------------------------
    void Register(AudioSource& source);
    // Stops the source's voices.
    void Unregister(AudioSource& source);
    void Register(AudioListener& listener);
    void Unregister(AudioListener& listener);
    // Starts the source's clip from `offsetSeconds`, replacing the clip it plays. When every voice is
    // taken, the least important voice below the source's priority gives way; false when none does.
    bool PlayClip(AudioSource& source, float offsetSeconds);
    bool PlayOneShot(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale);
    void StopVoices(AudioSource& source);
    // Tells the device whether the source's voices are paused now.
    void SyncPause(AudioSource& source);
    bool IsPlaying(const AudioSource& source) const;
    // Playing or paused.
    bool HasVoices(const AudioSource& source) const;
    // Seconds into the source's clip; nothing when the clip is not playing.
    std::optional<float> ClipTime(const AudioSource& source) const;
    void SetClipTime(AudioSource& source, float seconds);

private:
    struct Voice {
        VoiceId id = 0;
        AudioSource* owner = nullptr;
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1.0f;
        bool oneShot = false;
        bool pausedNow = false; // as last told to the back-end
    };
    struct ListenerView {
        Vector3 position;
        Quaternion rotation;
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        AudioBufferId id = 0;
    };

    bool StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale,
                    bool oneShot, float offsetSeconds);
    VoiceId Acquire(int priority);
    void Release(std::size_t index);
    AudioBufferId BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void FreeUnusedBuffers();
    ListenerView CurrentListener() const;
    void UpdateListenerVelocity(const ListenerView& listener, float deltaSeconds);
    void UpdateVelocity(AudioSource& source, float deltaSeconds) const;
    VoiceParams ParamsFor(const Voice& voice, const ListenerView& listener) const;
    bool PausedFor(const Voice& voice) const;
    void SyncPause(Voice& voice);
    const Voice* MainVoice(const AudioSource& source) const;

    std::unique_ptr<AudioBackend> backend_;
    int maxVoices_;
    float volume_ = 1.0f;
    bool paused_ = false;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_; // the first one hears
    std::vector<Voice> voices_;
    std::vector<VoiceId> idleVoices_; // created once, kept for reuse
    std::map<const AudioClip*, Buffer> buffers_;

    // The listener's movement over the last frame, for the Doppler effect.
    Vector3 lastListenerPosition_;
    Vector3 listenerVelocity_;
    bool hasLastListenerPosition_ = false;
};

} // namespace engine
