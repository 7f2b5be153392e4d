// Helpers over an object's children and layers.
#pragma once

#include "engine/scene/GameObject.h"

namespace game {

// Shows or hides every direct child (grandchildren keep their own state, whatever the name says).
void SetChildrenActiveRecursively(engine::GameObject& anObject, bool anActive);
// The layer of the object and of all its descendants.
void SetLayerRecursively(engine::GameObject& anObject, int aLayer);

} // namespace game
