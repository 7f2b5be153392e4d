// Particle emission and simulation.
#include "engine/render/ParticleSystem.h"

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Simulates one particle effect on the CPU. Each step first ages and moves the live particles,
// then spends whatever is left of the step after the start delay on new ones. Emission by time,
// distance, burst or direct request ends in Spawn, which applies the particle limit, places
// newcomers by the shape and converts them to the simulation space. The state, the finished flag
// and the particle list together decide what a step does: a stopped system still ages its
// remaining particles, while Update skips a paused one.
constexpr float Gravity = 9.81f;

// Outside the keyed range the nearest end key's value holds; inside it, the two surrounding keys
// are blended, so keys must be in ascending time. With keys at 0.2 and 0.6, t = 0.3 gives a factor
// of 0.1 / 0.4 = 0.25.
template <typename T, typename Lerp>
T EvaluateKeys(const std::vector<Keyframe<T>>& keys, float t, T none, Lerp lerp) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            return lerp(keys[i - 1].value, keys[i].value, span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f);
        }
    }
    return keys.back().value;
}

} // namespace

float ParticleCurve::Evaluate(float t) const {
    return EvaluateKeys(keys, t, 1.0f,
                        [](float a, float b, float f) { return Mathf::LerpUnclamped(a, b, f); });
}

Color ParticleGradient::Evaluate(float t) const {
    return EvaluateKeys(keys, t, Color::white(),
                        [](Color a, Color b, float f) { return Color::Lerp(a, b, f); });
}

void ParticleSystem::Awake() {
    MarkVisualOnly();
    // The multiplication spreads neighbouring ids over very different seeds, and setting the
    // lowest bit rules out a zero seed.
    random_.InitState(static_cast<std::uint32_t>(GetInstanceID() * 2654435761u) | 1u);
}

void ParticleSystem::Start() {
    if (main.playOnAwake && isStopped() && particles_.empty()) Play(false);
}

void ParticleSystem::Update() {
    if (state_ == State::Paused) return;
    // A stopped system is still simulated while it has particles, so they finish their lives.
    if (state_ == State::Stopped && particles_.empty()) return;
    Simulate(Time::deltaTime());
}

