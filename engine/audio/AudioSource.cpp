// Play, pause and stop of a source, its distance roll-off, and its life with its object.
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace engine {

// Turns calls on a source into requests to the audio system, which owns the voices; the source
// itself keeps only its pause flag and next start time. OnEnable registers it and OnDisable or the
// destructor takes it out, and starting a sound is refused in between. Playback questions go to
// the system, so they follow the voices and not a local copy.
AudioSource::AudioSource() {
    SkipFrameHooks(); // the audio system reads it after LateUpdate
}

AudioSource::~AudioSource() {
    if (system_) system_->Unregister(*this);
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    // Resumes only if a paused voice is left; otherwise the clip starts afresh below.
    if (paused_ && isActive()) {
        UnPause();
        return;
    }
    paused_ = false;
    if (!clip) return;
    system_->PlayClip(*this, startTime_);
    // A start time counts for one Play; the next begins at 0 again.
    startTime_ = 0.0f;
}

void AudioSource::Stop() {
    paused_ = false;
    startTime_ = 0.0f;
    if (system_) system_->StopVoices(*this);
}

void AudioSource::Pause() {
    // Without a voice there is nothing to hold, and the flag stays clear.
    if (!isActive()) return;
    paused_ = true;
    system_->SyncPause(*this);
}

void AudioSource::UnPause() {
    paused_ = false;
    if (system_) system_->SyncPause(*this);
}

bool AudioSource::isPlaying() const {
    return system_ && system_->IsPlaying(*this);
}

float AudioSource::time() const {
    if (system_)
        if (auto playing = system_->ClipTime(*this)) return *playing;
    return startTime_;
}

void AudioSource::setTime(float seconds) {
    const float clamped = Mathf::Clamp(seconds, 0.0f, clip ? clip->length() : 0.0f);
    // A playing clip is moved at once; otherwise the time waits for the next Play.
    if (system_ && system_->ClipTime(*this))
        system_->SetClipTime(*this, clamped);
    else
        startTime_ = clamped;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> aClip, float volumeScale) {
    if (!aClip) {
        Log::Warning("Audio: PlayOneShot on \"" + gameObject()->name() + "\" was given no clip");
        return;
    }
    if (CanPlay("PlayOneShot")) system_->PlayOneShot(*this, std::move(aClip), volumeScale);
}

float AudioSource::DistanceGain(float distance) const {
    // The floor keeps the logarithmic curve from dropping to 0 / distance when minDistance is 0.
    const float nearest = Mathf::Max(minDistance, 1e-4f);
    const float farthest = Mathf::Max(maxDistance, nearest);
    if (distance <= nearest) return 1.0f;
    switch (rolloffMode) {
    case AudioRolloffMode::Linear:
        // From 1 to 5 metres, a distance of 2 gives (5 - 2) / (5 - 1) = 0.75.
        return farthest > nearest ? Mathf::Clamp01((farthest - distance) / (farthest - nearest)) : 0.0f;
    case AudioRolloffMode::Logarithmic:
        break;
    }
    // With minDistance 1 and maxDistance 500, 4 metres gives 0.25, and from 500 on it stays at
    // 0.002.
    return nearest / Mathf::Min(distance, farthest);
}

void AudioSource::OnEnable() {
    // Registration comes before Play, which is refused while system_ is null.
    Runtime::Current().EnsureSubsystem<AudioSystem>().Register(*this);
    hasLastPosition_ = false;
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    paused_ = false;
    if (system_) system_->Unregister(*this);
}

bool AudioSource::isActive() const {
    return system_ && system_->HasVoices(*this);
}

bool AudioSource::CanPlay(const char* what) const {
    if (system_ && isActiveAndEnabled()) return true;
    Log::Warning(std::string("Audio: ") + what + " on \"" + gameObject()->name() +
                 "\" ignored: the source is disabled or its object inactive");
    return false;
}

} // namespace engine
