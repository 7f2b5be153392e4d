// Per-edition placement of interface elements.
#include "game/rendering/Retransform.h"

#include "engine/scene/Transform.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/core/Data.h"

namespace game {

bool Retransform::Applies() const {
    if (branding.empty() && platform.empty()) return true;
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
    if (useFullScreenDimension)
        if (const engine::UIRoot* root = sprite->root()) newDimensions = root->size();
    sprite->width = newDimensions.x;
    sprite->height = newDimensions.y;
}

} // namespace game
