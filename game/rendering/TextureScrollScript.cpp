// Texture scrolling with wrap-around.
#include "game/rendering/TextureScrollScript.h"

#include "engine/content/ExtrasRead.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace game {

namespace {
// Moves a texture offset by speed times frame time and wraps it so that it stays small. Awake
// fetches the renderer's shared material, Update accumulates and writes the offset, and OnDestroy
// puts it back to zero.
float WrapOne(float aValue) {
    if (aValue > 1.0f) return aValue - 1.0f;
    if (aValue < 0.0f) return aValue + 1.0f;
    return aValue;
}
} // namespace

engine::Component* TextureScrollScript::AddFromSettings(engine::GameObject& anObject,
                                                        const engine::ExtrasValue& aSettings) {
    auto* scroller = anObject.AddComponent<TextureScrollScript>();
    scroller->ScrollVector = {engine::Extras::Float(aSettings, "x", scroller->ScrollVector.x),
                              engine::Extras::Float(aSettings, "y", scroller->ScrollVector.y)};
    return scroller;
}

engine::Vector2 TextureScrollScript::Wrap(engine::Vector2 anOffset) {
    // One step corrects by 1 at most: 1.02 becomes 0.02 and -0.25 becomes 0.75, but 2.5 would only
    // become 1.5.
    return {WrapOne(anOffset.x), WrapOne(anOffset.y)};
}

void TextureScrollScript::Awake() {
    if (auto* renderer = GetComponent<engine::Renderer>()) pMaterial = renderer->sharedMaterial();
}

void TextureScrollScript::Update() {
    if (!pMaterial) return;
    pAccumulatedScrollVector = Wrap(pAccumulatedScrollVector + ScrollVector * engine::Time::deltaTime());
    pMaterial->setMainTextureOffset(pAccumulatedScrollVector);
}

void TextureScrollScript::OnDestroy() {
    // The material is shared and can outlive this component, so it would otherwise keep the last
    // offset.
    if (pMaterial) pMaterial->setMainTextureOffset({0.0f, 0.0f});
}

} // namespace game
