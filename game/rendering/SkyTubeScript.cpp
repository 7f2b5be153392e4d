// Sky tube motion.
#include "game/rendering/SkyTubeScript.h"

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace game {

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
    transform()->Rotate({0.0f, 0.0f, rotation.z + 20.0f}, engine::Space::Self);
    transform()->setLocalScale({1.0f, 1.0f, 1.0f + 0.04f * std::sin(4.0f * rotation.x)});
}

} // namespace game
