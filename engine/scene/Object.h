// Base of everything that lives in a scene, and the weak handles that read as null once it is destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class GameObject;

// Shared between an object and every handle to it; the object clears it when it is really destroyed.
struct ObjectAnchor {
    class Object* target = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string aName) { name_ = std::move(aName); }
    // Unique for the run, never reused.
    std::uint64_t GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<ObjectAnchor>& anchor() const { return anchor_; }

    // Destroys the object (a GameObject with its children and components, or one component) at the end of the
    // current frame, or after `delaySeconds` of game time. Safe from Update, contact callbacks and sequences.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    // Keeps a root object (or the root of the given object) alive across single scene loads.
    static void DontDestroyOnLoad(GameObject* object);

protected:
    std::string name_;

private:
    std::uint64_t instanceId_;
    std::shared_ptr<ObjectAnchor> anchor_;
};

// A weak reference to an object or component. Compares equal to nullptr once its target has been destroyed,
// so registries and fields never dangle. A raw pointer comes out only through get(), so every place that
// hands one on is visible.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            anchor_ = target->anchor();
            cached_ = target;
        }
    }

    T* get() const { return anchor_ && anchor_->target ? cached_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    std::shared_ptr<ObjectAnchor> anchor_;
    T* cached_ = nullptr;
};

} // namespace engine
