// The frame loop: fixed steps, component hooks, sequences, delayed calls, destruction and scene loads.
#include "engine/scene/Runtime.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {
Runtime* current = nullptr;
} // namespace

Runtime::Runtime(Display display) : previous_(current), display_(display), sequences_(time_) {
    current = this;
}

Runtime::~Runtime() {
    // Runs while this runtime is still current, so quit and destroy callbacks that ask for
    // Current() reach it.
    Shutdown();
    // A runtime made inside another's life (a test's own process) hands back to it.
    if (current == this) current = previous_;
}

Runtime& Runtime::Current() {
    assert(current && "no engine::Runtime is alive");
    return *current;
}

bool Runtime::Exists() {
    return current != nullptr;
}

TimeState& Time::state() {
    return Runtime::Current().time();
}

// Numbers are shared by all runtimes, while each runtime keeps its own lookups_ and grows it to
// fit the slot.
std::size_t Runtime::NextLookupSlot() {
    static std::size_t next = 0;
    return next++;
}

Subsystem& Runtime::AddSubsystem(std::unique_ptr<Subsystem> subsystem) {
    Subsystem& added = *subsystem;
    // Failed lookups are remembered too. EnsureSubsystem has just stored a null for the missing
    // type, and keeping it would hide the new subsystem.
    lookups_.clear();
    subsystems_.push_back(std::move(subsystem));
    // The sort is stable, so subsystems with equal order() keep the order they were added in.
    std::stable_sort(subsystems_.begin(), subsystems_.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
    return added;
}

// --- the frame -------------------------------------------------------------------------------------------

void Runtime::TakeFrameSubsystems() {
    // A subsystem created during the frame joins at the next one, so none runs twice in a phase.
    frameSubsystems_.clear();
    // Plain pointers are copied because AddSubsystem may grow and re-sort subsystems_ while a
    // phase is walking the frame's list.
    for (const auto& subsystem : subsystems_)
        frameSubsystems_.push_back(subsystem.get());
}

void Runtime::Tick(float realDeltaSeconds, bool draw) {
    // Negative deltas count as 0 and long ones are cut. If the cap were 0.1, a 0.5 s frame would
    // move game time by 0.1 s at time scale 1.
    float unscaled = std::min(std::max(realDeltaSeconds, 0.0f), time_.maximumDeltaTime);
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaled;
    time_.deltaTime = unscaled * time_.timeScale;
    time_.unscaledTime += unscaled;
    time_.time += time_.deltaTime;
    // This clock takes the uncapped delta, so RunFor, which measures by it, counts a long frame in
    // full.
    time_.realtimeSinceStartup += std::max(realDeltaSeconds, 0.0f);

    TakeFrameSubsystems();
    for (Subsystem* subsystem : frameSubsystems_)
        subsystem->BeginFrame();
    // Components enter the hook lists only once started, so those pending now must start here to
    // take part in this frame's fixed steps.
    RunStarts();
    RunFixedSteps();
    RunStarts();

    RunList(updaters_, &Component::Update, &Component::wantsUpdate_);
    sequences_.Run(false);
    RunInvokes();
    for (Subsystem* subsystem : frameSubsystems_)
        subsystem->AfterUpdate();
    RunList(lateUpdaters_, &Component::LateUpdate, &Component::wantsLateUpdate_);
    if (draw)
        for (Subsystem* subsystem : frameSubsystems_)
            subsystem->Render();

    sequences_.Run(true);
    for (Subsystem* subsystem : frameSubsystems_)
        subsystem->EndFrame();

    // Queued objects are freed after the hooks, rendering and EndFrame, so those phases can still
    // use them. Scene requests follow, once this frame's destructions are done.
    ProcessDestroys();
    sceneManager_.ProcessRequests();
}

void Runtime::Present(float realDeltaSeconds) {
    time_.realtimeSinceStartup += std::max(realDeltaSeconds, 0.0f);
    // Refreshed here as well, so subsystems added since the last Tick are drawn.
    TakeFrameSubsystems();
    for (Subsystem* subsystem : frameSubsystems_)
        subsystem->BeginFrame();
    for (Subsystem* subsystem : frameSubsystems_)
        subsystem->Render();
    for (Subsystem* subsystem : frameSubsystems_)
        subsystem->EndFrame();
}

void Runtime::RunFor(float seconds, float frameSeconds) {
    // Half a frame is taken off so rounding cannot add an extra one. RunFor(0.1, 0.02) stops at
    // 0.09: four ticks reach 0.08, the fifth reaches 0.10 and ends the loop. frameSeconds must be
    // above 0, or the clock would not advance.
    double end = time_.realtimeSinceStartup + seconds - frameSeconds * 0.5;
    while (time_.realtimeSinceStartup < end)
        Tick(frameSeconds);
}

void Runtime::RunFixedSteps() {
    const double step = time_.fixedDeltaTime;
    // Leftover time carries over to later frames. With a 0.02 step and 0.05 banked, two steps run,
    // 0.01 stays and fixedStepFraction becomes 0.5.
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    // The small tolerance keeps a frame of exactly one step from being lost to rounding.
    while (fixedAccumulator_ + 1e-9 >= step) {
        // Tested before stepping, so a backlog of exactly the limit is not dropped. With a limit
        // of 8 and 0.2 s banked at 0.02, eight steps run and the last 0.04 s is discarded.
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
        // Components activated during this step start now, so they can join the next step of the
        // same frame.
        RunStarts();
    }
    // The tolerance can let the last subtraction end slightly below zero, which would make the
    // fraction negative.
    fixedAccumulator_ = std::max(fixedAccumulator_, 0.0);
    time_.fixedStepFraction = static_cast<float>(fixedAccumulator_ / step);
}

void Runtime::RunStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        // Start may activate more components. They land in the emptied pendingStart_, not in the
        // batch being walked, and the outer loop starts them in this same call.
        batch.swap(pendingStart_);
        for (Component* component : batch) {
            // Nulls are entries removed while pending. The active check catches a component that
            // an earlier Start in this batch switched off.
            if (!component || component->started_ || !component->isActiveAndEnabled()) continue;
            // Set before the call, so a component that disables and re-enables itself inside Start
            // is not queued for a second one.
            component->started_ = true;
            component->Start();
            if (component->isActiveAndEnabled()) ComponentBecameActive(component);
        }
    }
}

