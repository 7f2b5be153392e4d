// Building GameObject hierarchies from a loaded model.
#include "engine/render/ModelAsset.h"

#include "engine/render/Camera.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Turns a model's node tree into live objects, leaving the model itself unchanged. Instantiate
// creates a root, and Build recurses from each root node, adding a mesh, camera or light where the
// node has an index for one. Each object is noted in made beside its node, and only when the whole
// tree stands are the extras applied from that list, followed by the animations.
struct Builder {
    const ModelAsset& model;
    // The node pointers point into the model's own list, which must not change while the builder
    // is in use.
    std::vector<std::pair<GameObject*, const ModelAsset::Node*>> made;

    // The index must be valid and the children must form a tree, since a cycle would never end the
    // recursion.
    void Build(int index, Transform* under) {
        const ModelAsset::Node& node = model.nodes[static_cast<std::size_t>(index)];
        GameObject* object = GameObject::Create(node.name);
        object->transform()->SetParent(under, false);
        object->transform()->setLocalPosition(node.position);
        object->transform()->setLocalRotation(node.rotation);
        object->transform()->setLocalScale(node.scale);
        if (node.mesh >= 0) {
            const auto slot = static_cast<std::size_t>(node.mesh);
            // Only sharedMesh is assigned, so the filter does not count the mesh as its own, and
            // its mesh() makes a copy before handing it out for edits.
            object->AddComponent<MeshFilter>()->sharedMesh = model.meshes[slot];
            auto* renderer = object->AddComponent<MeshRenderer>();
            renderer->setSharedMaterials(model.meshMaterials[slot]);
            // The stream list may be shorter than the mesh list; meshes past its end get no
            // stream.
            if (slot < model.lightStreams.size())
                renderer->additionalVertexStreams = model.lightStreams[slot];
        }
        if (node.camera >= 0) {
            const ModelAsset::CameraSettings& settings = model.cameras[static_cast<std::size_t>(node.camera)];
            auto* camera = object->AddComponent<Camera>();
            camera->fieldOfView = settings.fieldOfView;
            camera->nearClipPlane = settings.nearClipPlane;
            camera->farClipPlane = settings.farClipPlane;
            camera->orthographic = settings.orthographic;
            camera->orthographicSize = settings.orthographicSize;
            camera->setEnabled(false);
        }
        if (node.light >= 0) {
            const ModelAsset::LightSettings& settings = model.lights[static_cast<std::size_t>(node.light)];
            auto* light = object->AddComponent<Light>();
            light->type = settings.type;
            light->color = settings.color;
            light->intensity = settings.intensity;
            light->range = settings.range;
            light->spotAngle = settings.spotAngle;
        }
        // Noting the object before visiting its children is what puts parents ahead of children
        // when the extras are applied.
        made.emplace_back(object, &node);
        for (int child : node.children)
            Build(child, object->transform());
    }
};

} // namespace

GameObject* ModelAsset::Instantiate(Transform* parent) const {
    GameObject* root = GameObject::Create(name);
    if (parent) root->transform()->SetParent(parent, false);
    Builder builder{*this, {}};
    for (int index : roots)
        builder.Build(index, root->transform());
    // Nodes whose extras are not an object are passed over.
    for (const auto& [object, node] : builder.made)
        if (node->extras.isObject()) GltfLoader::ApplyExtras(*object, node->extras);
    if (!animations.empty()) GltfLoader::ApplyAnimations(*root, animations);
    return root;
}

} // namespace engine
