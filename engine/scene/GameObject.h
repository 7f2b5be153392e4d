// GameObject: a named, tagged, layered node of a scene. It owns its components; its Transform places it.
#pragma once

#include "engine/scene/Object.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class Transform;
class Scene;

class GameObject : public Object {
public:
    // Creates an object in the active scene. The scene owns it; destroy it with Object::Destroy.
    static GameObject* Create(std::string name = "GameObject");
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    const std::string& tag() const { return tag_; }
    void setTag(std::string aTag) { tag_ = std::move(aTag); }
    bool CompareTag(std::string_view aTag) const { return tag_ == aTag; }
    // 0 to 31.
    int layer() const { return layer_; }
    void setLayer(int aLayer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Set once the object is being torn down at the end of a frame.
    bool isBeingDestroyed() const { return destroyQueued_; }
    void SetActive(bool value);

    // --- components ----------------------------------------------------------------------------------------
    // Adds a component; it is woken and enabled at once when this object is active in the hierarchy.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // Calls `visit` with each component of type T in order, gathering none (the per-frame walks' way).
    template <typename T, typename Visit>
    void ForEachComponent(Visit&& visit) const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the handler named `message` on every component of this object that registered one.
    // A message without a handler is ignored.
    void SendMessage(std::string_view message, const std::any& argument = {});
    // The same on this object and all its descendants.
    void BroadcastMessage(std::string_view message, const std::any& argument = {});
    // The same on this object and all its ancestors.
    void SendMessageUpwards(std::string_view message, const std::any& argument = {});

    // --- finding -------------------------------------------------------------------------------------------
    // An active object of the loaded scenes by name, or by a path "Root/Child/Grandchild".
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view aTag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view aTag);

private:
    friend class Scene;
    friend class SceneManager;
    friend class Runtime;
    friend class Transform;

    explicit GameObject(std::string name);
    // `component` as a T, or null; a final T is told by its exact type, without searching the bases.
    template <typename T>
    static T* As(Component* component);
    Component* AttachComponent(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive);
    void CollectSubtree(std::vector<GameObject*>& out);
    int childObjectCount() const;
    GameObject* childObject(int index) const;
    GameObject* parentObject() const;

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::size_t sceneSlot_ = 0; // index in the owning scene's object list
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace engine

#include "engine/scene/Component.h"

namespace engine {

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
}

template <typename T>
T* GameObject::As(Component* component) {
    if constexpr (std::is_final_v<T>)
        return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
    else
        return dynamic_cast<T*>(component);
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_)
        if (auto* typed = As<T>(component.get()); typed && !component->destroyQueued_) return typed;
    return nullptr;
}

template <typename T, typename Visit>
void GameObject::ForEachComponent(Visit&& visit) const {
    for (const auto& component : components_)
        if (auto* typed = As<T>(component.get()); typed && !component->destroyQueued_) visit(typed);
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    ForEachComponent<T>([&found](T* typed) { found.push_back(typed); });
    return found;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (int i = 0; i < childObjectCount(); ++i)
        if (T* found = childObject(i)->template GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) return found;
    for (T* own : GetComponents<T>())
        found.push_back(own);
    for (int i = 0; i < childObjectCount(); ++i)
        for (T* child : childObject(i)->template GetComponentsInChildren<T>(includeInactive))
            found.push_back(child);
    return found;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object; object = object->parentObject())
        if (T* found = object->template GetComponent<T>()) return found;
    return nullptr;
}

} // namespace engine

#include "engine/scene/Transform.h"
