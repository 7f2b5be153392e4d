// Voices, buffers, the listener's view and the per-frame mix settings of every source.
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/platform/Log.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

namespace {

// Plays the registered sources on a pool of back-end voices, as heard by the first registered
// listener. A play request finds or creates the clip's buffer, acquires a voice id and starts it
// with settings already worked out for the current view. Render then advances the back-end,
// refreshes velocities, releases voices that ended, and sends fresh settings to the rest. Those
// steps share `voices_`, whose entries point at their sources and hold their clips; a stopped
// voice's id waits in `idleVoices_` until it is used again.
constexpr float kSpeedOfSound = 343.0f; // metres per second
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 3.0f;
// Objects move in physics steps (50 a second) while frames come at the display's rate, so the movement
// seen per frame comes in uneven steps; velocities are smoothed over this long (seconds) to keep the
// Doppler pitch from warbling.
constexpr float kVelocitySmoothing = 0.05f;

// The velocity seen over the last frame, folded into the running estimate.
Vector3 SmoothedVelocity(Vector3 current, Vector3 lastPosition, Vector3 position, float deltaSeconds) {
    // Divides by the frame time, so both callers check that it is above zero first.
    const Vector3 measured = (position - lastPosition) / deltaSeconds;
    // The weight depends on the frame time, which makes the smoothing act alike at different frame
    // rates. A 0.05 s frame gives 1 - e^-1, about 0.63, so an estimate of 0 moves to about 6.3
    // when 10 is measured.
    return current + (measured - current) * (1.0f - Mathf::Exp(-deltaSeconds / kVelocitySmoothing));
}

std::unique_ptr<AudioBackend> OpenDevice() {
    if (auto device = OpenAlBackend::OpenDefaultDevice()) return device;
    Log::Info("Audio: playing without sound (null back-end)");
    return std::make_unique<NullAudioBackend>();
}

// Pitch factor of the Doppler effect. `toListener` points from the source to the listener; speeds
// along it are scaled by `level` and held below half the speed of sound, so a teleported object
// gives a short blip rather than a shriek.
float DopplerShift(Vector3 toListener, Vector3 sourceVelocity, Vector3 listenerVelocity, float level) {
    // The limit is 171.5 m/s, so the divisor below stays positive and the factor lies between
    // 171.5 / 514.5 = 1/3 and 514.5 / 171.5 = 3.
    const float limit = kSpeedOfSound * 0.5f;
    const float source = Mathf::Clamp(Vector3::Dot(sourceVelocity, toListener) * level, -limit, limit);
    const float listener = Mathf::Clamp(Vector3::Dot(listenerVelocity, toListener) * level, -limit, limit);
    // Positive speeds point from source to listener. A source approaching at 34.3 m/s gives 343 /
    // 308.7, about 1.11 and higher in pitch; a listener retreating at that speed gives 308.7 / 343
    // = 0.9.
    return (kSpeedOfSound - listener) / (kSpeedOfSound - source);
}

} // namespace

AudioSystem::AudioSystem() : AudioSystem(OpenDevice()) {}

// A limit of zero or less becomes one voice.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, int maxVoices)
    : backend_(std::move(backend)), maxVoices_(std::max(maxVoices, 1)) {}

// Sources and listeners are detached first, so none keeps a pointer to a destroyed system. Voices
// go before buffers, because OpenAL counts a buffer as in use while a source has it attached.
AudioSystem::~AudioSystem() {
    for (AudioSource* source : sources_)
        source->system_ = nullptr;
    for (AudioListener* listener : listeners_)
        listener->system_ = nullptr;
    for (const Voice& voice : voices_)
        backend_->DestroyVoice(voice.id);
    for (VoiceId id : idleVoices_)
        backend_->DestroyVoice(id);
    for (const auto& [clip, buffer] : buffers_)
        backend_->DestroyBuffer(buffer.id);
}

// Voices already playing take the new volume at the next Render, through ParamsFor.
void AudioSystem::setVolume(float value) {
    volume_ = Mathf::Clamp01(value);
}

// --- the frame --------------------------------------------------------------------------------------------

