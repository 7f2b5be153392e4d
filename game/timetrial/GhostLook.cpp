// Ghost materials: see-through copies of the kart's own, and no shadow.
#include "game/timetrial/GhostLook.h"

#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/race/KartScript.h"
#include "game/race/presentation/KartPresentation.h"

#include <memory>
#include <vector>

namespace game::GhostLook {

namespace {

// Restyles a finished kart in one pass: its shadow object and road tinting go first, then each
// renderer found below it gets new materials copied from its current ones. Renderers added later
// keep their normal look, and a second pass would copy the copies, ending in names with " (Ghost)"
// twice.
std::shared_ptr<engine::Material> GhostMaterial(const engine::Material& anOriginal) {
    auto ghost = std::make_shared<engine::Material>(anOriginal);
    ghost->name = anOriginal.name + " (Ghost)";
    ghost->setShader(engine::Shader::Find("Wildkart/Transparent"));
    ghost->SetColor("_Color", kTint);
    ghost->SetColor("_RimColor", kRim);
    return ghost;
}

} // namespace

void Apply(KartScript& aKart) {
    if (KartPresentation* looks = aKart.presentation.get()) {
        // The shadow is an object of its own, so turning off shadow casting on the renderers below
        // would not hide it.
        if (engine::Transform* shadow = looks->pKartShadow.get()) shadow->gameObject()->SetActive(false);
        // The road's light would set the colours back to opaque every frame.
        looks->lightTint.materials.clear();
        looks->lightTint.materialCount = 0;
    }
    for (auto* renderer : aKart.gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        std::vector<std::shared_ptr<engine::Material>> materials;
        // Empty slots stay empty, so the new list keeps the length and order of the old one.
        for (const auto& material : renderer->sharedMaterials())
            materials.push_back(material ? GhostMaterial(*material) : nullptr);
        renderer->setSharedMaterials(std::move(materials));
        renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
    }
}

} // namespace game::GhostLook
