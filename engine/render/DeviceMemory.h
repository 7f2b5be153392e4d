// What the graphics device holds for the game, by kind, in bytes. A software driver (Mesa's llvmpipe)
// keeps all of it in the game's own memory, so these are part of the process's size.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>

namespace engine {

enum class DeviceMemoryKind {
    Images,        // textures made from images and font faces, with their smaller copies
    RenderTargets, // colour and depth of render textures: the scaled race view, screen passes, reflections
    ShadowMap,
    VertexBuffers,
    IndexBuffers,
    ColourStreams, // the baked light colours drawn beside a mesh's own
    Count
};

struct DeviceMemory {
    std::array<std::int64_t, static_cast<std::size_t>(DeviceMemoryKind::Count)> bytes{};

    std::int64_t& operator[](DeviceMemoryKind kind) { return bytes[static_cast<std::size_t>(kind)]; }
    std::int64_t operator[](DeviceMemoryKind kind) const { return bytes[static_cast<std::size_t>(kind)]; }
    std::int64_t total() const { return std::accumulate(bytes.begin(), bytes.end(), std::int64_t{0}); }
};

// The device's counts now and at the moment their total was highest.
struct DeviceMemoryLedger {
    DeviceMemory now;
    DeviceMemory atPeak;

    void Add(DeviceMemoryKind kind, std::int64_t bytes) {
        now[kind] += bytes;
        if (now.total() > atPeak.total()) atPeak = now;
    }
};

} // namespace engine
