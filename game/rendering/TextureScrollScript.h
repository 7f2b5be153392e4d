// Scrolls the main texture of its renderer's material (turbo pads, the nitro speed lines), keeping the
// offset in [0, 1], and leaves the material at offset zero when it goes.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/ExtrasValue.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {
class Material;
}

namespace game {

class TextureScrollScript : public engine::Component {
public:
    engine::Vector2 ScrollVector{0.0f, -1.0f}; // offset change per second
    engine::Vector2 pAccumulatedScrollVector{0.0f, 0.0f};
    std::shared_ptr<engine::Material> pMaterial;

    static engine::Component* AddFromSettings(engine::GameObject& anObject,
                                              const engine::ExtrasValue& aSettings);
    // Each component of an offset brought back into [0, 1] after one step.
    static engine::Vector2 Wrap(engine::Vector2 anOffset);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace game
