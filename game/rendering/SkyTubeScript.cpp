// Sky tube motion.
#include "game/rendering/SkyTubeScript.h"

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace game {

namespace {
constexpr float kDriftShare = 0.1f;
} // namespace

engine::Component* SkyTubeScript::AddFromSettings(engine::GameObject& anObject, const engine::ExtrasValue&) {
    return anObject.AddComponent<SkyTubeScript>();
}

void SkyTubeScript::OnEnable() {
    if (pTurned) return;
    pTurned = true;
    // The look of the clouds must not take from the race's random numbers.
    engine::RandomGenerator random(static_cast<std::uint32_t>(GetInstanceID()) | 1u);
    transform()->Rotate({0.0f, 0.0f, random.Range(0.0f, 360.0f)}, engine::Space::Self);
}

void SkyTubeScript::FixedUpdate() {
    const engine::Quaternion rotation = transform()->rotation();
    // (z + 20) degrees a step would spin the clouds round many times a second; read as tenths of a degree
    // a second the band drifts once round in about three minutes.
    const float degrees = (rotation.z + 20.0f) * kDriftShare * engine::Time::fixedDeltaTime();
    transform()->Rotate({0.0f, 0.0f, degrees}, engine::Space::Self);
    transform()->setLocalScale({1.0f, 1.0f, 1.0f + 0.04f * std::sin(4.0f * rotation.x)});
}

} // namespace game
