// A loaded model or scene file: its node tree, meshes, materials, textures, animation clips, cameras and
// lights, in the engine's space. Instantiate builds a fresh GameObject hierarchy from it as often as
// needed; the meshes, materials and textures are shared by every copy.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/ExtrasValue.h"
#include "engine/render/Light.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Material;
class Mesh;
class Texture2D;
class Transform;

class ModelAsset {
public:
    struct CameraSettings {
        float fieldOfView = 60.0f; // vertical, degrees
        float nearClipPlane = 0.3f;
        float farClipPlane = 1000.0f;
        bool orthographic = false;
        float orthographicSize = 5.0f;
    };
    struct LightSettings {
        LightType type = LightType::Directional;
        Color color = Color::white();
        float intensity = 1.0f;
        float range = 10.0f;
        float spotAngle = 30.0f;
    };
    struct Node {
        std::string name;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::one();
        int mesh = -1;   // index into meshes
        int camera = -1; // index into cameras
        int light = -1;  // index into lights
        ExtrasValue extras;
        std::vector<int> children;
    };

    std::string name;
    std::vector<Node> nodes;
    std::vector<int> roots;
    // One mesh per model mesh, one sub-mesh per primitive, with that primitive's material.
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<std::vector<std::shared_ptr<Material>>> meshMaterials;
    // Per mesh: its second colour set (baked light) as a stream for the renderer (colours alone, one a
    // vertex of the mesh), or null.
    std::vector<std::shared_ptr<Mesh>> lightStreams;
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<std::shared_ptr<Texture2D>> textures;
    std::vector<std::shared_ptr<const AnimationClip>> animations;
    std::vector<CameraSettings> cameras;
    std::vector<LightSettings> lights;

    // A new object named after the model holding the root nodes, under `parent` (or at the scene's root).
    // Cameras are added disabled (a scene's cameras are viewpoints that game code enables). Each node's
    // extras are then handed to the loader's extras handlers, parents before children.
    GameObject* Instantiate(Transform* parent = nullptr) const;
};

} // namespace engine
