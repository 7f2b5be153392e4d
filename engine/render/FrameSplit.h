// Where a drawn frame's time goes, summed over the frames measured: the game's updates and the rest of the
// frame, the cameras' culling, shadow maps, scenes and image effects, the blits of off-screen pictures,
// the reflections' cube faces, the interface overlay and the present, with the draws and triangles sent.
#pragma once

#include <array>
#include <cstddef>

namespace engine {

enum class FramePart { Update, Culling, Shadow, Scene, Post, Blit, Reflections, Overlay, Present };
inline constexpr std::size_t kFrameParts = 9;

struct FrameSplit {
    long frames = 0;
    std::array<double, kFrameParts> seconds{};        // by FramePart, wall clock
    std::array<double, kFrameParts> processSeconds{}; // by FramePart, processor time of every thread
    double frameSeconds = 0.0;                        // present to present
    long drawCalls = 0;
    long triangles = 0;

    double PerFrameMilliseconds(double total) const { return frames ? total * 1000.0 / frames : 0.0; }
    double PerFrameMilliseconds(FramePart part) const {
        return PerFrameMilliseconds(seconds[static_cast<std::size_t>(part)]);
    }
    double ProcessMilliseconds(FramePart part) const {
        return PerFrameMilliseconds(processSeconds[static_cast<std::size_t>(part)]);
    }
    // The words --benchmark prints for a part.
    static const char* Name(FramePart part);
};

} // namespace engine