void Runtime::RunList(std::vector<Component*>& list, void (Component::*hook)(), bool Component::*wants) {
    // The count is fixed up front, so components added by a hook wait for the next pass. Indexing
    // is used because such an addition may reallocate the list.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (!component) continue;
        (component->*hook)();
        // A component whose flag is off after its hook leaves the list. The slot is compared first
        // because the hook may already have had it nulled.
        if (!(component->*wants) && list[i] == component) list[i] = nullptr;
    }
    Compact(list);
}

void Runtime::Compact(std::vector<Component*>& list) {
    // Erasing shifts entries, so this must wait until no loop is walking the list; RunList calls
    // it after its own loop.
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

void Runtime::RemoveFrom(std::vector<Component*>& list, Component* component) {
    // Nulled rather than erased: the list may be mid-iteration.
    std::replace(list.begin(), list.end(), component, static_cast<Component*>(nullptr));
}

// --- component registration ------------------------------------------------------------------------------

void Runtime::ComponentBecameActive(Component* component) {
    // An unstarted component goes to the pending list alone; RunStarts calls back here after Start
    // to add its hooks. The search prevents a second entry when it is toggled repeatedly.
    if (!component->started_) {
        if (std::find(pendingStart_.begin(), pendingStart_.end(), component) == pendingStart_.end())
            pendingStart_.push_back(component);
        return;
    }
    // A visual-only component still gets its Start in a hidden run, but no frame hooks.
    if (component->visualOnly_ && !showsFrames()) return;
    auto add = [component](std::vector<Component*>& list, bool wanted) {
        if (wanted && std::find(list.begin(), list.end(), component) == list.end()) list.push_back(component);
    };
    add(fixedUpdaters_, component->wantsFixedUpdate_);
    add(updaters_, component->wantsUpdate_);
    add(lateUpdaters_, component->wantsLateUpdate_);
}

void Runtime::ComponentBecameInactive(Component* component) {
    // started_ is left as it is, so a component enabled again goes straight back to its hook lists
    // without another Start.
    RemoveFrom(pendingStart_, component);
    DropFrameHooks(component);
}

void Runtime::DropFrameHooks(Component* component) {
    RemoveFrom(fixedUpdaters_, component);
    RemoveFrom(updaters_, component);
    RemoveFrom(lateUpdaters_, component);
}

// Teardown calls this both before and after the callbacks, so each step here must tolerate being
// repeated.
void Runtime::ComponentDestroyed(Component* component) {
    ComponentBecameInactive(component);
    sequences_.StopAll(component);
    // With `all` set the name is ignored, so the empty one is just a filler.
    CancelInvokes(component, {}, true);
}

// --- sequences -------------------------------------------------------------------------------------------

std::uint64_t Runtime::AddSequence(Component* owner, Sequence::Handle handle) {
    return sequences_.Add(owner, handle);
}

void Runtime::StopSequence(Component* owner, std::uint64_t id) {
    sequences_.Stop(owner, id);
}

void Runtime::StopSequences(Component* owner) {
    sequences_.StopAll(owner);
}

// --- delayed calls ---------------------------------------------------------------------------------------

void Runtime::AddInvoke(Component* owner, std::string name, std::function<void()> call, float delay,
                        float repeat) {
    // Due times are in game time, so time scale stretches the delay. A repeat of 0 or less means
    // the call runs once.
    invokes_.push_back({owner, std::move(name), std::move(call), time_.time + delay, repeat, false});
}

bool Runtime::IsInvoking(const Component* owner, std::string_view name) const {
    // Cancelled records stay in the list until RunInvokes sweeps them, so they have to be skipped
    // here.
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const auto& r) { return r.owner == owner && !r.cancelled && r.name == name; });
}

