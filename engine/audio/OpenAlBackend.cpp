// OpenAL Soft devices, contexts, buffers and sources. Sources sit relative to a listener at the origin:
// the audio system has already placed them in listener space and worked out their gains.
#include "engine/audio/OpenAlBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/alext.h> // the browser's OpenAL (Web Audio) has no OpenAL Soft extensions
#endif
#include <vector>

namespace engine {

namespace {

// Flat gains: no distance model, no Doppler of OpenAL's own (the audio system does both).
void SetUpContext() {
    // Plays voices through OpenAL, one OpenAL source for each, from clips converted to 16-bit
    // samples. OpenAL's own distance and Doppler effects are off because gain and pitch arrive
    // finished and would otherwise be changed twice. A context must be current before any voice or
    // buffer is made, which both open functions see to. A voice started while paused is not played
    // yet but noted in `waitingToStart_`, which the pause, stop, state and offset calls consult
    // besides OpenAL's own state.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    alListenerf(AL_GAIN, 1.0f);
}

// On failure the context is gone but the device is still open; closing it is left to the caller.
// The context must be current before SetUpContext, since the calls there act on the current one.
ALCcontext* MakeContext(ALCdevice* device, const ALCint* attributes) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        return nullptr;
    }
    SetUpContext();
    return context;
}

// Multi-channel clips beyond stereo are mixed down to mono.
std::vector<ALshort> ToPcm16(const AudioClip& clip, int outputChannels) {
    const auto& data = clip.data();
    const auto channels = static_cast<std::size_t>(clip.channels());
    auto quantise = [](float value) {
        // Clamping first keeps loud samples from overflowing 16 bits; 1.0 becomes 32767 and -1.0
        // becomes -32767.
        return static_cast<ALshort>(Mathf::RoundToInt(Mathf::Clamp(value, -1.0f, 1.0f) * 32767.0f));
    };
    std::vector<ALshort> pcm;
    if (static_cast<int>(channels) == outputChannels) {
        pcm.reserve(data.size());
        for (float value : data)
            pcm.push_back(quantise(value));
        return pcm;
    }
    pcm.reserve(data.size() / channels);
    // Samples are interleaved, so each step covers one frame, and an incomplete frame at the end
    // is dropped. Averaging keeps the mix in range: 1, 0, 0.5 and 0.5 give 0.5.
    for (std::size_t frame = 0; frame + channels <= data.size(); frame += channels) {
        float sum = 0.0f;
        for (std::size_t c = 0; c < channels; ++c)
            sum += data[frame + c];
        pcm.push_back(quantise(sum / static_cast<float>(channels)));
    }
    return pcm;
}

#ifndef __EMSCRIPTEN__
// OpenAL Soft widens a source with its radius: the spread is 2·asin(radius / distance) up to half a
// turn, and grows towards a full turn as the radius passes the distance.
float RadiusForSpread(float spreadDegrees, float distance) {
    const float spread = Mathf::Clamp(spreadDegrees, 0.0f, 360.0f) * Mathf::Deg2Rad;
    if (spread <= 0.0f) return 0.0f;
    // The formula solved for the radius: a spread of 60 degrees at distance 10 needs 10 * sin(30°)
    // = 5.
    if (spread < Mathf::PI) return distance * Mathf::Sin(spread * 0.5f);
    const float rest = 2.0f * Mathf::PI - spread;
    // At 270 degrees the rest is a quarter turn, giving twice the distance; at 180 both branches
    // give the distance itself. Close to a full turn the division would blow up, so a huge radius
    // stands in, and the distance floor keeps the radius above zero at the listener.
    return rest <= 1e-4f ? 1e6f : Mathf::Max(distance, 1e-3f) * Mathf::PI / rest;
}
#endif

} // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDefaultDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Warning("Audio: no sound device could be opened");
        return nullptr;
    }
    ALCcontext* context = MakeContext(device, nullptr);
    if (!context) {
        Log::Warning("Audio: the sound device would not start");
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context, false));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(int frequency) {
#ifdef __EMSCRIPTEN__
    Log::Warning("Audio: the browser's OpenAL has no loopback device (" + std::to_string(frequency) +
                 " Hz asked)");
    return nullptr;
#else
    // Asked before the loopback functions are called, as they exist only with this extension.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::Warning("Audio: OpenAL has no loopback device");
        return nullptr;
    }
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device || !alcIsRenderFormatSupportedSOFT(device, frequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        Log::Warning("Audio: the loopback device cannot render stereo floats at " +
                     std::to_string(frequency) + " Hz");
        if (device) alcCloseDevice(device);
        return nullptr;
    }
    // No HRTF and no limiter, so what is rendered is the plain mix.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 frequency,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    ALCcontext* context = MakeContext(device, attributes);
    if (!context) {
        Log::Warning("Audio: the loopback device would not start");
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context, true));
#endif
}

// Takes over the device and context, which the destructor releases. The context must already be
// current, because the extension queries are answered for the current one.
OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context, bool loopback)
    : device_(device), context_(context), loopback_(loopback),
      canSpatializeStereo_(alIsExtensionPresent("AL_SOFT_source_spatialize")),
      hasRadius_(alIsExtensionPresent("AL_EXT_SOURCE_RADIUS")) {}

