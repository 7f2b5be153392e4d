// Moves and resizes an interface element for the editions and platforms it names: a new local position
// and scale, and for a sprite a new size, the full screen's if asked.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/ExtrasValue.h"
#include "engine/scene/Component.h"

#include <string>

namespace game {

class Retransform : public engine::Component {
public:
    std::string branding; // the editions it applies to, e.g. "VeltoGames Lumo"; empty for none
    std::string platform; // the platforms it applies to; empty for none
    engine::Vector3 newPosition;
    engine::Vector3 newScale{1.0f, 1.0f, 1.0f};
    bool useFullScreenDimension = false;
    engine::Vector2 newDimensions; // sprite size, virtual units

    // Reads "branding", "platform", "position", "scale", "useFullScreenDimension", "width" and
    // "height".
    static void AddFromSettings(engine::GameObject& anObject, const engine::ExtrasValue& aSettings);

    // Whether the change applies to the running edition and platform.
    bool Applies() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void ApplyWhenWanted();
    void Apply();
};

} // namespace game
