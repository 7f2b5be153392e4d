// Light colour streams of baked meshes.
#include "game/rendering/vLighterColorStream.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace game {

engine::Component* vLighterColorStream::AddFromSettings(engine::GameObject& anObject,
                                                        const engine::ExtrasValue&) {
    return anObject.AddComponent<vLighterColorStream>();
}

void vLighterColorStream::Awake() {
    // A scene brings the stream on the renderer already; its colours are the stream's.
    if (auto* renderer = GetComponent<engine::MeshRenderer>();
        renderer && renderer->additionalVertexStreams) {
        pStreamMesh = renderer->additionalVertexStreams;
        _colors = pStreamMesh->colors();
    }
    Apply(true);
}

void vLighterColorStream::setColors(std::vector<engine::Color> aColors) {
    _colors = std::move(aColors);
    Apply(false);
}

std::shared_ptr<engine::Mesh> vLighterColorStream::Apply(bool) {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!renderer || !filter || !filter->sharedMesh) return nullptr;
    const engine::Mesh& shared = *filter->sharedMesh;
    if (!pStreamMesh || pStreamMesh->vertexCount() != shared.vertexCount()) {
        pStreamMesh = std::make_shared<engine::Mesh>();
        pStreamMesh->name = shared.name + "Stream";
        pStreamMesh->setVertices(shared.vertices());
    }
    if (_colors.size() == static_cast<std::size_t>(shared.vertexCount())) {
        if (pStreamMesh->colors() != _colors) pStreamMesh->setColors(_colors);
    } else {
        pStreamMesh->setColors({});
    }
    renderer->additionalVertexStreams = pStreamMesh;
    return pStreamMesh;
}

} // namespace game
