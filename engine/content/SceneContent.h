// Makes loaded glTF templates and scenes live. Install() hooks into the glTF loader:
//
//   "collider"    {"type": "mesh" | "box" | "sphere" | "capsule", "isTrigger", "center", "size", "radius",
//                 "height", "direction"}: the physics collider; a mesh collider takes the node's own mesh
//                 with its sub-meshes and texture coordinates (shared by every instance of the model).
//   "components"  [{"type": ..., settings}]: components by type name (ComponentFactories); the engine's
//                 own are Spline, ParticleSystem, Light, Camera, Animation and Rigidbody.
//   animations    each Animation component gets the clips its settings name, re-based onto its object.
//
// "layer", "tag" and "active" are the loader's own keys. "static" marks level geometry that never moves;
// it needs nothing at run time (the engine batches nothing, so static objects keep their own renderers).
// Main thread only.
#pragma once

#include "engine/physics/CollisionMesh.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ModelAsset.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneContent {
public:
    // Material files by the path the content names them with ("Effects/Smoke_Material"); null when absent.
    using MaterialLookup = std::function<std::shared_ptr<Material>(const std::string& path)>;

    SceneContent() = delete;

    // Registers the handlers and the engine's component types; calling it again only replaces the lookup.
    static void Install(MaterialLookup materials);
    static std::shared_ptr<Material> FindMaterial(const std::string& path);

    // A template with one root node: that node's object, at the scene's root in the node's own pose.
    // A template with several roots: the model's own root object holding them.
    static GameObject* InstantiateTemplate(const ModelAsset& model);
    // A scene file: every root node as an object at the scene's root, in file order.
    static std::vector<GameObject*> InstantiateRoots(const ModelAsset& model);

    // The physics view of a render mesh (vertices, texture coordinates, sub-meshes), made once per mesh.
    static std::shared_ptr<const CollisionMesh> CollisionMeshOf(const std::shared_ptr<Mesh>& mesh);
};

} // namespace engine
