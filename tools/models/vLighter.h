// The vertex-light baker: per-vertex intensities of each layer by ray tests against the scene, smoothing over
// a vertex's neighbours, two-colour gradients and the blend of the layer stack into one colour per vertex.
#pragma once

#include "tools/models/MeshData.h"
#include "tools/models/RayScene.h"
#include "tools/models/vLighterData.h"

#include <string>
#include <vector>

namespace models {

// For each vertex that belongs to a triangle, in the order first met: its neighbourhood, spanning copies of
// it split by texture seams but not by hard edges.
struct AdjacentLookUp {
    std::vector<std::uint32_t> vertices;
    std::vector<std::vector<std::uint32_t>> neighbours;
};

// One baked layer on one mesh.
struct vLighterColorData {
    std::string layerName;
    bool enabled = true;
    std::string id;
    std::vector<Color> colors;
    LayerTypes type = LayerTypes::AmbientOcclusion;
    BlendModes blendMode = BlendModes::Multiply;
    int vertexCount = 0;
    std::vector<float> sourceIntensities;
    std::vector<float> intensities;

    void BlurIntensity(const AdjacentLookUp& lookUp, const vLighterLayerData& layer);
    void SetColors(const vLighterLayerData& layer);
};

namespace vLighter {

AdjacentLookUp BuildAdjacentVerticesTable(const MeshData& mesh);

// Each fills one intensity per vertex. `scene` holds every triangle of the bake layer.
void BakeSkylight(const MeshData& mesh, const Matrix4x4& transform, const vLighterLayerData& layer,
                  const RayScene& scene, std::vector<float>& intensities);
void BakeAO(const MeshData& mesh, const Matrix4x4& transform, const vLighterLayerData& layer,
            const RayScene& scene, std::vector<float>& intensities);
void BakeLighting(const MeshData& mesh, const Matrix4x4& transform, const vLighterLayerData& layer,
                  const RayScene& scene, std::vector<float>& intensities);
void BakeLightingPointLights(const MeshData& mesh, const Matrix4x4& transform, const vLighterLayerData& layer,
                             std::vector<float>& intensities);

void BlurIntensities(const AdjacentLookUp& lookUp, float amount, std::vector<float>& intensities);
void BlurVertexColors(const AdjacentLookUp& lookUp, float amount, std::vector<Color>& colors);

Color Blend(Color current, Color layer, BlendModes mode);

} // namespace vLighter

// The bake of one mesh object: its layers and their blend.
class vLighterBakeScript {
public:
    vLighterBakeScript(const MeshData& mesh, Matrix4x4 transform);

    void BakeAll(const vLighterData& data, const RayScene& scene);
    void BakeLayer(const vLighterData& data, std::size_t index, const RayScene& scene);
    // The blended colours of the enabled layers over the base colour.
    std::vector<Color> AssignColors(Color baseColor) const;
    const std::vector<vLighterColorData>& colorData() const { return colorData_; }

private:
    vLighterColorData BakeColorData(const vLighterLayerData& layer, const RayScene& scene) const;

    const MeshData& mesh_;
    Matrix4x4 transform_;
    AdjacentLookUp adjacentLookUp_;
    std::vector<vLighterColorData> colorData_;
};

} // namespace models