void AudioSystem::Render() {
    // Runs before the IsActive checks below, so a voice whose clock ends in this step is released
    // in the same frame. Playback follows unscaled time, while velocities are measured against
    // deltaTime.
    backend_->Advance(Time::unscaledDeltaTime());
    const float deltaSeconds = Time::deltaTime();
    const ListenerView listener = CurrentListener();
    UpdateListenerVelocity(listener, deltaSeconds);
    for (AudioSource* source : sources_)
        UpdateVelocity(*source, deltaSeconds);
    // Counts down because Release erases the entry, which shifts only the voices already visited.
    for (std::size_t i = voices_.size(); i-- > 0;)
        if (!backend_->IsActive(voices_[i].id)) Release(i);
    for (Voice& voice : voices_)
        backend_->Apply(voice.id, ParamsFor(voice, listener));
    // Comes after the releases, since a finished voice may have held the last reference to its
    // clip.
    FreeUnusedBuffers();
}

// Without ears the game hears from the origin, facing forward.
AudioSystem::ListenerView AudioSystem::CurrentListener() const {
    if (listeners_.empty()) return {};
    const Transform* ears = listeners_.front()->transform();
    return {ears->position(), ears->rotation()};
}

void AudioSystem::UpdateListenerVelocity(const ListenerView& listener, float deltaSeconds) {
    // Without a previous position there is nothing to measure, so the velocity starts at zero. A
    // frame of zero length keeps the old velocity but still records the position.
    if (!hasLastListenerPosition_)
        listenerVelocity_ = Vector3::zero();
    else if (deltaSeconds > 0.0f)
        listenerVelocity_ =
            SmoothedVelocity(listenerVelocity_, lastListenerPosition_, listener.position, deltaSeconds);
    lastListenerPosition_ = listener.position;
    // With no listener the flag stays false, so a listener that appears later is not taken to have
    // raced there from the origin.
    hasLastListenerPosition_ = !listeners_.empty();
}

void AudioSystem::UpdateVelocity(AudioSource& source, float deltaSeconds) const {
    const Vector3 position = source.transform()->position();
    // The first update of a source only records where it is; measuring from an unset position
    // would give a false speed.
    if (!source.hasLastPosition_)
        source.velocity_ = Vector3::zero();
    else if (deltaSeconds > 0.0f)
        source.velocity_ = SmoothedVelocity(source.velocity_, source.lastPosition_, position, deltaSeconds);
    source.lastPosition_ = position;
    source.hasLastPosition_ = true;
}

// Used by StartVoice as well as Render, so a sound begins with the right gain and direction
// instead of waiting a frame. Velocities are those of the latest Render.
VoiceParams AudioSystem::ParamsFor(const Voice& voice, const ListenerView& listener) const {
    const AudioSource& source = *voice.owner;
    const float blend = Mathf::Clamp01(source.spatialBlend);
    const Vector3 offset = source.transform()->position() - listener.position;
    const float distance = offset.magnitude();

    VoiceParams params;
    // Distance counts only as far as the sound is spatial: a distance gain of 0.2 at blend 0.5
    // gives 0.6, and at blend 0 the gain stays 1.
    const float rolloff = Mathf::Lerp(1.0f, source.DistanceGain(distance), blend);
    // `volumeScale` has no clamp of its own, so a scale of 2 lifts a source volume of 0.4 to 0.8,
    // but the product cannot pass 1.
    params.gain = source.mute
                      ? 0.0f
                      : Mathf::Clamp01(Mathf::Clamp01(source.volume) * voice.volumeScale * rolloff * volume_);
    float pitch = Mathf::Clamp(source.pitch, kMinPitch, kMaxPitch);
    // The distance check protects the division that makes the direction a unit vector; a source at
    // the listener's own position has no direction to shift along.
    if (blend > 0.0f && source.dopplerLevel > 0.0f && distance > 1e-4f)
        pitch *= DopplerShift(-offset / distance, source.velocity_, listenerVelocity_,
                              Mathf::Min(source.dopplerLevel, 5.0f) * blend);
    // Clamped again because Doppler can triple the pitch: 2 times 3 would be 6 and is held to 3.
    params.pitch = Mathf::Clamp(pitch, kMinPitch, kMaxPitch);
    params.loop = !voice.oneShot && source.loop;
    params.positional = blend > 0.0f;
    // Turns the world offset into the listener's own axes. For a listener facing +X, a source 5 m
    // along +X comes out as (0, 0, 5), straight ahead.
    params.position = Quaternion::Inverse(listener.rotation) * offset;
    // A partly flat sound loses its direction: it widens towards all around.
    const float spread = Mathf::Clamp(source.spread, 0.0f, 360.0f);
    // Blend 1 keeps the source's spread and blend 0 gives the full 360. A spread of 90 at blend
    // 0.5 becomes 90 + 270 * 0.5 = 225.
    params.spreadDegrees = spread + (360.0f - spread) * (1.0f - blend);
    return params;
}

