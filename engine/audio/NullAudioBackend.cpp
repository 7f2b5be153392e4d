// Voice clocks without a device.
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/math/Mathf.h"

namespace engine {

// Keeps time for voices without producing sound: a buffer is only a clip length, and a voice is an
// offset that Advance moves. Start copies the length into the voice, and the pitch and loop flag
// from Start or Apply then decide how fast it runs and whether it wraps. Buffers and voices draw
// their ids from one counter that starts at 1, leaving 0 to mean failure.
AudioBufferId NullAudioBackend::CreateBuffer(const AudioClip& clip) {
    const AudioBufferId id = nextId_++;
    buffers_[id] = clip.length();
    return id;
}

void NullAudioBackend::DestroyBuffer(AudioBufferId buffer) {
    buffers_.erase(buffer);
}

VoiceId NullAudioBackend::CreateVoice() {
    const VoiceId id = nextId_++;
    voices_[id] = Voice{};
    return id;
}

void NullAudioBackend::DestroyVoice(VoiceId voice) {
    voices_.erase(voice);
}

void NullAudioBackend::Start(VoiceId voice, AudioBufferId buffer, float offsetSeconds,
                             const VoiceParams& params, bool paused) {
    auto found = voices_.find(voice);
    auto clip = buffers_.find(buffer);
    // An unknown voice or buffer leaves everything as it was.
    if (found == voices_.end() || clip == buffers_.end()) return;
    found->second =
        Voice{clip->second, Mathf::Clamp(offsetSeconds, 0.0f, clip->second), true, paused, params};
}

void NullAudioBackend::Apply(VoiceId voice, const VoiceParams& params) {
    if (auto found = voices_.find(voice); found != voices_.end()) found->second.params = params;
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (auto found = voices_.find(voice); found != voices_.end()) found->second.paused = paused;
}

void NullAudioBackend::Stop(VoiceId voice) {
    // The offset and settings remain; the next Start replaces the whole record.
    if (auto found = voices_.find(voice); found != voices_.end()) found->second.active = false;
}

bool NullAudioBackend::IsActive(VoiceId voice) const {
    auto found = voices_.find(voice);
    return found != voices_.end() && found->second.active;
}

float NullAudioBackend::Offset(VoiceId voice) const {
    auto found = voices_.find(voice);
    return found == voices_.end() ? 0.0f : found->second.offset;
}

void NullAudioBackend::SetOffset(VoiceId voice, float seconds) {
    if (auto found = voices_.find(voice); found != voices_.end())
        found->second.offset = Mathf::Clamp(seconds, 0.0f, found->second.length);
}

void NullAudioBackend::Advance(float realSeconds) {
    for (auto& [id, voice] : voices_) {
        if (!voice.active || voice.paused) continue;
        // Pitch scales the clock: half a second at pitch 2 moves one second through the clip.
        voice.offset += realSeconds * voice.params.pitch;
        if (voice.offset < voice.length) continue;
        // Wrapping keeps the overshoot, so 2.3 in a clip of 2 seconds becomes 0.3. An empty clip
        // ends even when looping, as there is no length to wrap by.
        if (voice.params.loop && voice.length > 0.0f)
            voice.offset = Mathf::Repeat(voice.offset, voice.length);
        else
            voice.active = false;
    }
}

} // namespace engine
