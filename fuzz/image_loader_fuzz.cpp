// Fuzzes the image decoder behind textures (PNG, JPEG, TGA, BMP): refuse or decode, never crash.
#include "engine/platform/Log.h"
#include "engine/render/Texture2D.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink({});
        return true;
    }();
    (void)quiet;
    auto texture = engine::Texture2D::Decode({data, size}, "fuzz.png");
    if (texture) texture->GetPixel(texture->width() - 1, texture->height() - 1);
    return 0;
}
