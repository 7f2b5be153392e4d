// A loaded scene: it owns its GameObjects and ends them when it is unloaded.
#pragma once

#include "engine/scene/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // -1 for scenes outside the build list (the kept-objects scene).
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }

    // Creates an object in this scene; the scene owns it.
    GameObject* CreateGameObject(std::string name);
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::size_t rootCount() const { return GetRootGameObjects().size(); }

private:
    friend class SceneManager;
    friend class Runtime;
    friend class Transform;

    // Moves an object (not its children) from its scene into this one.
    void Adopt(GameObject* object);
    std::unique_ptr<GameObject> Release(GameObject* object);

    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

} // namespace engine
