// The vertex-light bake settings: one layer's settings (vLighterLayerData) and the layer stack of a scene
// (vLighterData), with the sky sample sets the sky and occlusion layers shoot their rays along.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <optional>
#include <string>
#include <vector>

namespace models {

using engine::Color;
using engine::Vector3;

enum class LayerTypes { AmbientOcclusion = 0, SkyLight = 1, Lighting = 2, PointLights = 3 };
enum class BlendModes { Replace = 0, Multiply = 1, Screen = 2, Overlay = 3, Add = 4, Substract = 5 };
enum class SkyTypes { Dome = 0, Sphere = 1 };

struct PointLight {
    Vector3 position;
    float range = 10.0f;
};

struct vLighterLayerData {
    std::string id;
    std::string typeName = "Default Type Name";
    std::string layerName = "Default Layer Name";
    bool enabled = true;
    LayerTypes type = LayerTypes::AmbientOcclusion;
    BlendModes blendMode = BlendModes::Multiply;
    int blurIterations = 0;
    float blurAmount = 1.0f;
    Color color1 = Color::white();
    Color color2 = Color::black();
    SkyTypes skyType = SkyTypes::Dome;
    int sampleLevel = 2;
    int amountOfSamples = 0;
    float aoMaxRange = 1.5f;
    float aoIntensity = 2.0f;
    std::vector<Vector3> samples;
    bool useMainLight = true;
    // The forward vector of the layer's directional light; none shines straight down.
    std::optional<Vector3> light;
    bool bakeShadows = true;
    float shadowIntensity = 1.0f;
    // The scene's point lights, for a PointLights layer.
    std::vector<PointLight> pointLights;

    // The defaults of a layer type; occlusion and sky light then take their samples.
    void SetAs(LayerTypes aType);
    void StoreSamples();
};

struct vLighterData {
    bool isLockedToScene = false;
    std::string sceneName;
    bool includeInactiveMeshRenderers = false;
    bool removeColorStreams = true;
    Color baseColor = Color::white();
    std::vector<vLighterLayerData> layers;
};

// The sample set "Sky" + type name + level: the unit vertex directions of a subdivided icosahedron (level 1
// the plain one), the upper half of it for a dome.
std::vector<Vector3> SkySampleSet(SkyTypes type, int level);
std::string SkySampleSetName(SkyTypes type, int level);

} // namespace models
