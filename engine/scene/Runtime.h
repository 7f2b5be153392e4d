// The runtime: the frame loop that drives components, sequences, subsystems, destruction and scene loads.
//
// One frame, in order (Tick):
//   1. clocks advance (deltaTime = real delta, capped at maximumDeltaTime, times timeScale)
//   2. subsystems BeginFrame
//   3. pending Starts
//   4. fixed steps while the accumulator holds 0.02 s (at most maxFixedStepsPerFrame):
//        FixedUpdate on components, then subsystems FixedStep (physics and contacts)
//   5. pending Starts of components added during the fixed steps
//   6. Update, then sequences and delayed calls, then subsystems AfterUpdate, then LateUpdate
//   7. subsystems Render
//   8. end-of-frame sequences, subsystems EndFrame
//   9. destroyed objects are removed (OnDisable, OnDestroy), then requested scene loads run
// Time scale 0 stops fixed steps and game-time waits; real-time waits go on.
// A runtime that shows nothing (a headless run) leaves visual-only components out of steps 4 and 6.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SequenceScheduler.h"
#include "engine/scene/Subsystem.h"
#include "engine/scene/Time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

// Whether anyone sees or hears the frames a runtime runs.
enum class Display { Shown, Hidden };

class Runtime {
public:
    explicit Runtime(Display display = Display::Shown);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime of this run: the newest one alive; when it ends, the one before it is current again.
    // Asserts that there is one (Exists tells).
    static Runtime& Current();
    static bool Exists();

    // Runs one frame that took `realDeltaSeconds` of real (or headless) time. Without `draw` the subsystems'
    // Render is left out: of the frames a fast replay runs before a redraw only the last is seen.
    void Tick(float realDeltaSeconds, bool draw = true);
    // Draws a frame without moving the game on: the real-time clock and the subsystems' frame (input, sound,
    // drawing) run, game time, component hooks, sequences and physics do not. A paused replay is shown so.
    void Present(float realDeltaSeconds);
    // Runs frames of `frameSeconds` each until `seconds` of real time have passed.
    void RunFor(float seconds, float frameSeconds = 0.02f);
    // OnApplicationQuit on every component, then every scene is destroyed.
    void Shutdown();

    bool showsFrames() const { return display_ == Display::Shown; }
    SceneManager& sceneManager() { return sceneManager_; }
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    int maxFixedStepsPerFrame = 8;
    // Game time banked towards the next fixed step, in seconds: a replay starts with the backlog its race
    // had.
    double fixedStepBacklog() const { return fixedAccumulator_; }
    void setFixedStepBacklog(double seconds) { fixedAccumulator_ = seconds; }

    // --- subsystems ----------------------------------------------------------------------------------------
    // Remembered per type until the next AddSubsystem: input and audio ask every frame, many times.
    template <typename T>
    T* GetSubsystem() const {
        const std::size_t slot = LookupSlot<T>();
        if (slot < lookups_.size() && lookups_[slot].done) return static_cast<T*>(lookups_[slot].found);
        T* found = nullptr;
        for (const auto& subsystem : subsystems_)
            if ((found = dynamic_cast<T*>(subsystem.get()))) break;
        if (slot >= lookups_.size()) lookups_.resize(slot + 1);
        lookups_[slot] = {true, found};
        return found;
    }
    // The subsystem of that type, created with its default constructor when it is not there yet.
    template <typename T>
    T& EnsureSubsystem() {
        if (T* existing = GetSubsystem<T>()) return *existing;
        return static_cast<T&>(AddSubsystem(std::make_unique<T>()));
    }
    Subsystem& AddSubsystem(std::unique_ptr<Subsystem> subsystem);

    // --- used by objects and components --------------------------------------------------------------------
    void QueueDestroy(Object* object, float delaySeconds);
    // Tears an object down now (scene unloads). Game code uses Object::Destroy.
    void DestroyImmediate(Object* object);
    void ComponentBecameActive(Component* component);
    void ComponentBecameInactive(Component* component);
    void ComponentDestroyed(Component* component);
    // Takes a component that became visual-only out of the frame hooks (nothing is shown).
    void DropFrameHooks(Component* component);
    std::uint64_t AddSequence(Component* owner, Sequence::Handle handle);
    void StopSequence(Component* owner, std::uint64_t id);
    void StopSequences(Component* owner);
    void AddInvoke(Component* owner, std::string name, std::function<void()> call, float delay, float repeat);
    bool IsInvoking(const Component* owner, std::string_view name) const;
    void CancelInvokes(const Component* owner, std::string_view name, bool all);
    bool quitting() const { return quitting_; }
    bool inEndOfFrame() const { return sequences_.inEndOfFrame(); }

private:
    struct InvokeRecord {
        Component* owner;
        std::string name;
        std::function<void()> call;
        double due;
        float repeat;
        bool cancelled;
    };
    struct PendingDestroy {
        std::shared_ptr<ObjectAnchor> anchor;
        double due;
    };

    void TakeFrameSubsystems();
    void RunStarts();
    void RunFixedSteps();
    void RunList(std::vector<Component*>& list, void (Component::*hook)(), bool Component::*wants);
    void RunInvokes();
    void ProcessDestroys();
    void DestroyGameObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    static void Compact(std::vector<Component*>& list);
    // One slot a subsystem type that is looked up, numbered on its first lookup in any runtime.
    static std::size_t NextLookupSlot();
    template <typename T>
    static std::size_t LookupSlot() {
        static const std::size_t slot = NextLookupSlot();
        return slot;
    }
    struct Lookup {
        bool done = false;
        void* found = nullptr; // the T* of the slot's type
    };
    static void RemoveFrom(std::vector<Component*>& list, Component* component);

    Runtime* previous_;
    Display display_;
    TimeState time_;
    double fixedAccumulator_ = 0.0;
    SceneManager sceneManager_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::vector<Subsystem*> frameSubsystems_; // the subsystems of the frame being run
    mutable std::vector<Lookup> lookups_;     // by LookupSlot
    std::vector<Component*> pendingStart_;
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    SequenceScheduler sequences_;
    std::vector<InvokeRecord> invokes_;
    std::vector<PendingDestroy> destroys_;
    bool quitting_ = false;
    bool shutDown_ = false;
};

} // namespace engine
