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
    // A scene brings the stream on the renderer already; its colours are the stream's, read from it
    // rather than copied (a track's road holds a colour for each of its many vertices).
    auto* renderer = GetComponent<engine::MeshRenderer>();
    auto* filter = GetComponent<engine::MeshFilter>();
    if (renderer && renderer->additionalVertexStreams) {
        pStreamMesh = renderer->additionalVertexStreams;
        if (filter && filter->sharedMesh &&
            pStreamMesh->colors().size() == static_cast<std::size_t>(filter->sharedMesh->vertexCount()))
            return;
        _colors = pStreamMesh->colors();
    }
    Apply(true);
}

const std::vector<engine::Color>& vLighterColorStream::colors() const {
    return _colors.empty() && pStreamMesh ? pStreamMesh->colors() : _colors;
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
    // A stream is colours alone: the renderer's mesh has the positions.
    if (!pStreamMesh) {
        pStreamMesh = std::make_shared<engine::Mesh>();
        pStreamMesh->name = shared.name + "Stream";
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
