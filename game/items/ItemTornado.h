// The tornado: dropped behind a kart, it spins every kart that comes within 3 units for 10 seconds, the
// kart that dropped it included.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <string>

namespace game {

class ItemTornado : public engine::Component {
public:
    float pLifetime = 10.0f;
    engine::Ref<engine::GameObject> pRoot;
    engine::Ref<engine::GameObject> pTornado; // the visual child "ItemTornado"
    std::string originController = "NotSet";

    static constexpr float kReach = 3.0f;
    static constexpr float kSpinDegreesPerStep = 10.0f;
    // The visual's turn each physics step about its own axis (the vent's fan turns alike).
    static const engine::Quaternion kSpinPerStep;

    void Initialize(engine::Vector3 aSpawnPosition, const std::string& anOriginController);

    void FixedUpdate() override;

    // Gives every kart within reach of a point a tornado hit, ghosts included; the hits on racing karts
    // other than anOwner count for aStatisticsItem.
    static void StrikeKartsNear(engine::Vector3 aPoint, const std::string& anOwner,
                                const std::string& aStatisticsItem);
};

} // namespace game