template <typename Action>
void ParticleSystem::ForEachSystem(bool withChildren, Action action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        action(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        // Only a stopped system starts its cycle afresh; a paused one resumes with its time, delay
        // and emission remainder intact.
        if (system.state_ == State::Stopped) {
            system.time_ = 0.0f;
            system.delayLeft_ = system.main.startDelay;
            system.emitCarry_ = 0.0f;
            system.finished_ = false;
            system.hasLastPosition_ = false;
            // Bursts at time zero fire at once.
            system.EmitBursts(-1.0f, 0.0f);
        }
        system.state_ = State::Playing;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEachSystem(withChildren, [behavior](ParticleSystem& system) {
        system.state_ = State::Stopped;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) system.particles_.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        // A stopped system whose last particles are still fading is left alone, since only a
        // playing one can be resumed where it was.
        if (system.state_ == State::Playing) system.state_ = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) { system.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    Spawn(count);
}

void ParticleSystem::Simulate(float seconds) {
    const float dt = Mathf::Max(0.0f, seconds) * main.simulationSpeed;
    // Ageing comes before emission, so the dead make room under the particle limit and newcomers
    // are not moved in the step that creates them.
    Age(dt);
    // A one-shot system stays in the playing state after its cycle ends and turns to stopped only
    // once its last particle is gone.
    if (finished_ && particles_.empty() && state_ == State::Playing) state_ = State::Stopped;
    if (state_ != State::Playing || finished_) return;
    float emitTime = dt;
    // Only the part of the step beyond the delay emits: with 0.1 s of delay left and a 0.25 s
    // step, 0.15 s remain.
    if (delayLeft_ > 0.0f) {
        float used = Mathf::Min(delayLeft_, emitTime);
        delayLeft_ -= used;
        emitTime -= used;
        if (emitTime <= 0.0f) return;
    }
    float from = time_;
    float to = time_ + emitTime;
    // A zero duration would make the fmod below return NaN.
    const float duration = Mathf::Max(main.duration, 0.0001f);
    // A looping step that crosses the end fires bursts in two parts. With duration 5, time 4.9 and
    // 0.3 s to emit, they cover (4.9, 5] and (-1, 0.2]; the negative start lets bursts at time
    // zero fire again.
    if (to >= duration) {
        EmitBursts(from, duration);
        if (main.loop) {
            to = std::fmod(to, duration);
            EmitBursts(-1.0f, to);
        } else {
            to = duration;
            finished_ = true;
        }
    } else {
        EmitBursts(from, to);
    }
    EmitOverTime(emitTime);
    time_ = to;
}

void ParticleSystem::EmitOverTime(float dt) {
    if (!emission.enabled) {
        // Forgetting the position keeps movement made while emission is off from releasing a trail
        // when it is switched on again.
        hasLastPosition_ = false;
        return;
    }
    float amount = emission.rateOverTime * dt;
    if (emission.rateOverDistance > 0.0f) {
        Vector3 now = transform()->position();
        if (hasLastPosition_) amount += Vector3::Distance(now, lastPosition_) * emission.rateOverDistance;
        lastPosition_ = now;
        hasLastPosition_ = true;
    }
    // The fraction is carried to the next step, so low rates emit at high frame rates too: 10 per
    // second in 0.016 s steps adds 0.16 each time and gives the first particle on the seventh
    // step.
    emitCarry_ += amount;
    int whole = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(whole);
    Spawn(whole);
}

void ParticleSystem::EmitBursts(float from, float to) {
    if (!emission.enabled) return;
    for (const ParticleBurst& burst : emission.bursts) {
        const int cycles = Mathf::Max(burst.cycles, 1);
        for (int cycle = 0; cycle < cycles; ++cycle) {
            float at = burst.time + static_cast<float>(cycle) * burst.repeatInterval;
            // The lower bound is excluded and the upper included, so a burst exactly on the border
            // of two steps fires in the first only.
            if (at > from && at <= to) Spawn(burst.count);
        }
    }
}

void ParticleSystem::Age(float dt) {
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    Vector3 gravity = Vector3::down() * (Gravity * main.gravityModifier);
    // Local particles store velocity in the object's space, so world gravity has to be turned into
    // it to keep pulling down.
    if (!world) gravity = transform()->InverseTransformDirection(gravity);
    // Drag 2 over 0.1 s keeps 0.8 of the velocity; the floor at zero stops a long step from
    // reversing it.
    const float keep =
        velocityOverLifetime.enabled ? Mathf::Max(0.0f, 1.0f - velocityOverLifetime.drag * dt) : 1.0f;
    const Vector3 extra = velocityOverLifetime.enabled ? velocityOverLifetime.velocity : Vector3::zero();
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which avoids shifting the list but changes its
            // order. The index stays put so the moved particle is also processed.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        // The extra velocity shifts the position without being stored, so it neither builds up nor
        // suffers drag.
        p.position += (p.velocity + extra) * dt;
        ++i;
    }
}

void ParticleSystem::Spawn(int count) {
    const Transform& t = *transform();
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    const int room = main.maxParticles - particleCount();
    // The room is negative if the limit was lowered below the live count; the loop then does not
    // run.
    count = Mathf::Min(count, room);
    for (int i = 0; i < count; ++i) {
        Vector3 position;
        Vector3 direction = Vector3::forward();
        if (shape.enabled) {
            switch (shape.shapeType) {
            case ParticleSystemShapeType::Point:
                direction = random_.onUnitSphere();
                break;
            case ParticleSystemShapeType::Sphere:
                direction = random_.onUnitSphere();
                position = direction * (shape.radius * random_.value());
                break;
            case ParticleSystemShapeType::Hemisphere:
                direction = random_.onUnitSphere();
                if (direction.z < 0.0f) direction.z = -direction.z;
                position = direction * (shape.radius * random_.value());
                break;
            case ParticleSystemShapeType::Cone: {
                Vector2 disc = random_.insideUnitCircle();
                position = Vector3(disc.x, disc.y, 0.0f) * shape.radius;
                // Tilt grows from straight ahead at the centre to the full angle at the rim. The
                // clamp stays short of 90 degrees, where the tangent has no finite value.
                float spread = Mathf::Tan(Mathf::Clamp(shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
                direction = Vector3(disc.x * spread, disc.y * spread, 1.0f).normalized();
                break;
            }
            case ParticleSystemShapeType::Box:
                position = Vector3::Scale(
                    {random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f)},
                    shape.boxSize);
                break;
            }
        }
        Particle p;
        p.lifetime = Mathf::Max(main.startLifetime.Pick(random_), 0.0001f);
        p.startSize = main.startSize.Pick(random_);
        p.rotation = main.startRotation.Pick(random_);
        p.startColor = Color::Lerp(main.startColor, main.startColor2, random_.value());
        Vector3 velocity = direction * main.startSpeed.Pick(random_);
        if (world) {
            p.position = t.TransformPoint(position);
            p.velocity = t.TransformDirection(velocity);
        } else {
            p.position = position;
            p.velocity = velocity;
        }
        particles_.push_back(p);
    }
}

float ParticleSystem::CurrentSize(const Particle& particle) const {
    float size = particle.startSize;
    if (sizeOverLifetime.enabled) size *= sizeOverLifetime.size.Evaluate(particle.normalizedAge());
    return size;
}

Color ParticleSystem::CurrentColor(const Particle& particle) const {
    Color c = particle.startColor;
    if (colorOverLifetime.enabled) c = c * colorOverLifetime.color.Evaluate(particle.normalizedAge());
    return c;
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) return particle.position;
    return transform()->TransformPoint(particle.position);
}

} // namespace engine
