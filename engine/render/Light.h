// A light: the directional sun that lit shaders use (colour × intensity), with its shadow settings.
//
// The renderer lights with the brightest enabled directional light; point and spot lights are kept for
// game code and bakes but do not light surfaces at run time.
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    // Point and spot reach, world units.
    float range = 10.0f;
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::Soft;
    // 0 (no darkening) to 1 (full).
    float shadowStrength = 0.6f;
    // Depth offset against shadow acne, in world units along the light.
    float shadowBias = 0.05f;

    void Awake() override { SkipFrameHooks(); }
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
