// Prop rotation.
#include "game/rendering/RotatorScript.h"

#include "engine/content/ExtrasRead.h"
#include "engine/scene/Transform.h"
#include "game/core/Data.h"

namespace game {

// Adds a fixed rotation to the object in each unpaused Update, with the amount taken from the
// "rotation" setting.
engine::Component* RotatorScript::AddFromSettings(engine::GameObject& anObject,
                                                  const engine::ExtrasValue& aSettings) {
    auto* rotator = anObject.AddComponent<RotatorScript>();
    rotator->RotationVector = engine::Extras::SizeAt(aSettings, "rotation", rotator->RotationVector);
    return rotator;
}

void RotatorScript::Update() {
    if (Data::pause) return;
    // The step is not scaled by frame time: 2 degrees a frame is 120 degrees a second at 60
    // frames.
    transform()->Rotate(RotationVector, engine::Space::Self);
}

} // namespace game