// Either pause is enough, so lifting the system's pause leaves a source that was paused by itself
// silent.
bool AudioSystem::PausedFor(const Voice& voice) const {
    return paused_ || voice.owner->paused_;
}

void AudioSystem::setPaused(bool value) {
    paused_ = value;
    for (Voice& voice : voices_)
        SyncPause(voice);
}

// Reads the source's own `paused_`, so it has an effect only when called after that flag has
// changed.
void AudioSystem::SyncPause(AudioSource& source) {
    for (Voice& voice : voices_)
        if (voice.owner == &source) SyncPause(voice);
}

// At once, so a paused clip's time stops where it was paused.
void AudioSystem::SyncPause(Voice& voice) {
    const bool paused = PausedFor(voice);
    // Only changes reach the back-end. `pausedNow` starts with the value given to Start, so the
    // two agree from the first moment.
    if (paused != voice.pausedNow) backend_->SetPaused(voice.id, paused);
    voice.pausedNow = paused;
}

// --- registration -----------------------------------------------------------------------------------------

void AudioSystem::Register(AudioSource& source) {
    // A repeated registration adds no second entry, so the source's velocity is updated once a
    // frame.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
    source.system_ = this;
}

void AudioSystem::Unregister(AudioSource& source) {
    // Voices must go first: they hold a plain pointer to the source, which the next Render would
    // follow.
    StopVoices(source);
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
    source.system_ = nullptr;
}

void AudioSystem::Register(AudioListener& listener) {
    listener.system_ = this;
    // Registering again keeps the listener's place in the list and its movement history.
    if (std::find(listeners_.begin(), listeners_.end(), &listener) != listeners_.end()) return;
    listeners_.push_back(&listener);
    hasLastListenerPosition_ = false;
    if (listeners_.size() > 1)
        Log::Warning("Audio: " + std::to_string(listeners_.size()) +
                     " audio listeners are enabled; the first one hears");
}

void AudioSystem::Unregister(AudioListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
    listener.system_ = nullptr;
    // Removing the first listener hands hearing to the next one; without the reset, the gap
    // between them would count as movement in one frame.
    hasLastListenerPosition_ = false;
}

// --- voices -----------------------------------------------------------------------------------------------

bool AudioSystem::PlayClip(AudioSource& source, float offsetSeconds) {
    // Only the source's main voice is replaced; its one-shots play on. This happens before the
    // clip check, so playing with no clip still ends the old sound, and the freed voice can serve
    // the new one even at the limit.
    for (std::size_t i = voices_.size(); i-- > 0;)
        if (voices_[i].owner == &source && !voices_[i].oneShot) Release(i);
    if (!source.clip) return false;
    return StartVoice(source, source.clip, 1.0f, false, offsetSeconds);
}

bool AudioSystem::PlayOneShot(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    return StartVoice(source, std::move(clip), volumeScale, true, 0.0f);
}

bool AudioSystem::StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale,
                             bool oneShot, float offsetSeconds) {
    // The buffer comes before the voice, so a clip that cannot be loaded does not cost another
    // sound its voice.
    const AudioBufferId buffer = BufferFor(clip);
    if (buffer == 0) return false;
    const VoiceId id = Acquire(source.priority);
    if (id == 0) return false;
    // The voice shares ownership of the clip, which keeps the clip from expiring, and its buffer
    // from being freed, while it plays.
    Voice voice{id, &source, std::move(clip), volumeScale, oneShot, false};
    voice.pausedNow = PausedFor(voice);
    backend_->Start(id, buffer, offsetSeconds, ParamsFor(voice, CurrentListener()), voice.pausedNow);
    voices_.push_back(std::move(voice));
    return true;
}

