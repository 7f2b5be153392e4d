// Layer defaults and sky sample sets of the vertex-light bake.
#include "tools/models/vLighterData.h"

#include "tools/models/Shapes.h"

#include <algorithm>

namespace models {

// Supplies the ray directions of a sky and fills a layer with the defaults of its type. SetAs
// resets the common settings, then those of the type, and for occlusion and sky light calls
// StoreSamples, which stores the set from SkySampleSet in the layer.
std::vector<Vector3> SkySampleSet(SkyTypes type, int level) {
    std::vector<Vector3> directions = IcosphereDirections(std::max(1, level) - 1);
    // The small margin below zero keeps directions on the horizon that rounding has pushed just
    // under it.
    if (type == SkyTypes::Dome)
        directions.erase(std::remove_if(directions.begin(), directions.end(),
                                        [](const Vector3& d) { return d.y < -1e-4f; }),
                         directions.end());
    return directions;
}

std::string SkySampleSetName(SkyTypes type, int level) {
    return std::string("Sky") + (type == SkyTypes::Dome ? "Dome" : "Sphere") + std::to_string(level);
}

// Leaves id, blendMode, light and pointLights as they were.
void vLighterLayerData::SetAs(LayerTypes aType) {
    type = aType;
    enabled = true;
    layerName = "Default Layer Name";
    color1 = Color::white();
    color2 = Color::black();
    blurIterations = 1;
    blurAmount = 1.0f;
    switch (aType) {
    case LayerTypes::AmbientOcclusion:
        typeName = "Ambient Occlusion";
        skyType = SkyTypes::Dome;
        sampleLevel = 2;
        aoMaxRange = 1.5f;
        aoIntensity = 2.0f;
        StoreSamples();
        break;
    case LayerTypes::SkyLight:
        typeName = "Skylight";
        skyType = SkyTypes::Dome;
        sampleLevel = 2;
        StoreSamples();
        break;
    case LayerTypes::Lighting:
        typeName = "Lighting";
        bakeShadows = true;
        shadowIntensity = 1.0f;
        break;
    case LayerTypes::PointLights:
        typeName = "PointLights (Test)";
        break;
    }
}

void vLighterLayerData::StoreSamples() {
    // Written back, so the stored level is the one used: 0 becomes 1.
    sampleLevel = std::max(1, sampleLevel);
    samples = SkySampleSet(skyType, sampleLevel);
    // Unit length matters to the bakes, which scale samples to set ray lengths.
    for (Vector3& s : samples)
        s = s.normalized();
    amountOfSamples = static_cast<int>(samples.size());
}

} // namespace models
