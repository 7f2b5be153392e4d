// Fuzzes the font loader: any bytes are refused or give a font whose faces bake and measure text.
#include "engine/platform/Log.h"
#include "engine/ui/UIFont.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetSink({});
    auto font = engine::UIFont::FromBytes(std::vector<unsigned char>(data, data + size), "fuzzed.ttf");
    if (!font) return 0;
    const engine::UIFont::Face& face = font->GetFace(12);
    (void)face.Measure(U"Wildkart 0:59.99 \u20ac");
    return 0;
}
