// Component state changes, and the sequence, delayed-call and message entry points.
#include "engine/scene/Component.h"

#include "engine/scene/Runtime.h"

namespace engine {

// Keeps a component's enabled state and its hooks in step, and hands sequences and delayed calls
// to the current Runtime with this component as their owner. Messages stay here, in a map from
// name to handler. The destructor reports the dying pointer to the Runtime, after checking that
// one still exists.
Component::~Component() {
    if (Runtime::Exists()) Runtime::Current().ComponentDestroyed(this);
}

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::tag() const {
    return gameObject_->tag();
}

bool Component::CompareTag(std::string_view aTag) const {
    return gameObject_->CompareTag(aTag);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::MarkVisualOnly() {
    if (visualOnly_) return;
    visualOnly_ = true;
    if (Runtime::Exists() && !Runtime::Current().showsFrames()) Runtime::Current().DropFrameHooks(this);
}

bool Component::looksShown() const {
    return !visualOnly_ || !Runtime::Exists() || Runtime::Current().showsFrames();
}

void Component::setEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Off an active object or before Awake only the flag changes; GameObject reads it when it
    // wakes the component or the object becomes active.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
    if (value) {
        onEnableCalled_ = true;
        OnEnable();
        // OnEnable may have disabled the component or its object again, and then it must not be
        // reported as active.
        if (enabled_ && gameObject_->activeInHierarchy()) Runtime::Current().ComponentBecameActive(this);
    } else {
        Runtime::Current().ComponentBecameInactive(this);
        if (onEnableCalled_) {
            // Cleared before the hook so that a nested change cannot call OnDisable twice for one
            // OnEnable.
            onEnableCalled_ = false;
            OnDisable();
        }
    }
}

std::uint64_t Component::StartSequence(Sequence sequence) {
    // An empty sequence gets the id 0 and does not reach the Runtime.
    if (!sequence.valid()) return 0;
    return Runtime::Current().AddSequence(this, sequence.release());
}

void Component::StopSequence(std::uint64_t id) {
    Runtime::Current().StopSequence(this, id);
}

void Component::Invoke(std::string name, std::function<void()> call, float delaySeconds) {
    // A single call uses the same entry as a repeating one, with a repeat time of 0.
    Runtime::Current().AddInvoke(this, std::move(name), std::move(call), delaySeconds, 0.0f);
}

void Component::InvokeRepeating(std::string name, std::function<void()> call, float delaySeconds,
                                float repeatSeconds) {
    Runtime::Current().AddInvoke(this, std::move(name), std::move(call), delaySeconds, repeatSeconds);
}

bool Component::IsInvoking(std::string_view name) const {
    return Runtime::Current().IsInvoking(this, name);
}

void Component::CancelInvoke(std::string_view name) {
    Runtime::Current().CancelInvokes(this, name, false);
}

void Component::CancelInvoke() {
    Runtime::Current().CancelInvokes(this, {}, true);
}

void Component::OnMessage(std::string name, MessageHandler handler) {
    messageHandlers_[std::move(name)] = std::move(handler);
}

void Component::OnMessage(std::string name, std::function<void()> handler) {
    // Wrapped to drop the argument, so both kinds of handler share one map and a name has one
    // handler.
    messageHandlers_[std::move(name)] = [call = std::move(handler)](const std::any&) { call(); };
}

bool Component::ReceiveMessage(std::string_view name, const std::any& argument) {
    auto found = messageHandlers_.find(std::string(name));
    if (found == messageHandlers_.end()) return false;
    // Copy: the handler may replace itself.
    MessageHandler handler = found->second;
    handler(argument);
    return true;
}

} // namespace engine