void Runtime::CancelInvokes(const Component* owner, std::string_view name, bool all) {
    // Records are marked rather than erased, because a running call may cancel others while
    // RunInvokes is indexing the list.
    for (InvokeRecord& record : invokes_)
        if (record.owner == owner && (all || record.name == name)) record.cancelled = true;
}

void Runtime::RunInvokes() {
    // Calls added by a running call lie past this count and wait for the next frame, even with a
    // delay of 0.
    const std::size_t count = invokes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (invokes_[i].cancelled || invokes_[i].due > time_.time + TimeState::kDeadlineTolerance) continue;
        // Copied out because the call may add another invoke, and a reallocation would destroy the
        // stored function while it runs.
        std::function<void()> call = invokes_[i].call;
        // The record is updated before the call, so a cancel from inside it sticks. The next due
        // time builds on the last one, not on the current time: due at 1.0 with a repeat of 0.5
        // and run at 1.02, it is next due at 1.5. A late repeat catches up by one call a frame.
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
    // Without a positive delay the due time is -1, which lies before a game clock of 0 or more, so
    // the next ProcessDestroys takes it.
    double due = delaySeconds > 0.0f ? time_.time + delaySeconds : -1.0;
    destroys_.push_back({object->anchor(), due});
}

void Runtime::ProcessDestroys() {
    // OnDestroy may destroy more; those go in the same frame, up to a sane depth.
    constexpr int kMaxPasses = 16;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        std::vector<PendingDestroy> due;
        // Entries still waiting move to the front and due ones to the back, both in queue order.
        // The due ones are then moved out, because OnDestroy may append to destroys_ during the
        // loop below.
        auto split = std::stable_partition(destroys_.begin(), destroys_.end(), [&](const auto& d) {
            return d.due > time_.time + TimeState::kDeadlineTolerance;
        });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(destroys_.end()));
        destroys_.erase(split, destroys_.end());
        if (due.empty()) return;
        // The target is null when the object has already gone, for example when it was queued
        // twice or went with its parent.
        for (const PendingDestroy& pending : due)
            if (pending.anchor->target) DestroyImmediate(pending.anchor->target);
    }
    if (std::any_of(destroys_.begin(), destroys_.end(),
                    [&](const auto& d) { return d.due <= time_.time + TimeState::kDeadlineTolerance; }))
        Log::Warning("[Runtime] objects destroyed from OnDestroy went " + std::to_string(kMaxPasses) +
                     " levels deep; the rest are destroyed next frame");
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
    // Stops a second teardown when OnDisable or OnDestroy destroys the same component again.
    if (component->destroyQueued_) return;
    component->destroyQueued_ = true;
    ComponentDestroyed(component);
    if (component->onEnableCalled_) {
        // Cleared before the call so that OnDisable is not delivered twice.
        component->onEnableCalled_ = false;
        component->OnDisable();
    }
    if (component->awoken_) component->OnDestroy();
    // Repeated because OnDisable or OnDestroy may have started sequences or delayed calls, which
    // would outlive the component and hold a dangling owner.
    ComponentDestroyed(component);
    GameObject* owner = component->gameObject();
    auto& list = owner->components_;
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
    // This drops the owner's entry for the component, so it must come last; the pointer is not to
    // be used afterwards.
    if (found != list.end()) list.erase(found);
}

