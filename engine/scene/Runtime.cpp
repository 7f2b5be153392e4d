// The frame loop: fixed steps, component hooks, sequences, delayed calls, destruction and scene loads.
#include "engine/scene/Runtime.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Runtime* current = nullptr;
// Game-time deadlines are met within float noise: 150 frames of 0.02 s make 3 s.
constexpr double kDeadlineTolerance = 1e-5;
} // namespace

Runtime::Runtime() : previous_(current) {
    current = this;
}

Runtime::~Runtime() {
    Shutdown();
    // A runtime made inside another's life (a test's own process) hands back to it.
    if (current == this) current = previous_;
}

Runtime& Runtime::Current() {
    return *current;
}

bool Runtime::Exists() {
    return current != nullptr;
}

TimeState& Time::state() {
    return Runtime::Current().time();
}

Subsystem& Runtime::AddSubsystem(std::unique_ptr<Subsystem> subsystem) {
    Subsystem& added = *subsystem;
    subsystems_.push_back(std::move(subsystem));
    std::stable_sort(subsystems_.begin(), subsystems_.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
    return added;
}

// --- the frame -------------------------------------------------------------------------------------------

void Runtime::Tick(float realDeltaSeconds) {
    float unscaled = std::min(std::max(realDeltaSeconds, 0.0f), time_.maximumDeltaTime);
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaled;
    time_.deltaTime = unscaled * time_.timeScale;
    time_.unscaledTime += unscaled;
    time_.time += time_.deltaTime;
    time_.realtimeSinceStartup += std::max(realDeltaSeconds, 0.0f);

    // A subsystem created during the frame joins at the next one, so none runs twice in a phase.
    frameSubsystems_.clear();
    for (const auto& subsystem : subsystems_)
        frameSubsystems_.push_back(subsystem.get());
    for (Subsystem* subsystem : frameSubsystems_)
        subsystem->BeginFrame();
    RunStarts();
    RunFixedSteps();
    RunStarts();

    RunList(updaters_, &Component::Update, &Component::wantsUpdate_);
    RunSequences(false);
    RunInvokes();
    for (Subsystem* subsystem : frameSubsystems_)
        subsystem->AfterUpdate();
    RunList(lateUpdaters_, &Component::LateUpdate, &Component::wantsLateUpdate_);
    for (Subsystem* subsystem : frameSubsystems_)
        subsystem->Render();

    inEndOfFrame_ = true;
    RunSequences(true);
    inEndOfFrame_ = false;
    for (Subsystem* subsystem : frameSubsystems_)
        subsystem->EndFrame();

    ProcessDestroys();
    sceneManager_.ProcessRequests();
}

void Runtime::RunFor(float seconds, float frameSeconds) {
    double end = time_.realtimeSinceStartup + seconds - frameSeconds * 0.5;
    while (time_.realtimeSinceStartup < end)
        Tick(frameSeconds);
}

void Runtime::RunFixedSteps() {
    const double step = time_.fixedDeltaTime;
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    // The small tolerance keeps a frame of exactly one step from being lost to rounding.
    while (fixedAccumulator_ + 1e-9 >= step) {
        if (steps == maxFixedStepsPerFrame) {
            fixedAccumulator_ = 0.0; // too far behind: drop the backlog rather than spiral
            break;
        }
        fixedAccumulator_ -= step;
        time_.fixedTime += step;
        time_.inFixedTimeStep = true;
        RunList(fixedUpdaters_, &Component::FixedUpdate, &Component::wantsFixedUpdate_);
        for (Subsystem* subsystem : frameSubsystems_)
            subsystem->FixedStep(time_.fixedDeltaTime);
        time_.inFixedTimeStep = false;
        ++steps;
        RunStarts();
    }
    fixedAccumulator_ = std::max(fixedAccumulator_, 0.0);
    time_.fixedStepFraction = static_cast<float>(fixedAccumulator_ / step);
}

void Runtime::RunStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStart_);
        for (Component* component : batch) {
            if (!component || component->started_ || !component->isActiveAndEnabled()) continue;
            component->started_ = true;
            component->Start();
            if (component->isActiveAndEnabled()) ComponentBecameActive(component);
        }
    }
}

void Runtime::RunList(std::vector<Component*>& list, void (Component::*hook)(), bool Component::*wants) {
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (!component) continue;
        (component->*hook)();
        if (!(component->*wants) && list[i] == component) list[i] = nullptr;
    }
    Compact(list);
}

