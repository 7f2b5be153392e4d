// Scene-wide lighting settings: ambient light, fog and the skybox.
//
// One set for the run (the loaded track sets its own). Fog: Exponential fades by e^(-density × d),
// ExponentialSquared by e^(-(density × d)²), Linear between the start and end distances; d is the
// distance from the camera in world units.
#pragma once

#include "engine/math/Color.h"

#include <memory>

namespace engine {

class Material;

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    static Color ambientLight;
    static bool fog;
    static FogMode fogMode;
    static Color fogColor;
    static float fogDensity;
    static float fogStartDistance;
    static float fogEndDistance;
    // Drawn by cameras that clear to the skybox; without one they clear to their background colour.
    static std::shared_ptr<Material> skybox;

    // Back to the defaults (grey ambient, no fog, no skybox).
    static void Reset();
};

} // namespace engine
