// The container object "_ThirdPartyAssets": the advertising managers and the objects of outside SDKs
// hang under it, so they live through every scene change together.
#pragma once

#include "game/core/Manager.h"

namespace game {

class ThirdPartyAssets : public Manager<ThirdPartyAssets> {
public:
    static constexpr const char* ClassName = "ThirdPartyAssets";

    // Puts a manager's object under the container (made first when needed).
    static void Adopt(engine::GameObject* anObject);

    void OnDestroy() override;
};

} // namespace game
