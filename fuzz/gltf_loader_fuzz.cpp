// Fuzzes the glTF reader with arbitrary bytes (JSON or binary): it must refuse or load, never crash.
#include "engine/platform/Log.h"
#include "engine/render/GltfLoader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink({});
        return true;
    }();
    (void)quiet;
    // No folder: a file may not reach out to buffers or images on disk.
    engine::GltfLoader::LoadFromMemory({data, size}, "fuzz.gltf");
    return 0;
}
