// An engine service driven by the frame loop (physics, rendering, audio, input), in its own back-end.
#pragma once

namespace engine {

class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Lower runs first within each phase.
    virtual int order() const { return 0; }
    // Start of a frame, before any component runs (input polling).
    virtual void BeginFrame() {}
    // Once per fixed step, after every FixedUpdate (the physics world steps and reports contacts here).
    virtual void FixedStep(float /*stepSeconds*/) {}
    // After Update and the sequences, before LateUpdate (animation sampling).
    virtual void AfterUpdate() {}
    // After LateUpdate: draw, mix, present.
    virtual void Render() {}
    // After end-of-frame sequences, before destroyed objects are removed.
    virtual void EndFrame() {}
};

} // namespace engine
