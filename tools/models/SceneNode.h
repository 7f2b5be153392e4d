// A node of a generated template or track scene, in the engine's space, and the clips that animate nodes.
#pragma once

#include "tools/models/MeshData.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace models {

using Json = nlohmann::json;

struct SceneNode {
    std::string name;
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    Vector3 scale = Vector3::one();
    std::shared_ptr<MeshData> mesh;
    // Engine data carried in the node's extras (layer, tag, active, static, collider, components).
    Json extras = Json::object();
    std::vector<SceneNode> children;

    SceneNode() = default;
    explicit SceneNode(std::string aName, Vector3 aPosition = {},
                       Quaternion aRotation = Quaternion::identity())
        : name(std::move(aName)), position(aPosition), rotation(aRotation) {}

    SceneNode& Add(SceneNode child) {
        children.push_back(std::move(child));
        return children.back();
    }
    // The first node of this subtree with the name, depth first; nullptr when there is none.
    SceneNode* Find(const std::string& aName);
    void AddComponent(Json component) { extras["components"].push_back(std::move(component)); }
};

// One key-framed channel of a clip: the named node's translation, rotation or scale over time.
struct AnimationChannel {
    enum class Path { Translation, Rotation, Scale };
    std::string node;
    Path path = Path::Rotation;
    std::vector<float> times;
    std::vector<Vector3> vectors;
    std::vector<Quaternion> rotations;
};

struct AnimationClip {
    std::string name;
    std::vector<AnimationChannel> channels;
    float duration() const;
};

} // namespace models
