// The 32 layers by name, and masks of layers for rays, cameras and the collision matrix.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

namespace LayerMask {
// -1 when no layer has the name.
int NameToLayer(std::string_view name);
// Empty for unnamed layers.
std::string LayerToName(int layer);
std::uint32_t GetMask(std::initializer_list<std::string_view> names);
// Names a layer (0 to 31); the game names its own layers at start-up.
void SetLayerName(int layer, std::string name);
inline constexpr std::uint32_t Everything = 0xFFFFFFFFu;
inline constexpr std::uint32_t DefaultRaycastLayers = ~(1u << 2); // all but "Ignore Raycast"
inline constexpr bool Contains(std::uint32_t mask, int layer) {
    return (mask >> layer) & 1u;
}
} // namespace LayerMask

} // namespace engine
