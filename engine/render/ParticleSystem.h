// CPU particles: emission over time, over distance and in bursts, from a shape, with lifetime, speed,
// size and colour over life, gravity, drag and world or local simulation. Drawn by the
// ParticleSystemRenderer on the same object as camera-facing quads.
//
// Particles simulate in Update with game time. They are visual-only: nothing the game reads depends on them,
// so a runtime that shows nothing (headless) leaves them out of the frame. Each system draws its randomness
// from its own generator, so effects never disturb the game's Random.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/render/AnimationClip.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType { Point, Sphere, Hemisphere, Cone, Box };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

// A value picked uniformly between two bounds for each particle (equal bounds: a constant).
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;
    constexpr ParticleRange() = default;
    constexpr ParticleRange(float constant) : min(constant), max(constant) {}
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
    float Pick(RandomGenerator& random) const { return min == max ? min : random.Range(min, max); }
};

// Linear keys over normalised life (0 at birth, 1 at death); no keys reads 1.
struct ParticleCurve {
    std::vector<Keyframe<float>> keys;
    float Evaluate(float t) const;
};

// Colour keys over normalised life; no keys reads white.
struct ParticleGradient {
    std::vector<Keyframe<Color>> keys;
    Color Evaluate(float t) const;
};

struct ParticleBurst {
    float time = 0.0f; // seconds into the cycle
    int count = 10;
    int cycles = 1;
    float repeatInterval = 0.01f;
};

class ParticleSystem : public Component {
public:
    struct Particle {
        Vector3 position; // in the simulation space
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float startSize = 1.0f;
        float rotation = 0.0f; // degrees about the view axis
        Color startColor = Color::white();
        float normalizedAge() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
    };

    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startDelay = 0.0f;
        ParticleRange startLifetime{5.0f};
        ParticleRange startSpeed{5.0f};
        ParticleRange startSize{1.0f};
        ParticleRange startRotation{0.0f};
        // Each particle's colour is picked between the two.
        Color startColor = Color::white();
        Color startColor2 = Color::white();
        // Times the world's gravity (9.81 down).
        float gravityModifier = 0.0f;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1.0f;
        int maxParticles = 1000;
        bool playOnAwake = true;
    };
    struct EmissionModule {
        // The emission switch: off, the system keeps playing but makes no new particles.
        bool enabled = true;
        float rateOverTime = 10.0f;    // particles per second
        float rateOverDistance = 0.0f; // particles per world unit the system moves (trails)
        std::vector<ParticleBurst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        // Cone opening half-angle in degrees; particles leave along local +z.
        float angle = 25.0f;
        float radius = 1.0f;
        Vector3 boxSize{1.0f, 1.0f, 1.0f};
    };
    struct VelocityOverLifetimeModule {
        bool enabled = false;
        Vector3 velocity;  // added, in the simulation space
        float drag = 0.0f; // fraction of speed lost per second
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        ParticleCurve size;
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        ParticleGradient color;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    VelocityOverLifetimeModule velocityOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;

    // Starts (or resumes) playing; with children, every system below this object too.
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless cleared.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles at once, playing or not.
    void Emit(int count);
    // Advances the simulation by `seconds` of game time (Update does this every frame).
    void Simulate(float seconds);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ == State::Playing && emission.enabled && !finished_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    // Size and colour of a particle now, after the over-life modules.
    float CurrentSize(const Particle& particle) const;
    Color CurrentColor(const Particle& particle) const;
    // Position of a particle in world space.
    Vector3 WorldPosition(const Particle& particle) const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };
    void Spawn(int count);
    void EmitOverTime(float dt);
    void EmitBursts(float from, float to);
    void Age(float dt);
    template <typename Action>
    void ForEachSystem(bool withChildren, Action action);

    State state_ = State::Stopped;
    bool finished_ = false; // a one-shot cycle has ended
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    float emitCarry_ = 0.0f;
    Vector3 lastPosition_;
    bool hasLastPosition_ = false;
    std::vector<Particle> particles_;
    RandomGenerator random_;
};

} // namespace engine
