// The container of the outside SDKs' objects.
#include "game/ads/ThirdPartyAssets.h"

#include "engine/scene/Transform.h"

namespace game {

void ThirdPartyAssets::Adopt(engine::GameObject* anObject) {
    Initialize();
    if (anObject && managerObject) anObject->transform()->SetParent(managerObject->transform(), false);
}

void ThirdPartyAssets::OnDestroy() {
    initialized = false;
    instance = nullptr;
}

} // namespace game
