// Places the race's item crates and stars on the road below their marker objects in the track scene, and
// keeps the count of stars the human drivers collect in the race.
#pragma once

#include "engine/math/Vector3.h"

#include <string>

namespace engine {
class GameObject;
}

namespace game {

class PickupsManager {
public:
    PickupsManager() = delete;

    static inline int starsCollected = 0;

    // A crate at every active object whose name contains "PickupItem", a star at every one whose name
    // contains "PickupStar". Called by the track set-up after ItemManager.Initialize.
    static void Initialize();
    // Null when there is no road within 20 units below aPosition.
    static engine::GameObject* createPickupItem(engine::Vector3 aPosition, const std::string& aName);
    static engine::GameObject* createPickupStar(engine::Vector3 aPosition, const std::string& aName);
    // Adds the race's stars to the lasting total.
    static void CalculateTotalStars();
    static void MultiplyStarsCollected(int anAmount);
};

} // namespace game
