// Creates the item objects a kart puts into the world, and counts them so each gets a name of its own.
// The counters restart at every track set-up (Initialize, before the crates are placed).
#pragma once

#include "engine/math/Vector3.h"

#include <string>

namespace engine {
class GameObject;
}

namespace game {

class ItemManager {
public:
    ItemManager() = delete;

    static inline int itemRocketCount = 0;  // rockets and homing rockets
    static inline int itemBalloonCount = 0; // balloons
    static inline int itemBlockCount = 0;   // blocks
    static inline int itemTornadoCount = 0; // tornados and the track's air vents

    static void Initialize();

    // Each creates its template from the bundle "Shared" and initialises the item on it; null (and
    // nothing made) when the template is missing. anOriginController is the user's controllerName.
    static engine::GameObject* spawnItemRocket(engine::Vector3 aSpawnPosition, engine::Vector3 aDirection,
                                               const std::string& anOriginController);
    static engine::GameObject* spawnItemHoming(engine::Vector3 aSpawnPosition, engine::Vector3 aDirection,
                                               const std::string& anOriginController);
    static engine::GameObject* spawnItemBalloon(engine::Vector3 aSpawnPosition, engine::Vector3 aDirection,
                                                const std::string& anOriginController);
    // The hammer rides on aParent (the kart model) for aLifeTime seconds.
    static engine::GameObject* spawnItemHammer(engine::GameObject* aParent, float aLifeTime,
                                               const std::string& anOriginController);
    static engine::GameObject* spawnItemBlock(engine::Vector3 aSpawnPosition,
                                              const std::string& anOriginController);
    static engine::GameObject* spawnItemTornado(engine::Vector3 aSpawnPosition,
                                                const std::string& anOriginController);
};

} // namespace game
