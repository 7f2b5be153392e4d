// Crowd frames.
#include "game/rendering/CrowdScrollScript.h"

#include "engine/content/ExtrasRead.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace game {

namespace {
// Counts time in Update and steps a texture through four vertical offsets, which go to the
// material of the object's renderer if it has one. AddFromSettings only sets how long each step
// lasts.
constexpr int kFrames = 4;
constexpr float kFrameHeight = 0.25f;
} // namespace

engine::Component* CrowdScrollScript::AddFromSettings(engine::GameObject& anObject,
                                                      const engine::ExtrasValue& aSettings) {
    auto* crowd = anObject.AddComponent<CrowdScrollScript>();
    crowd->scrollSpeed = engine::Extras::Float(aSettings, "scrollSpeed", crowd->scrollSpeed);
    return crowd;
}

void CrowdScrollScript::Update() {
    tTime += engine::Time::deltaTime();
    if (tTime > scrollSpeed) {
        // The overshoot is dropped, so one call advances by one step at most, however long the
        // frame was.
        tTime = 0.0f;
        // The index runs 1, 2, 3, 4 and then 1 again, giving offsets 0.25, 0.5, 0.75 and 1.0.
        if (++tIndex > kFrames) tIndex = 1;
    }
    // The renderer's own material: crowds side by side need not cheer in step.
    if (auto* renderer = GetComponent<engine::Renderer>(); renderer && renderer->material())
        renderer->material()->setMainTextureOffset({0.0f, static_cast<float>(tIndex) * kFrameHeight});
}

} // namespace game
