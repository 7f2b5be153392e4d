// Debug lines: kept, expired and rebuilt into two strip meshes every frame.
#include "game/core/DebugLines.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace game {

using engine::Vector3;

// Keeps every requested line in one list on a single component; each LateUpdate drops the finished
// ones, rebuilds two meshes from the rest and marks those lines as shown. The first request
// creates the object, and the dereference at the end relies on AddComponent having run Awake,
// because only Awake sets sInstance. The object outlives scene changes, so its pending lines do
// too.
DebugLines& DebugLines::Instance() {
    if (!sInstance) {
        engine::GameObject* object = engine::GameObject::Create("_DebugLines");
        engine::Object::DontDestroyOnLoad(object);
        object->AddComponent<DebugLines>();
    }
    return *sInstance;
}

void DebugLines::Add(Vector3 aStart, Vector3 anEnd, engine::Color aColor, float aDuration, bool aDepthTest) {
    // A line added at game time 10 with duration 2 expires at 12. While the time scale is 0 that
    // moment does not come nearer, so lines stay up during a pause.
    Instance().pLines.push_back({aStart, anEnd, aColor, engine::Time::time() + aDuration, aDepthTest});
}

void DebugLines::Awake() {
    sInstance = this;
    const char* shaders[] = {"Unlit/VertexColor", "Unlit/VertexColorOverlay"};
    // Index 0 is the depth-tested layer and 1 the one on top; the shader array, the object names
    // and the Build calls in LateUpdate must keep this order.
    for (std::size_t i = 0; i < pLayers.size(); ++i) {
        engine::GameObject* strip =
            engine::GameObject::Create(i == 0 ? "DebugLinesInScene" : "DebugLinesOnTop");
        strip->transform()->SetParent(transform());
        // The layer and the mesh filter share this mesh, so Build can refill it without touching
        // the filter again.
        pLayers[i].mesh = std::make_shared<engine::Mesh>();
        strip->AddComponent<engine::MeshFilter>()->setMesh(pLayers[i].mesh);
        auto* renderer = strip->AddComponent<engine::MeshRenderer>();
        renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
        renderer->setSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find(shaders[i])));
    }
}

void DebugLines::OnDestroy() {
    // Only the registered instance clears the pointer; afterwards the next Instance call makes a
    // new overlay.
    if (sInstance == this) sInstance = nullptr;
}

void DebugLines::LateUpdate() {
    // Every line shows at least once: one without a duration for the frame it was drawn in only.
    const float now = engine::Time::time();
    // Must run before the marking below: a line of duration 0 added at time 10 already expires at
    // 10, and only its unset shown flag carries it through its first build.
    std::erase_if(pLines, [now](const Line& aLine) { return aLine.shown && aLine.expires <= now; });
    const engine::Camera* camera = engine::Camera::main();
    const Vector3 eye = camera ? camera->transform()->position() : Vector3::zero();
    Build(pLayers[0], true, eye);
    Build(pLayers[1], false, eye);
    for (Line& line : pLines)
        line.shown = true;
}

void DebugLines::Build(Layer& aLayer, bool aDepthTest, Vector3 anEye) {
    // The vectors outlive the frame, so whatever the last build left in them has to go first.
    aLayer.vertices.clear();
    aLayer.normals.clear();
    aLayer.uvs.clear();
    aLayer.colors.clear();
    aLayer.triangles.clear();
    for (const Line& line : pLines) {
        if (line.depthTest != aDepthTest) continue;
        const Vector3 along = line.end - line.start;
        // Perpendicular to both the line and the view towards its middle, which turns the flat
        // strip to the eye. For a line from (0,0,0) to (0,0,2) seen from (0,3,1) this is (6,0,0),
        // scaled below to (0.025,0,0), half the width.
        Vector3 side = Vector3::Cross(along, (line.start + line.end) * 0.5f - anEye);
        // The product vanishes when the eye lies on the line's own axis, and normalizing it would
        // give no usable direction.
        if (side.sqrMagnitude() < 1e-12f) side = Vector3::Cross(along, Vector3::up());
        side = side.normalized() * (kWidth * 0.5f);
        // Indices count from this line's first corner: the second strip in a layer starts at 4.
        const int first = static_cast<int>(aLayer.vertices.size());
        aLayer.vertices.insert(aLayer.vertices.end(),
                               {line.start - side, line.start + side, line.end + side, line.end - side});
        aLayer.normals.insert(aLayer.normals.end(), 4, Vector3::up());
        aLayer.uvs.insert(aLayer.uvs.end(), 4, engine::Vector2{0.0f, 0.0f});
        aLayer.colors.insert(aLayer.colors.end(), 4, line.color);
        // Both windings: a strip is seen from either side.
        aLayer.triangles.insert(aLayer.triangles.end(),
                                {first, first + 1, first + 2, first, first + 2, first + 3, first, first + 2,
                                 first + 1, first, first + 3, first + 2});
    }
    // Runs with no lines as well, which empties the mesh once the last one has gone.
    aLayer.mesh->SwapData(aLayer.vertices, aLayer.normals, aLayer.uvs, aLayer.colors, aLayer.triangles);
}

} // namespace game
