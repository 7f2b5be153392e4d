// Child and layer helpers.
#include "game/core/GameObjectExtensions.h"

namespace game {

// Applies a change to an object's transform children: the active state reaches direct children
// only, while the layer helper calls itself on each child.
void SetChildrenActiveRecursively(engine::GameObject& anObject, bool anActive) {
    engine::Transform* transform = anObject.transform();
    for (int i = 0; i < transform->childCount(); ++i)
        transform->GetChild(i)->gameObject()->SetActive(anActive);
}

void SetLayerRecursively(engine::GameObject& anObject, int aLayer) {
    // Set before the loop, so an object without children still gets it.
    anObject.setLayer(aLayer);
    engine::Transform* transform = anObject.transform();
    for (int i = 0; i < transform->childCount(); ++i)
        SetLayerRecursively(*transform->GetChild(i)->gameObject(), aLayer);
}

} // namespace game
