// A loaded scene: it owns its GameObjects and ends them when it is unloaded.
#pragma once

#include "engine/scene/GameObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // -1 for scenes outside the build list (the kept-objects scene).
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    // A number no other scene of this process has had: what is kept for one scene is never taken for
    // another's, even one made where it was.
    std::uint64_t serial() const { return serial_; }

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
    std::uint64_t serial_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

} // namespace engine