// The returned id is in neither `voices_` nor `idleVoices_`, so the caller must record it. Zero
// means no voice could be had.
VoiceId AudioSystem::Acquire(int priority) {
    if (static_cast<int>(voices_.size()) < maxVoices_) {
        if (!idleVoices_.empty()) {
            const VoiceId id = idleVoices_.back();
            idleVoices_.pop_back();
            return id;
        }
        // If the device refuses another voice below the limit, the search for one to take over
        // still runs.
        if (const VoiceId id = backend_->CreateVoice()) return id;
    }
    // Out of voices: the least important one gives way, but only to a more important sound.
    std::size_t victim = voices_.size();
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        const int candidate = voices_[i].owner->priority;
        // A larger number means less important. For a new sound of priority 128 against 128, 200
        // and 200, the first 200 gives way; equals never displace each other. `voices_.size()`
        // stands for no victim.
        if (candidate > priority && (victim == voices_.size() || candidate > voices_[victim].owner->priority))
            victim = i;
    }
    if (victim == voices_.size()) return 0;
    const VoiceId id = voices_[victim].id;
    backend_->Stop(id);
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(victim));
    return id;
}

// Keeps the device voice for reuse but drops the entry and its hold on the clip. Later entries
// move down by one, so indexes above this one change.
void AudioSystem::Release(std::size_t index) {
    backend_->Stop(voices_[index].id);
    idleVoices_.push_back(voices_[index].id);
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
}

void AudioSystem::StopVoices(AudioSource& source) {
    for (std::size_t i = voices_.size(); i-- > 0;)
        if (voices_[i].owner == &source) Release(i);
}

// Looks only at the source's own pause; while the whole system is paused, a held source still
// counts as playing.
bool AudioSystem::IsPlaying(const AudioSource& source) const {
    return !source.paused_ && HasVoices(source);
}

// Asks the back-end too, because a voice that has ended stays in `voices_` until the next Render.
bool AudioSystem::HasVoices(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& voice) {
        return voice.owner == &source && backend_->IsActive(voice.id);
    });
}

// PlayClip clears the old main voice before starting another, so a source has at most one. The
// pointer is good only until `voices_` next changes.
const AudioSystem::Voice* AudioSystem::MainVoice(const AudioSource& source) const {
    for (const Voice& voice : voices_)
        if (voice.owner == &source && !voice.oneShot) return &voice;
    return nullptr;
}

std::optional<float> AudioSystem::ClipTime(const AudioSource& source) const {
    const Voice* voice = MainVoice(source);
    if (!voice || !backend_->IsActive(voice->id)) return std::nullopt;
    return backend_->Offset(voice->id);
}

void AudioSystem::SetClipTime(AudioSource& source, float seconds) {
    if (const Voice* voice = MainVoice(source)) backend_->SetOffset(voice->id, seconds);
}

// --- buffers ----------------------------------------------------------------------------------------------

AudioBufferId AudioSystem::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto found = buffers_.find(clip.get());
    if (found != buffers_.end()) {
        // The map is keyed by address, which a later clip can reuse. The weak pointer tells them
        // apart: an expired one locks to null and does not match.
        if (found->second.clip.lock() == clip) return found->second.id;
        // A new clip where a freed one lived.
        backend_->DestroyBuffer(found->second.id);
        buffers_.erase(found);
    }
    const AudioBufferId id = backend_->CreateBuffer(*clip);
    // A failure is not stored, so the next attempt to play the clip tries again.
    if (id == 0) {
        Log::Error("Audio: the clip \"" + clip->name() + "\" could not be handed to the sound device");
        return 0;
    }
    buffers_[clip.get()] = Buffer{clip, id};
    return id;
}

// Voices hold their clips, so a clip nobody holds any more is not playing.
void AudioSystem::FreeUnusedBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            backend_->DestroyBuffer(it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
