// Scene ownership of objects.
#include "engine/scene/Scene.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {
    static std::uint64_t scenes = 0;
    serial_ = ++scenes;
}

Scene::~Scene() {
    // Children before parents, so no destructor sees a freed parent.
    while (!objects_.empty())
        objects_.pop_back();
}

GameObject* Scene::CreateGameObject(std::string name) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    raw->scene_ = this;
    raw->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(object));
    return raw;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_)
        if (!object->transform()->parent()) roots.push_back(object.get());
    return roots;
}

void Scene::Adopt(GameObject* object) {
    if (object->scene_ == this) return;
    std::unique_ptr<GameObject> owned = object->scene_->Release(object);
    object->scene_ = this;
    object->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(owned));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    std::size_t slot = object->sceneSlot_;
    std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
    // Keep creation order: objects are listed as they were made (roots are reported in that order).
    objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(slot));
    for (std::size_t i = slot; i < objects_.size(); ++i)
        objects_[i]->sceneSlot_ = i;
    object->scene_ = nullptr;
    return owned;
}

} // namespace engine