void Runtime::Compact(std::vector<Component*>& list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

void Runtime::RemoveFrom(std::vector<Component*>& list, Component* component) {
    // Nulled rather than erased: the list may be mid-iteration.
    std::replace(list.begin(), list.end(), component, static_cast<Component*>(nullptr));
}

// --- component registration ------------------------------------------------------------------------------

void Runtime::ComponentBecameActive(Component* component) {
    if (!component->started_) {
        if (std::find(pendingStart_.begin(), pendingStart_.end(), component) == pendingStart_.end())
            pendingStart_.push_back(component);
        return;
    }
    auto add = [component](std::vector<Component*>& list, bool wanted) {
        if (wanted && std::find(list.begin(), list.end(), component) == list.end()) list.push_back(component);
    };
    add(fixedUpdaters_, component->wantsFixedUpdate_);
    add(updaters_, component->wantsUpdate_);
    add(lateUpdaters_, component->wantsLateUpdate_);
}

void Runtime::ComponentBecameInactive(Component* component) {
    RemoveFrom(pendingStart_, component);
    RemoveFrom(fixedUpdaters_, component);
    RemoveFrom(updaters_, component);
    RemoveFrom(lateUpdaters_, component);
}

void Runtime::ComponentDestroyed(Component* component) {
    ComponentBecameInactive(component);
    StopSequences(component);
    CancelInvokes(component, {}, true);
}

// --- sequences -------------------------------------------------------------------------------------------

namespace {
void DestroyChain(Sequence::Handle handle) {
    while (handle) {
        Sequence::Handle child = handle.promise().child;
        handle.destroy();
        handle = child;
    }
}
} // namespace

std::uint64_t Runtime::AddSequence(Component* owner, Sequence::Handle handle) {
    std::uint64_t id = nextSequenceId_++;
    SequenceRecord record{owner, id, handle};
    // Runs at once to its first wait, as a started sequence should.
    if (!Advance(record, inEndOfFrame_)) {
        DestroyChain(record.root);
        return id;
    }
    sequences_.push_back(record);
    return id;
}

void Runtime::StopSequence(Component* owner, std::uint64_t id) {
    RequestStops(owner, &id);
    for (SequenceRecord& record : sequences_)
        if (record.owner == owner && record.id == id && record.root) Stop(record);
}

void Runtime::StopSequences(Component* owner) {
    RequestStops(owner, nullptr);
    for (SequenceRecord& record : sequences_)
        if (record.owner == owner && record.root) Stop(record);
}

void Runtime::RequestStops(Component* owner, const std::uint64_t* id) {
    for (const SequenceRecord& running : runningSequences_)
        if (running.owner == owner && (!id || running.id == *id) &&
            std::find(stopsRequested_.begin(), stopsRequested_.end(), running.root) == stopsRequested_.end())
            stopsRequested_.push_back(running.root);
}

void Runtime::Stop(SequenceRecord& record) {
    // A sequence that stops itself (its owner switched off from inside it, say) is still on the stack: it
    // ends when it next waits.
    const bool running = std::any_of(runningSequences_.begin(), runningSequences_.end(),
                                     [&](const SequenceRecord& r) { return r.root == record.root; });
    if (running) return;
    DestroyChain(record.root);
    record.root = {};
}

bool Runtime::WaitIsOver(const SequenceWait& wait, bool endOfFrame) const {
    using Kind = SequenceWait::Kind;
    if (wait.kind == Kind::None) return true;
    if (wait.kind == Kind::EndOfFrame)
        return endOfFrame && (time_.frameCount > wait.startFrame || !wait.startedAtEndOfFrame);
    if (endOfFrame || time_.frameCount <= wait.startFrame) return false;
    switch (wait.kind) {
    case Kind::NextFrame:
        return true;
    case Kind::GameSeconds:
        return time_.time + kDeadlineTolerance >= wait.until;
    case Kind::RealSeconds:
        return time_.realtimeSinceStartup + kDeadlineTolerance >= wait.until;
    case Kind::Until:
        return wait.condition();
    default:
        return true;
    }
}

bool Runtime::Advance(SequenceRecord& record, bool endOfFrame) {
    if (!record.root) return false;
    const Sequence::Handle root = record.root;
    runningSequences_.push_back(record);
    const bool running = Resume(record, endOfFrame);
    runningSequences_.pop_back();
    const auto stop = std::find(stopsRequested_.begin(), stopsRequested_.end(), root);
    if (stop == stopsRequested_.end()) return running;
    stopsRequested_.erase(stop);
    return false;
}

bool Runtime::Resume(SequenceRecord& record, bool endOfFrame) {
    for (;;) {
        if (!record.root) return false;
        Sequence::Handle innermost = record.root;
        Sequence::Handle parent;
        while (innermost.promise().child) {
            parent = innermost;
            innermost = innermost.promise().child;
        }
        if (innermost.done()) {
            if (innermost.promise().error) {
                try {
                    std::rethrow_exception(innermost.promise().error);
                } catch (const std::exception& error) {
                    Log::Write(LogLevel::Exception,
                               std::string("Sequence ended by an error: ") + error.what());
                } catch (...) {
                    Log::Write(LogLevel::Exception, "Sequence ended by an unknown error");
                }
                return false;
            }
            if (!parent) return false;
            innermost.destroy();
            parent.promise().child = {};
            continue; // the outer sequence goes on at once
        }
        if (!WaitIsOver(innermost.promise().wait, endOfFrame)) return true;
        innermost.promise().wait = {};
        innermost.resume();
        // Stopped from inside: no further step, even where the next wait is over at once.
        if (std::find(stopsRequested_.begin(), stopsRequested_.end(), record.root) != stopsRequested_.end())
            return false;
    }
}

void Runtime::RunSequences(bool endOfFrame) {
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied: a resumed sequence may start others, which grows the list.
        SequenceRecord record = sequences_[i];
        if (!record.root) continue;
        bool running = Advance(record, endOfFrame);
        if (!sequences_[i].root) continue; // stopped from inside
        if (!running) {
            DestroyChain(sequences_[i].root);
            sequences_[i].root = {};
        }
    }
    sequences_.erase(
        std::remove_if(sequences_.begin(), sequences_.end(), [](const auto& r) { return !r.root; }),
        sequences_.end());
}