OpenAlBackend::~OpenAlBackend() {
    // The order matters: a context should not be current when destroyed, and a device cannot close
    // while it still has contexts.
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenAlBackend::RenderSamples(float* out, int frames) {
#ifdef __EMSCRIPTEN__
    static_cast<void>(out);
    static_cast<void>(frames);
#else
    // Only a loopback device can be rendered by hand. It was opened for stereo floats, so `out`
    // needs room for two per frame.
    if (loopback_ && frames > 0) alcRenderSamplesSOFT(device_, out, frames);
#endif
}

AudioBufferId OpenAlBackend::CreateBuffer(const AudioClip& clip) {
    // Must agree with the format chosen below: two channels stay stereo, and every other count
    // becomes mono.
    const int channels = clip.channels() == 2 ? 2 : 1;
    const std::vector<ALshort> pcm = ToPcm16(clip, channels);
    // Clears any earlier error, so the checks below report only on these calls.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
        // The id was already created when the upload failed, so it is deleted here rather than
        // lost.
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

void OpenAlBackend::DestroyBuffer(AudioBufferId buffer) {
    const ALuint id = buffer;
    alDeleteBuffers(1, &id);
}

VoiceId OpenAlBackend::CreateVoice() {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    // Zero lets the audio system take over a less important voice instead.
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    return source;
}

void OpenAlBackend::DestroyVoice(VoiceId voice) {
    const ALuint id = voice;
    alSourceStop(id);
    // Detaching releases the source's hold on the buffer, so that the buffer can be deleted
    // afterwards.
    alSourcei(id, AL_BUFFER, 0);
    alDeleteSources(1, &id);
    waitingToStart_.erase(voice);
}

void OpenAlBackend::Start(VoiceId voice, AudioBufferId buffer, float offsetSeconds, const VoiceParams& params,
                          bool paused) {
    // OpenAL rejects a new buffer on a playing or paused source, and a reused voice may be either.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    // Applied before playback starts, so the first samples already have the right gain, pitch and
    // place.
    Apply(voice, params);
    alSourcef(voice, AL_SEC_OFFSET, Mathf::Max(offsetSeconds, 0.0f));
    if (paused) {
        // A source that was never played is neither playing nor paused to OpenAL, so without this
        // note IsActive would report it as finished and the audio system would release it.
        waitingToStart_[voice] = Mathf::Max(offsetSeconds, 0.0f);
        return;
    }
    waitingToStart_.erase(voice);
    alSourcePlay(voice);
}

void OpenAlBackend::Apply(VoiceId voice, const VoiceParams& params) {
    alSourcef(voice, AL_GAIN, Mathf::Clamp01(params.gain));
    alSourcef(voice, AL_PITCH, Mathf::Max(params.pitch, 0.01f));
    alSourcei(voice, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    // OpenAL is right-handed with -Z forward; the game is left-handed with +Z forward.
    const Vector3 p = params.positional ? params.position : Vector3::zero();
    alSource3f(voice, AL_POSITION, p.x, p.y, -p.z);
#ifndef __EMSCRIPTEN__
    // OpenAL Soft by default places only mono sounds in space; this makes stereo clips follow
    // their position too.
    if (canSpatializeStereo_)
        alSourcei(voice, AL_SOURCE_SPATIALIZE_SOFT, params.positional ? AL_TRUE : AL_FALSE);
    if (hasRadius_)
        alSourcef(voice, AL_SOURCE_RADIUS,
                  params.positional ? RadiusForSpread(params.spreadDegrees, params.position.magnitude())
                                    : 0.0f);
#endif
}

void OpenAlBackend::SetPaused(VoiceId voice, bool paused) {
    if (auto waiting = waitingToStart_.find(voice); waiting != waitingToStart_.end()) {
        // Still paused, so it goes on waiting; otherwise it is played for the first time from the
        // offset already set.
        if (paused) return;
        waitingToStart_.erase(waiting);
        alSourcePlay(voice);
        return;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(voice);
    // Only a paused source is resumed. Playing a stopped one would start a finished sound again
    // from the beginning.
    if (!paused && state == AL_PAUSED) alSourcePlay(voice);
}

void OpenAlBackend::Stop(VoiceId voice) {
    // A voice left in the map would go on counting as active after it was stopped.
    waitingToStart_.erase(voice);
    alSourceStop(voice);
}

bool OpenAlBackend::IsActive(VoiceId voice) const {
    if (waitingToStart_.count(voice)) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    // Paused counts as active, so Render does not release a voice that is merely held.
    return state == AL_PLAYING || state == AL_PAUSED;
}

float OpenAlBackend::Offset(VoiceId voice) const {
    if (auto waiting = waitingToStart_.find(voice); waiting != waitingToStart_.end()) return waiting->second;
    ALfloat seconds = 0.0f;
    alGetSourcef(voice, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlBackend::SetOffset(VoiceId voice, float seconds) {
    // A waiting voice needs both: the map answers Offset, and the source's own offset is where
    // playback will begin.
    if (auto waiting = waitingToStart_.find(voice); waiting != waitingToStart_.end())
        waiting->second = Mathf::Max(seconds, 0.0f);
    alSourcef(voice, AL_SEC_OFFSET, Mathf::Max(seconds, 0.0f));
}

} // namespace engine
