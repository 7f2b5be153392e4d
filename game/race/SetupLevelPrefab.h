// Placed in each track scene: applies the track's sun, ambient light, fog and skybox when the scene loads,
// then removes itself.
#pragma once

#include "engine/math/Color.h"
#include "engine/render/ExtrasValue.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {
class Material;
}

namespace game {

class SetupLevelPrefab : public engine::Component {
public:
    bool toggleToUpdate = false;
    engine::Color sunColor = engine::Color::white();
    engine::Color ambientColor = engine::Color::white();
    std::shared_ptr<engine::Material> skyboxMaterial;
    engine::Color fogColor = engine::Color::white();
    float fogDensity = 0.002f;

    // Runs once the whole scene is in (its "SunLight" included), then the component goes.
    void Start() override;
    void Setup();

    // The component from a track file's extras: {"toggleToUpdate", "sunColor", "ambientColor",
    // "skyboxMaterial" (a material path of the bundle "Shared"), "fogColor", "fogDensity"}.
    static engine::Component* AddFromSettings(engine::GameObject& anObject,
                                              const engine::ExtrasValue& aSettings);
};

} // namespace game
