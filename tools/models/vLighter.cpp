// The vertex-light baker's layer bakes, smoothing and blending.
#include "tools/models/vLighter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <unordered_map>

namespace models {

namespace {

// Turns a mesh and a stack of layer settings into one colour per vertex. BakeColorData picks the
// bake for the layer's type, which fills sourceIntensities; BlurIntensity smooths a copy of them
// and SetColors maps the result between the layer's two colours. AssignColors then blends the
// stored layers over a base colour in stack order, so BakeAll or BakeLayer has to run first. The
// neighbour table is built once per bake script and serves every layer's smoothing. Positions are
// matched by their exact bits, both in that table and in the cache that lets vertices at one point
// share a light value.
struct PositionKey {
    std::uint32_t x, y, z;
    bool operator==(const PositionKey&) const = default;
};
struct PositionKeyHash {
    std::size_t operator()(const PositionKey& k) const {
        // A different factor for each coordinate keeps points with swapped coordinates, such as
        // (1, 2, 3) and (3, 2, 1), from falling on the same hash.
        return (static_cast<std::size_t>(k.x) * 73856093u) ^ (static_cast<std::size_t>(k.y) * 19349663u) ^
               (static_cast<std::size_t>(k.z) * 83492791u);
    }
};
// Only bit-identical coordinates give equal keys: positions one rounding step apart, or 0.0 and
// -0.0, count as different points.
PositionKey KeyOf(Vector3 p) {
    return {std::bit_cast<std::uint32_t>(p.x), std::bit_cast<std::uint32_t>(p.y),
            std::bit_cast<std::uint32_t>(p.z)};
}

struct VertexIntensityHolder {
    Vector3 normal;
    float intensity;
};

// Intensities shared by the vertices at one position whose normals roughly agree.
class IntensityCache {
public:
    // The first stored normal within about 89 degrees of n wins, so the result depends on the
    // order of the Store calls. The pointer leads into a vector that a later Store may move: copy
    // the value before storing again.
    const float* Find(Vector3 p, Vector3 n) const {
        auto it = map_.find(KeyOf(p));
        if (it == map_.end()) return nullptr;
        for (const VertexIntensityHolder& h : it->second)
            if (Vector3::Dot(h.normal, n) >= 0.01f) return &h.intensity;
        return nullptr;
    }
    void Store(Vector3 p, Vector3 n, float intensity) { map_[KeyOf(p)].push_back({n, intensity}); }

private:
    std::unordered_map<PositionKey, std::vector<VertexIntensityHolder>, PositionKeyHash> map_;
};

// The share of the open sky's light that the ground sends back up into a face looking straight down.
constexpr float kGroundBounce = 0.45f;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The normal is taken as the difference of two transformed points, so the translation cancels out
// and only rotation and scale act on it; the scale's effect on its length is then removed.
void WorldVertex(const MeshData& mesh, const Matrix4x4& transform, std::uint32_t i, Vector3& p, Vector3& n) {
    p = transform.MultiplyPoint3x4(mesh.positions[i]);
    n = (transform.MultiplyPoint3x4(mesh.positions[i] + mesh.normals[i]) - p).normalized();
}

} // namespace

// Gathers the corners of all triangles round each vertex, then joins the lists of vertices that
// share its position and normal. If vertex 0 of triangle 0 1 2 and vertex 3 of triangle 3 4 5 are
// such copies, both get the neighbours 0 to 5, so smoothing reads across the seam.
AdjacentLookUp vLighter::BuildAdjacentVerticesTable(const MeshData& mesh) {
    const std::size_t n = mesh.vertexCount();
    std::vector<std::vector<std::uint32_t>> triangleNeighbours(n);
    std::vector<std::uint32_t> creationOrder;
    for (const SubMesh& sub : mesh.subMeshes)
        for (std::size_t k = 0; k + 2 < sub.indices.size(); k += 3) {
            const std::uint32_t tri[3] = {sub.indices[k], sub.indices[k + 1], sub.indices[k + 2]};
            for (std::uint32_t v : tri) {
                auto& list = triangleNeighbours[v];
                // An empty list means the vertex is met for the first time, so it enters
                // creationOrder exactly once. The list holds the vertex itself too, which
                // therefore counts in its own average.
                if (list.empty()) {
                    list.assign(tri, tri + 3);
                    creationOrder.push_back(v);
                } else {
                    for (std::uint32_t w : tri)
                        if (std::find(list.begin(), list.end(), w) == list.end()) list.push_back(w);
                }
            }
        }
    // Vertices without a triangle are listed here as well, but their neighbour lists are empty and
    // add nothing below.
    std::unordered_map<PositionKey, std::vector<std::uint32_t>, PositionKeyHash> byPosition;
    for (std::uint32_t i = 0; i < n; ++i)
        byPosition[KeyOf(mesh.positions[i])].push_back(i);
    // Normals more than a tenth of a degree apart mark a hard edge, and light is not smoothed
    // across it.
    const float cosLimit = std::cos(0.1f * 3.14159265f / 180.0f);
    AdjacentLookUp table;
    // The two vectors run in parallel: neighbours[k] belongs to vertices[k], so both must follow
    // creationOrder.
    table.vertices = creationOrder;
    table.neighbours.reserve(creationOrder.size());
    for (std::uint32_t v : creationOrder) {
        std::vector<std::uint32_t> result;
        for (std::uint32_t w : byPosition[KeyOf(mesh.positions[v])]) {
            if (Vector3::Dot(mesh.normals[v].normalized(), mesh.normals[w].normalized()) < cosLimit) continue;
            for (std::uint32_t m : triangleNeighbours[w])
                if (std::find(result.begin(), result.end(), m) == result.end()) result.push_back(m);
        }
        table.neighbours.push_back(std::move(result));
    }
    return table;
}

void vLighter::BakeSkylight(const MeshData& mesh, const Matrix4x4& transform, const vLighterLayerData& layer,
                            const RayScene& scene, std::vector<float>& intensities) {
    intensities.assign(mesh.vertexCount(), 0.0f);
    IntensityCache cache;
    // At least 1, so that a layer without samples divides by one and not by zero.
    const float total = static_cast<float>(std::max<std::size_t>(1, layer.samples.size()));
    for (std::uint32_t i = 0; i < mesh.vertexCount(); ++i) {
        Vector3 p, n;
        WorldVertex(mesh, transform, i, p, n);
        // Vertices at one point with roughly agreeing normals take the first one's result, which
        // saves their rays and avoids a visible step between them.
        if (const float* cached = cache.Find(p, n)) {
            intensities[i] = *cached;
            continue;
        }
        // Samples behind the face are not traced, yet they stay in the total, so a tilted face
        // gets less sky even in the open. With 20 samples, 10 of them free, and n.y = -0.5, the
        // result is 0.5 + 0.45 * 0.5 = 0.725.
        int free = 0;
        for (const Vector3& s : layer.samples)
            if (Vector3::Dot(s, n) > 0.0f && !scene.Linecast(p + s * 100.0f, p + n * 0.01f)) ++free;
        // A face turned down sees no sky, but the lit ground below throws some back: undersides are in
        // shade, never black.
        const float bounce = kGroundBounce * std::max(0.0f, -n.y);
        intensities[i] = std::min(1.0f, static_cast<float>(free) / total + bounce);
        cache.Store(p, n, intensities[i]);
    }
}

void vLighter::BakeAO(const MeshData& mesh, const Matrix4x4& transform, const vLighterLayerData& layer,
                      const RayScene& scene, std::vector<float>& intensities) {
    intensities.assign(mesh.vertexCount(), 1.0f);
    const float count = static_cast<float>(std::max<std::size_t>(1, layer.samples.size()));
    for (std::uint32_t i = 0; i < mesh.vertexCount(); ++i) {
        Vector3 p, n;
        WorldVertex(mesh, transform, i, p, n);
        // The samples are laid out round the up axis; this rotation turns that axis onto the
        // vertex normal, so a dome covers the side the face looks to.
        const Quaternion toNormal = Quaternion::FromToRotation(Vector3::up(), n);
        float occlusion = 0.0f;
        // Lifted a little off the surface so that a ray does not start on the vertex's own
        // triangles.
        const Vector3 origin = p + n * 0.01f;
        for (const Vector3& s : layer.samples) {
            const Vector3 d = (toNormal * s).normalized();
            RayHit hit;
            // Back faces count as hits here, so geometry seen from inside occludes fully.
            if (scene.Raycast(origin, d, 150.0f, hit) && hit.distance > 0.001f) {
                // A ray running along the hit normal has met a surface from behind and counts in
                // full at any distance. A front hit fades with distance: 0.5 away with an
                // aoMaxRange of 1.5 it adds 0.667, and beyond that range nothing.
                if (Vector3::Dot(d, hit.normal) >= 0.01f)
                    occlusion += 1.0f;
                else
                    occlusion += Clamp01(1.0f - hit.distance / layer.aoMaxRange);
            }
        }
        // The mean occlusion is scaled before clamping: 10 out of 40 samples with an aoIntensity
        // of 2 leave 1 - 10 * 2 / 40 = 0.5.
        intensities[i] = Clamp01(1.0f - occlusion * layer.aoIntensity / count);
    }
}

// Gives each vertex either 1 for lit or 0 for shaded; the softer steps come from the blur
// afterwards. A layer without a light is lit from straight above.
void vLighter::BakeLighting(const MeshData& mesh, const Matrix4x4& transform, const vLighterLayerData& layer,
                            const RayScene& scene, std::vector<float>& intensities) {
    intensities.assign(mesh.vertexCount(), 0.0f);
    const Vector3 l = layer.light ? layer.light->normalized() : Vector3::down();
    IntensityCache cache;
    for (std::uint32_t i = 0; i < mesh.vertexCount(); ++i) {
        Vector3 p, n;
        WorldVertex(mesh, transform, i, p, n);
        if (const float* cached = cache.Find(p, n)) {
            intensities[i] = *cached;
            continue;
        }
        float intensity = 0.0f;
        // l points away from the light, so a negative product means the face looks towards it.
        // Faces less than about 17 degrees from edge-on stay dark without a ray test.
        if (Vector3::Dot(l, n) < -0.3f) {
            // The segment runs from 500 units up the light to just off the vertex and is tested
            // both ways; a hit in either direction shades the vertex.
            const Vector3 far = p - l * 500.0f, near = p - l * 0.01f;
            intensity = scene.Linecast(far, near) || scene.Linecast(near, far) ? 0.0f : 1.0f;
        }
        intensities[i] = intensity;
        cache.Store(p, n, intensity);
    }
}

// Adds up the lights by distance and angle alone, with no rays, so nothing casts a shadow here.
// With a range of 10, a light 4 away adds 0.6 face on and 0.3 at 60 degrees. The sum is not
// clamped and can pass 1.
void vLighter::BakeLightingPointLights(const MeshData& mesh, const Matrix4x4& transform,
                                       const vLighterLayerData& layer, std::vector<float>& intensities) {
    intensities.assign(mesh.vertexCount(), 0.0f);
    for (const PointLight& light : layer.pointLights)
        for (std::uint32_t i = 0; i < mesh.vertexCount(); ++i) {
            Vector3 p, n;
            WorldVertex(mesh, transform, i, p, n);
            const Vector3 toLight = light.position - p;
            const float distance = toLight.magnitude();
            intensities[i] += Clamp01((light.range - distance) / light.range) *
                              Clamp01(Vector3::Dot(n, toLight.normalized()));
        }
}

void vLighter::BlurIntensities(const AdjacentLookUp& lookUp, float amount, std::vector<float>& intensities) {
    for (std::size_t k = 0; k < lookUp.vertices.size(); ++k) {
        const auto& list = lookUp.neighbours[k];
        if (list.empty()) continue;
        float sum = 0.0f;
        for (std::uint32_t w : list)
            sum += intensities[w];
        float& value = intensities[lookUp.vertices[k]];
        value += (sum / static_cast<float>(list.size()) - value) * amount;
    }
}

// The same in-place pass as BlurIntensities, on whole colours.
void vLighter::BlurVertexColors(const AdjacentLookUp& lookUp, float amount, std::vector<Color>& colors) {
    for (std::size_t k = 0; k < lookUp.vertices.size(); ++k) {
        const auto& list = lookUp.neighbours[k];
        if (list.empty()) continue;
        Color sum = Color::clear();
        for (std::uint32_t w : list)
            sum = sum + colors[w];
        Color& value = colors[lookUp.vertices[k]];
        value = value + (sum * (1.0f / static_cast<float>(list.size())) - value) * amount;
    }
}

// c is the colour built up so far and t the layer on top. Screen and Overlay treat alpha like the
// other channels.
Color vLighter::Blend(Color c, Color t, BlendModes mode) {
    auto each = [&](auto f) { return Color{f(c.r, t.r), f(c.g, t.g), f(c.b, t.b), f(c.a, t.a)}; };
    switch (mode) {
    case BlendModes::Replace:
        return t;
    case BlendModes::Multiply:
        return c * t;
    case BlendModes::Screen:
        return each([](float a, float b) { return 1.0f - (1.0f - a) * (1.0f - b); });
    case BlendModes::Overlay: {
        // The brightness of the colour below chooses one formula for all channels, so a colour is
        // never part darkened and part lightened by different branches. A layer value of 0.5
        // changes nothing in either: 0.25 stays 0.25 and 0.75 stays 0.75.
        const float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        if (grey < 0.5f) return each([](float a, float b) { return 2.0f * a * b; });
        return each([](float a, float b) { return 1.0f - 2.0f * (1.0f - a) * (1.0f - b); });
    }
    case BlendModes::Add:
        return c + t;
    case BlendModes::Substract:
        return c - t;
    }
    return c;
}

void vLighterColorData::BlurIntensity(const AdjacentLookUp& lookUp, const vLighterLayerData& layer) {
    // Restarts from the untouched bake, so calling this again with other blur settings does not
    // pile one blur on another.
    intensities = sourceIntensities;
    for (int i = 0; i < layer.blurIterations; ++i)
        vLighter::BlurIntensities(lookUp, layer.blurAmount, intensities);
    SetColors(layer);
}

void vLighterColorData::SetColors(const vLighterLayerData& layer) {
    colors.resize(intensities.size());
    // An intensity of 1 gives color1 and 0 gives color2.
    for (std::size_t i = 0; i < intensities.size(); ++i)
        colors[i] = Color::Lerp(layer.color2, layer.color1, intensities[i]);
}

// Only a reference to the mesh is kept: it must outlive this object, and its vertices and
// triangles must not change, since the neighbour table is built just once.
vLighterBakeScript::vLighterBakeScript(const MeshData& mesh, Matrix4x4 transform)
    : mesh_(mesh), transform_(transform), adjacentLookUp_(vLighter::BuildAdjacentVerticesTable(mesh)) {}

vLighterColorData vLighterBakeScript::BakeColorData(const vLighterLayerData& layer,
                                                    const RayScene& scene) const {
    vLighterColorData data;
    data.enabled = layer.enabled;
    data.id = layer.id;
    data.layerName = layer.typeName;
    data.type = layer.type;
    data.blendMode = layer.blendMode;
    data.vertexCount = static_cast<int>(mesh_.vertexCount());
    switch (layer.type) {
    case LayerTypes::AmbientOcclusion:
        vLighter::BakeAO(mesh_, transform_, layer, scene, data.sourceIntensities);
        break;
    case LayerTypes::SkyLight:
        vLighter::BakeSkylight(mesh_, transform_, layer, scene, data.sourceIntensities);
        break;
    case LayerTypes::Lighting:
        vLighter::BakeLighting(mesh_, transform_, layer, scene, data.sourceIntensities);
        break;
    case LayerTypes::PointLights:
        vLighter::BakeLightingPointLights(mesh_, transform_, layer, data.sourceIntensities);
        break;
    }
    // Has to follow the bake, as it derives both intensities and colors from sourceIntensities.
    data.BlurIntensity(adjacentLookUp_, layer);
    return data;
}

void vLighterBakeScript::BakeAll(const vLighterData& data, const RayScene& scene) {
    colorData_.clear();
    // Disabled layers are baked too, which keeps the positions in step with data.layers;
    // AssignColors leaves them out.
    for (const vLighterLayerData& layer : data.layers)
        colorData_.push_back(BakeColorData(layer, scene));
}

void vLighterBakeScript::BakeLayer(const vLighterData& data, std::size_t index, const RayScene& scene) {
    if (index >= data.layers.size()) return;
    vLighterColorData baked = BakeColorData(data.layers[index], scene);
    // A layer not yet stored is appended, so layers have to be baked first in ascending order for
    // index to name the same layer in both lists.
    if (index >= colorData_.size())
        colorData_.push_back(std::move(baked));
    else
        colorData_[index] = std::move(baked);
}

std::vector<Color> vLighterBakeScript::AssignColors(Color baseColor) const {
    std::vector<Color> result(mesh_.vertexCount(), baseColor);
    for (const vLighterColorData& layer : colorData_) {
        // A layer whose colour count differs from the mesh's vertex count is passed over, which
        // also keeps the loop below within bounds.
        if (!layer.enabled || layer.colors.size() != result.size()) continue;
        for (std::size_t i = 0; i < result.size(); ++i)
            result[i] = vLighter::Blend(result[i], layer.colors[i], layer.blendMode);
    }
    return result;
}

} // namespace models
