// An air vent of the track: a permanent fan that spins karts passing within 3 units, like a tornado that
// never dies down. The track set-up puts one at every scene object named with "Vent_".
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace game {

class ItemVent : public engine::Component {
public:
    engine::Ref<engine::GameObject> pRoot;
    engine::Ref<engine::GameObject> pVent; // the visual child "Vent"

    void Initialize(engine::Vector3 aSpawnPosition);
    // A vent from "Effects/Vent_Prefab" at every active object whose name contains "Vent_".
    static void CreateTrackVents();

    void FixedUpdate() override;
};

} // namespace game
