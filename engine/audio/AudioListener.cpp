// The listener's registration and the global volume and pause.
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Runtime.h"

namespace engine {

namespace {
AudioSystem& System() {
    return Runtime::Current().EnsureSubsystem<AudioSystem>();
}
} // namespace

AudioListener::AudioListener() {
    SkipFrameHooks(); // the audio system reads its pose after LateUpdate
}

AudioListener::~AudioListener() {
    if (system_) system_->Unregister(*this);
}

float AudioListener::volume() {
    return System().volume();
}

void AudioListener::setVolume(float value) {
    System().setVolume(value);
}

bool AudioListener::pause() {
    return System().paused();
}

void AudioListener::setPause(bool value) {
    System().setPaused(value);
}

void AudioListener::OnEnable() {
    System().Register(*this);
}

void AudioListener::OnDisable() {
    if (system_) system_->Unregister(*this);
}

} // namespace engine
