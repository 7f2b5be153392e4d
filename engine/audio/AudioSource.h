// AudioSource: a sound on a scene object, flat or positional, that moves and ends with its object.
//
// Settings are plain fields read every frame, so a change is heard from the next frame on. The gain
// a listener hears is volume × the distance roll-off (blended by spatialBlend) × AudioListener::volume,
// or silence when muted; a muted source keeps playing. Main thread only.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {

class AudioSystem;

// How a positional sound fades between minDistance and maxDistance.
enum class AudioRolloffMode {
    Logarithmic, // minDistance / distance: loud close by, a long quiet tail
    Linear,      // straight down to silence at maxDistance
};

class AudioSource final : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f; // 0 to 1
    float pitch = 1.0f;  // playback rate, 0.01 to 3 (no backwards play)
    bool loop = false;
    bool mute = false;
    int priority = 128; // 0 most important to 256 least: who keeps a voice when they run out
    // Play the clip whenever the source is enabled (as it is created, or its object activated).
    bool playOnAwake = true;
    float spatialBlend = 0.0f;  // 0 flat (no distance, no direction) to 1 fully positional
    float minDistance = 1.0f;   // metres of full volume
    float maxDistance = 500.0f; // metres beyond which it no longer fades
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float dopplerLevel = 1.0f; // 0 none, 1 natural, up to 5
    float spread = 0.0f;       // degrees, 0 a point to 360 all around

    // Starts the clip from the beginning (or from a time set while stopped); a paused source resumes.
    void Play();
    // Stops the clip and the one-shots and rewinds.
    void Stop();
    void Pause();
    void UnPause();
    // The clip or a one-shot is playing and the source is not paused.
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;
    void setTime(float seconds);
    // Plays another clip over whatever plays, at volume × volumeScale, with this source's settings.
    void PlayOneShot(std::shared_ptr<const AudioClip> aClip, float volumeScale = 1.0f);

    // The roll-off at `distance` metres: 1 up to minDistance, then the rolloffMode curve.
    float DistanceGain(float distance) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    bool CanPlay(const char* what) const;
    // Has a voice, playing or paused.
    bool isActive() const;

    AudioSystem* system_ = nullptr; // where this source is registered while enabled
    bool paused_ = false;
    float startTime_ = 0.0f; // where the next Play starts
    // Kept by the audio system for the Doppler effect.
    Vector3 lastPosition_;
    Vector3 velocity_;
    bool hasLastPosition_ = false;
};

} // namespace engine