// --- delayed calls ---------------------------------------------------------------------------------------

void Runtime::AddInvoke(Component* owner, std::string name, std::function<void()> call, float delay,
                        float repeat) {
    invokes_.push_back({owner, std::move(name), std::move(call), time_.time + delay, repeat, false});
}

bool Runtime::IsInvoking(const Component* owner, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const auto& r) { return r.owner == owner && !r.cancelled && r.name == name; });
}

void Runtime::CancelInvokes(const Component* owner, std::string_view name, bool all) {
    for (InvokeRecord& record : invokes_)
        if (record.owner == owner && (all || record.name == name)) record.cancelled = true;
}

void Runtime::RunInvokes() {
    const std::size_t count = invokes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (invokes_[i].cancelled || invokes_[i].due > time_.time + kDeadlineTolerance) continue;
        std::function<void()> call = invokes_[i].call;
        if (invokes_[i].repeat > 0.0f)
            invokes_[i].due += invokes_[i].repeat;
        else
            invokes_[i].cancelled = true;
        call();
    }
    invokes_.erase(
        std::remove_if(invokes_.begin(), invokes_.end(), [](const auto& r) { return r.cancelled; }),
        invokes_.end());
}

// --- destruction -----------------------------------------------------------------------------------------

void Runtime::QueueDestroy(Object* object, float delaySeconds) {
    double due = delaySeconds > 0.0f ? time_.time + delaySeconds : -1.0;
    destroys_.push_back({object->anchor(), due});
}

void Runtime::ProcessDestroys() {
    // OnDestroy may destroy more; those go in the same pass, up to a sane depth.
    for (int pass = 0; pass < 16; ++pass) {
        std::vector<PendingDestroy> due;
        auto split = std::stable_partition(destroys_.begin(), destroys_.end(), [&](const auto& d) {
            return d.due > time_.time + kDeadlineTolerance;
        });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(destroys_.end()));
        destroys_.erase(split, destroys_.end());
        if (due.empty()) return;
        for (const PendingDestroy& pending : due)
            if (pending.anchor->target) DestroyImmediate(pending.anchor->target);
    }
}

void Runtime::DestroyImmediate(Object* object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        DestroyGameObjectNow(gameObject);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        // A Transform goes only with its object.
        if (dynamic_cast<Transform*>(component))
            DestroyGameObjectNow(component->gameObject());
        else
            DestroyComponentNow(component);
    }
}

void Runtime::DestroyComponentNow(Component* component) {
    if (component->destroyQueued_) return;
    component->destroyQueued_ = true;
    ComponentDestroyed(component);
    if (component->onEnableCalled_) {
        component->onEnableCalled_ = false;
        component->OnDisable();
    }
    if (component->awoken_) component->OnDestroy();
    ComponentDestroyed(component);
    GameObject* owner = component->gameObject();
    auto& list = owner->components_;
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
    if (found != list.end()) list.erase(found);
}

void Runtime::DestroyGameObjectNow(GameObject* object) {
    if (object->destroyQueued_) return;
    std::vector<GameObject*> subtree;
    object->CollectSubtree(subtree); // children before parents
    for (GameObject* member : subtree)
        member->destroyQueued_ = true;
    for (GameObject* member : subtree) {
        for (std::size_t i = 1; i < member->components_.size(); ++i) {
            Component* component = member->components_[i].get();
            ComponentDestroyed(component);
            if (component->onEnableCalled_) {
                component->onEnableCalled_ = false;
                component->OnDisable();
            }
        }
        for (std::size_t i = 1; i < member->components_.size(); ++i) {
            Component* component = member->components_[i].get();
            component->destroyQueued_ = true;
            if (component->awoken_) component->OnDestroy();
            ComponentDestroyed(component);
        }
    }
    if (Transform* parent = object->transform()->parent()) parent->RemoveChild(object->transform());
    object->transform()->parent_ = nullptr;
    for (GameObject* member : subtree) {
        Scene* scene = member->scene();
        std::unique_ptr<GameObject> owned = scene->Release(member);
        owned.reset();
    }
}

void Runtime::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    quitting_ = true;
    for (Scene* scene : sceneManager_.AllScenes())
        for (const auto& object : scene->objects())
            for (std::size_t i = 1; i < object->components_.size(); ++i)
                object->components_[i]->OnApplicationQuit();
    sceneManager_.UnloadAll();
    for (auto& record : sequences_)
        DestroyChain(record.root);
    sequences_.clear();
}

} // namespace engine