void Runtime::DestroyGameObjectNow(GameObject* object) {
    if (object->destroyQueued_) return;
    std::vector<GameObject*> subtree;
    object->CollectSubtree(subtree); // children before parents
    // The whole subtree is marked before any callback runs, so a callback that destroys another
    // member's object returns at once instead of tearing it down inside this loop.
    for (GameObject* member : subtree)
        member->destroyQueued_ = true;
    for (GameObject* member : subtree) {
        // Slot 0 is left out of the callbacks. The size is read again each round, so a component
        // added by a callback is visited too.
        for (std::size_t i = 1; i < member->components_.size(); ++i) {
            Component* component = member->components_[i].get();
            ComponentDestroyed(component);
            if (component->onEnableCalled_) {
                component->onEnableCalled_ = false;
                component->OnDisable();
            }
        }
        // A second loop, so every OnDisable on this object comes before its first OnDestroy.
        for (std::size_t i = 1; i < member->components_.size(); ++i) {
            Component* component = member->components_[i].get();
            component->destroyQueued_ = true;
            if (component->awoken_) component->OnDestroy();
            ComponentDestroyed(component);
        }
    }
    // Detached before anything is freed, so a surviving parent keeps no pointer to the removed
    // child.
    if (Transform* parent = object->transform()->parent()) parent->RemoveChild(object->transform());
    object->transform()->parent_ = nullptr;
    // Freeing waits until the callbacks of the whole subtree have run, so they can still reach one
    // another's objects. Children go before parents here too.
    for (GameObject* member : subtree) {
        Scene* scene = member->scene();
        std::unique_ptr<GameObject> owned = scene->Release(member);
        owned.reset();
    }
}

void Runtime::Shutdown() {
    if (shutDown_) return;
    // Set first, so the destructor does nothing more after an explicit Shutdown.
    shutDown_ = true;
    // Set before the callbacks, so code run by them can see quitting().
    quitting_ = true;
    for (Scene* scene : sceneManager_.AllScenes())
        for (const auto& object : scene->objects())
            for (std::size_t i = 1; i < object->components_.size(); ++i)
                object->components_[i]->OnApplicationQuit();
    // Done here rather than left to the member destructors: subsystems_ is declared after
    // sceneManager_ and would be destroyed first, leaving OnDestroy callbacks without subsystems.
    sceneManager_.UnloadAll();
    sequences_.Clear();
}

} // namespace engine
