// Game time: scaled frame time, the fixed physics step, unscaled and real time, and the frame count.
#pragma once

namespace engine {

struct TimeState {
    double time = 0.0;         // game time since start, seconds (scaled)
    float deltaTime = 0.0f;    // game time of this frame, seconds
    double unscaledTime = 0.0; // time since start ignoring the time scale
    float unscaledDeltaTime = 0.0f;
    double realtimeSinceStartup = 0.0; // wall-clock (or the headless clock) since start
    double fixedTime = 0.0;            // game time of the current or last fixed step
    float fixedDeltaTime = 0.02f;      // the physics step
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    long frameCount = 0;
    bool inFixedTimeStep = false;
    // How far the game time is past the last fixed step, 0 to 1, for interpolating physics poses.
    float fixedStepFraction = 0.0f;

    // Game-time deadlines are met within float noise: 150 frames of 0.02 s make 3 s.
    static constexpr double kDeadlineTolerance = 1e-5;
};

// The current runtime's clock, in the engine's vocabulary.
namespace Time {
TimeState& state();
inline float time() {
    return static_cast<float>(state().time);
}
// Inside FixedUpdate this is the fixed step.
inline float deltaTime() {
    return state().inFixedTimeStep ? state().fixedDeltaTime : state().deltaTime;
}
inline float fixedDeltaTime() {
    return state().fixedDeltaTime;
}
inline float unscaledTime() {
    return static_cast<float>(state().unscaledTime);
}
inline float unscaledDeltaTime() {
    return state().unscaledDeltaTime;
}
inline float realtimeSinceStartup() {
    return static_cast<float>(state().realtimeSinceStartup);
}
inline float fixedTime() {
    return static_cast<float>(state().fixedTime);
}
inline long frameCount() {
    return state().frameCount;
}
inline float timeScale() {
    return state().timeScale;
}
inline void setTimeScale(float scale) {
    state().timeScale = scale < 0.0f ? 0.0f : scale;
}
} // namespace Time

} // namespace engine
