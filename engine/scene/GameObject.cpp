// GameObject creation, activation, components, messages and look-up by name.
#include "engine/scene/GameObject.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

namespace engine {

// Builds objects with their Transform, switches them on and off through the hierarchy, and carries
// messages and searches across them. The Transform is made here, sits in slot 0 and is marked as
// woken with no Awake call, so the activation loop can start at slot 1. Activity is cached:
// SetActive changes the object's own flag, and RefreshActiveInHierarchy carries the result down
// the tree, calling component hooks as it goes. Searches read that cached result and pass over
// objects being destroyed.
GameObject::GameObject(std::string name) {
    name_ = std::move(name);
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform_->gameObject_ = this;
    transform_->awoken_ = true;
    transform_->SkipFrameHooks();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components go first, Transform last, so their destructors can still reach it.
    while (components_.size() > 1)
        components_.pop_back();
}

void GameObject::setLayer(int aLayer) {
    layer_ = aLayer;
    transform_->NotifyWatchers();
}

GameObject* GameObject::Create(std::string name) {
    Scene* scene = Runtime::Current().sceneManager().GetActiveScene();
    if (!scene) scene = &Runtime::Current().sceneManager().dontDestroyOnLoadScene();
    return scene->CreateGameObject(std::move(name));
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    // Stored before any hook runs, so Awake can already find the component through its object. On
    // an inactive object nothing more happens here, and RefreshActiveInHierarchy wakes the
    // component later.
    components_.push_back(std::move(component));
    if (activeInHierarchy_) {
        raw->awoken_ = true;
        raw->Awake();
        if (raw->enabled_ && activeInHierarchy_ && !raw->destroyQueued_) {
            raw->onEnableCalled_ = true;
            raw->OnEnable();
            if (raw->enabled_ && activeInHierarchy_) Runtime::Current().ComponentBecameActive(raw);
        }
    }
    return raw;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Transform* parent = transform_->parent();
    // A root counts as having an active parent. Under an inactive parent the flag changes but the
    // object stays inactive, so no hook runs.
    RefreshActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy() : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    bool nowActive = parentActive && activeSelf_;
    // An unchanged result ends the walk, since the children depend only on it and on their own
    // flags.
    if (nowActive == activeInHierarchy_) return;
    activeInHierarchy_ = nowActive;
    Runtime& runtime = Runtime::Current();
    // Index loops: a hook may add components to this object.
    for (std::size_t i = 1; i < components_.size(); ++i) {
        Component* component = components_[i].get();
        if (nowActive) {
            if (!component->awoken_) {
                component->awoken_ = true;
                component->Awake();
            }
            // The flag is already set when Awake re-enabled the component, or when a hook in this
            // loop added it and AttachComponent enabled it; OnEnable must not run again then.
            if (component->enabled_ && activeInHierarchy_ && !component->onEnableCalled_) {
                component->onEnableCalled_ = true;
                component->OnEnable();
                if (component->enabled_ && activeInHierarchy_) runtime.ComponentBecameActive(component);
            }
        } else {
            runtime.StopSequences(component);
            runtime.ComponentBecameInactive(component);
            if (component->onEnableCalled_) {
                component->onEnableCalled_ = false;
                component->OnDisable();
            }
        }
    }
    // Children follow after this object's own hooks. They get the current value, not nowActive,
    // because a hook may have switched the object again.
    for (std::size_t i = 0; i < transform_->children_.size(); ++i)
        transform_->children_[i]->gameObject()->RefreshActiveInHierarchy(activeInHierarchy_);
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
    for (Transform* child : transform_->children_)
        child->gameObject()->CollectSubtree(out);
    // Added after its descendants, so an object A with a child B gives B, A: children before
    // parents.
    out.push_back(this);
}

int GameObject::childObjectCount() const {
    return transform_->childCount();
}

GameObject* GameObject::childObject(int index) const {
    return transform_->GetChild(index)->gameObject();
}

GameObject* GameObject::parentObject() const {
    Transform* parent = transform_->parent();
    return parent ? parent->gameObject() : nullptr;
}

void GameObject::SendMessage(std::string_view message, const std::any& argument) {
    for (std::size_t i = 0; i < components_.size(); ++i)
        components_[i]->ReceiveMessage(message, argument);
}

void GameObject::BroadcastMessage(std::string_view message, const std::any& argument) {
    SendMessage(message, argument);
    // Copied because a handler may move or add children while the loop runs.
    std::vector<Transform*> children = transform_->children_;
    for (Transform* child : children)
        child->gameObject()->BroadcastMessage(message, argument);
}

void GameObject::SendMessageUpwards(std::string_view message, const std::any& argument) {
    for (Transform* t = transform_; t; t = t->parent())
        t->gameObject()->SendMessage(message, argument);
}

namespace {

// Whether the object's own name and its ancestors' names end with the path's segments.
bool MatchesPath(const GameObject& object, std::string_view path) {
    const Transform* t = object.transform();
    while (true) {
        auto slash = path.rfind('/');
        // The path is matched from its end: for "Root/Child" the object must be named Child and
        // its parent Root, and that parent may have ancestors of its own.
        std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!t || t->gameObject()->name() != last) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        t = t->parent();
        // For "/Root" the slash is at 0 and leaves an empty path here, so the object matches only
        // if it has no parent.
        if (path.empty()) return t == nullptr; // a leading "/" asks for a root
    }
}

template <typename Visit>
void ForEachActiveObject(Visit&& visit) {
    for (Scene* scene : Runtime::Current().sceneManager().AllScenes())
        for (const auto& object : scene->objects())
            if (object->activeInHierarchy() && !object->isBeingDestroyed() && visit(*object)) return;
}

} // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    ForEachActiveObject([&](GameObject& object) {
        if (!MatchesPath(object, nameOrPath)) return false;
        found = &object;
        return true;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view aTag) {
    GameObject* found = nullptr;
    ForEachActiveObject([&](GameObject& object) {
        if (object.tag() != aTag) return false;
        found = &object;
        return true;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view aTag) {
    std::vector<GameObject*> found;
    ForEachActiveObject([&](GameObject& object) {
        if (object.tag() == aTag) found.push_back(&object);
        // False keeps the walk going so that every match is gathered; Find and FindWithTag return
        // true to stop at the first.
        return false;
    });
    return found;
}

} // namespace engine
