// The track's lighting and fog.
#include "game/race/SetupLevelPrefab.h"

#include "engine/content/ExtrasRead.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "game/core/Loader.h"

namespace game {

// Carries a track's lighting from its settings into the global render settings, once.
// AddFromSettings fills the component's fields when the track is built; Start later pushes them
// out through Setup and destroys the component, since nothing reads it afterwards.
void SetupLevelPrefab::Start() {
    Setup();
    engine::Object::Destroy(this);
}

void SetupLevelPrefab::Setup() {
    engine::RenderSettings::skybox = skyboxMaterial;
    engine::RenderSettings::ambientLight = ambientColor;
    // A scene without a "SunLight" object, or one whose object has no light, still gets its
    // ambient light, skybox and fog.
    if (engine::GameObject* sun = engine::GameObject::Find("SunLight"))
        if (auto* light = sun->GetComponent<engine::Light>()) {
            light->color = sunColor;
            light->shadowBias = 0.15f;
        }
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogColor = fogColor;
    engine::RenderSettings::fogDensity = fogDensity;
    // The pickups' rim takes the ambient colour so that it matches the track; a material that does
    // not load is skipped.
    for (const char* path : {"Pickups/PickupItem_Material", "Pickups/PickupStar_Texture"})
        if (auto material = Loader::LoadMaterial("Shared", path))
            material->SetColor("_RimColor", ambientColor);
}

engine::Component* SetupLevelPrefab::AddFromSettings(engine::GameObject& anObject,
                                                     const engine::ExtrasValue& aSettings) {
    namespace Extras = engine::Extras;
    auto* setup = anObject.AddComponent<SetupLevelPrefab>();
    setup->toggleToUpdate = Extras::Bool(aSettings, "toggleToUpdate", false);
    // Each field's current value is passed as the fallback, so a missing key keeps the class
    // default, such as a fog density of 0.002.
    setup->sunColor = Extras::ColorAt(aSettings, "sunColor", setup->sunColor);
    setup->ambientColor = Extras::ColorAt(aSettings, "ambientColor", setup->ambientColor);
    // Without a skybox path the pointer stays null, and Setup then assigns that null as the
    // scene's skybox.
    if (const std::string sky = Extras::String(aSettings, "skyboxMaterial"); !sky.empty())
        setup->skyboxMaterial = Loader::LoadMaterial("Shared", sky);
    setup->fogColor = Extras::ColorAt(aSettings, "fogColor", setup->fogColor);
    setup->fogDensity = Extras::Float(aSettings, "fogDensity", setup->fogDensity);
    return setup;
}

} // namespace game
