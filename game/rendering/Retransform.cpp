// Per-edition placement of interface elements.
#include "game/rendering/Retransform.h"

#include "engine/content/ExtrasRead.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/core/Data.h"

namespace game {

// Overrides an element's local position, scale and sprite size while the running edition or
// platform matches. Awake, OnEnable and Update all go through ApplyWhenWanted, so the values are
// written again every frame and win over earlier changes by other code. AddFromSettings fills the
// fields while the object is inactive, then restores its former active state.
void Retransform::AddFromSettings(engine::GameObject& anObject, const engine::ExtrasValue& aSettings) {
    // Settings first: the change is applied as soon as the component wakes.
    const bool wasActive = anObject.activeSelf();
    anObject.SetActive(false);
    auto* change = anObject.AddComponent<Retransform>();
    change->branding = engine::Extras::String(aSettings, "branding");
    change->platform = engine::Extras::String(aSettings, "platform");
    change->newPosition =
        engine::Extras::SizeAt(aSettings, "position", anObject.transform()->localPosition());
    change->newScale = engine::Extras::SizeAt(aSettings, "scale", anObject.transform()->localScale());
    change->useFullScreenDimension = engine::Extras::Bool(aSettings, "useFullScreenDimension", false);
    change->newDimensions = {engine::Extras::Float(aSettings, "width", 0.0f),
                             engine::Extras::Float(aSettings, "height", 0.0f)};
    anObject.SetActive(wasActive);
}

bool Retransform::Applies() const {
    // With neither list given, the change applies everywhere.
    if (branding.empty() && platform.empty()) return true;
    // The running edition's name is looked for inside the setting, so "VeltoGames Lumo" matches
    // "Lumo". A match on edition or platform is enough; both are not required.
    const bool forEdition = !branding.empty() && branding.find(Data::branding) != std::string::npos;
    const bool forPlatform = !platform.empty() && platform.find(Data::platform) != std::string::npos;
    return forEdition || forPlatform;
}

void Retransform::Awake() {
    ApplyWhenWanted();
}

void Retransform::OnEnable() {
    ApplyWhenWanted();
}

void Retransform::Update() {
    ApplyWhenWanted();
}

void Retransform::ApplyWhenWanted() {
    if (Applies()) Apply();
}

void Retransform::Apply() {
    transform()->setLocalPosition(newPosition);
    transform()->setLocalScale(newScale);
    auto* sprite = GetComponent<engine::UISprite>();
    if (!sprite) return;
    // The root's size is read at each application, so the sprite follows a change of it; without a
    // root the dimensions already held are used.
    if (useFullScreenDimension)
        if (const engine::UIRoot* root = sprite->root()) newDimensions = root->size();
    sprite->width = newDimensions.x;
    sprite->height = newDimensions.y;
}

} // namespace game
