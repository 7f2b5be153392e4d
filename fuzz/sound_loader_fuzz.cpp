// Fuzzes the sound loader with arbitrary bytes: a clip it accepts must be whole and hold only numbers.
#include "engine/audio/AudioClip.h"
#include "engine/platform/Log.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// libsndfile 1.2.0 leaks libvorbis's stream info when it gives up on a malformed Ogg file: the
// library's leak, not the loader's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:vorbis_info_init\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink({});
        return true;
    }();
    (void)quiet;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto clip = engine::AudioClip::LoadFromMemory(bytes, "Fuzz", "fuzz input");
    if (!clip) return 0;
    if (clip->channels() < 1 || clip->channels() > engine::AudioClip::kMaxChannels || clip->frequency() < 1 ||
        clip->samples() < 1 || clip->data().size() % static_cast<std::size_t>(clip->channels()) != 0)
        std::abort();
    for (float value : clip->data())
        if (!std::isfinite(value)) std::abort();
    return 0;
}
