// Layer names: the engine's built-in ones, then whatever the game names at start-up.
#include "engine/scene/Layers.h"

#include <array>

namespace engine::LayerMask {

namespace {
// The static table is built on the first call, so it is ready even when other start-up code asks
// early. Slots past "UI" start as empty strings.
std::array<std::string, 32>& names() {
    static std::array<std::string, 32> table = {"Default", "TransparentFX", "Ignore Raycast",
                                                "",        "Water",         "UI"};
    return table;
}
} // namespace

int NameToLayer(std::string_view name) {
    // Unnamed layers are stored as empty strings, so without this check an empty name would match
    // layer 3.
    if (name.empty()) return -1;
    for (int layer = 0; layer < 32; ++layer)
        if (names()[static_cast<std::size_t>(layer)] == name) return layer;
    return -1;
}

std::string LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return names()[static_cast<std::size_t>(layer)];
}

std::uint32_t GetMask(std::initializer_list<std::string_view> layerNames) {
    std::uint32_t mask = 0;
    // Unknown names add no bit. With the built-in table, {"Water", "UI"} gives bits 4 and 5, so
    // 0x30.
    for (std::string_view name : layerNames)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return mask;
}

void SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) names()[static_cast<std::size_t>(layer)] = std::move(name);
}

} // namespace engine::LayerMask
