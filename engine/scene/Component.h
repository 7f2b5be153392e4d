// Components: the behaviour attached to a GameObject, with its lifecycle, sequences, delayed calls and
// messages.
//
// Lifecycle, in the order the runtime calls it (pinned by the call-order test):
//   Awake       once, when the component is added to an object active in the hierarchy, or when its object
//               first becomes active. Parents are woken before their children.
//   OnEnable    after Awake, and each time the component is enabled or its object becomes active.
//   Start       once, before the component's first FixedUpdate or Update; only while enabled and active.
//               A component added during a frame starts at the next frame's start.
//   FixedUpdate every fixed physics step (0.02 s of game time), before the physics world steps.
//   contact     OnCollisionEnter/Stay/Exit, OnTriggerEnter/Stay/Exit, after the physics world steps.
//   Update      every frame. Sequences resume right after all Updates.
//   LateUpdate  every frame, after all Updates and sequences.
//   OnDisable   when disabled, when its object becomes inactive, and before OnDestroy.
//   OnDestroy   when the component or its object is destroyed (end of frame), children before parents;
//               only for components that were woken.
//   OnApplicationQuit  on every component when the runtime shuts down, before the scenes are torn down.
// Disabled components and inactive objects receive no FixedUpdate, Update, LateUpdate or contacts.
// Deactivating an object stops the sequences of its components; disabling a component does not.
#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Sequence.h"

#include <any>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class Transform;
struct Collision;
class Collider;

// The contact hooks, for asking whether a component handles one.
enum class ContactHook : std::uint8_t {
    CollisionEnter,
    CollisionStay,
    CollisionExit,
    TriggerEnter,
    TriggerStay,
    TriggerExit
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view aTag) const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // --- lifecycle hooks ---------------------------------------------------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions of these and of the contact hooks mark the hook as unused so it is not called again.
    virtual void FixedUpdate() { wantsFixedUpdate_ = false; }
    virtual void Update() { wantsUpdate_ = false; }
    virtual void LateUpdate() { wantsLateUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnCollisionEnter(const Collision&) { MarkUnused(ContactHook::CollisionEnter); }
    virtual void OnCollisionStay(const Collision&) { MarkUnused(ContactHook::CollisionStay); }
    virtual void OnCollisionExit(const Collision&) { MarkUnused(ContactHook::CollisionExit); }
    virtual void OnTriggerEnter(Collider*) { MarkUnused(ContactHook::TriggerEnter); }
    virtual void OnTriggerStay(Collider*) { MarkUnused(ContactHook::TriggerStay); }
    virtual void OnTriggerExit(Collider*) { MarkUnused(ContactHook::TriggerExit); }
    // False once the base version of the hook ran: this component's class does not handle it.
    bool handles(ContactHook hook) const { return !(unusedContactHooks_ & ContactHookBit(hook)); }

    // --- looks ---------------------------------------------------------------------------------------------
    // Only the screen and the speakers take in what this component does each frame (particles, a driver's
    // pose, turning wheels): a runtime that shows nothing gives it no FixedUpdate, Update or LateUpdate.
    // Nothing the game reads may depend on its work, or a headless race would run differently.
    void MarkVisualOnly();
    // Whether this component's looks are kept up: false for a visual-only component while nothing is shown.
    bool looksShown() const;

    // --- sequences -----------------------------------------------------------------------------------------
    // Runs the sequence at once up to its first wait; it then resumes on the runtime's schedule and ends with
    // this component. Returns an id for StopSequence.
    std::uint64_t StartSequence(Sequence sequence);
    void StopSequence(std::uint64_t id);

    // --- delayed calls (game time) -------------------------------------------------------------------------
    void Invoke(std::string name, std::function<void()> call, float delaySeconds);
    void InvokeRepeating(std::string name, std::function<void()> call, float delaySeconds,
                         float repeatSeconds);
    bool IsInvoking(std::string_view name) const;
    void CancelInvoke(std::string_view name);
    void CancelInvoke();

    // --- named messages ------------------------------------------------------------------------------------
    using MessageHandler = std::function<void(const std::any&)>;
    // A handler for GameObject::SendMessage(name, argument); a later registration of the name replaces it.
    void OnMessage(std::string name, MessageHandler handler);
    void OnMessage(std::string name, std::function<void()> handler);
    // True when this component handles the message (and then has handled it).
    bool ReceiveMessage(std::string_view name, const std::any& argument);

protected:
    // For components that never use FixedUpdate, Update or LateUpdate (renderers, colliders, data).
    void SkipFrameHooks() { wantsFixedUpdate_ = wantsUpdate_ = wantsLateUpdate_ = false; }

private:
    friend class GameObject;
    friend class Runtime;

    static std::uint8_t ContactHookBit(ContactHook hook) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(hook));
    }
    void MarkUnused(ContactHook hook) { unusedContactHooks_ |= ContactHookBit(hook); }

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;
    bool destroyQueued_ = false;
    bool wantsFixedUpdate_ = true;
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    bool visualOnly_ = false;
    std::uint8_t unusedContactHooks_ = 0;
    std::unordered_map<std::string, MessageHandler> messageHandlers_;
};

} // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

} // namespace engine
