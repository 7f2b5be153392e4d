// Rules the item objects share: the karts they may strike, whether a strike takes effect, the medal
// progress for player one's hits, item sounds, and the ground alignment of a projectile's visual.
#pragma once

#include "engine/math/Vector3.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class GameObject;
struct RaycastHit;
class Rigidbody;
class Transform;
} // namespace engine

namespace game {

class KartController;

namespace ItemRules {

// The karts' controllers in TrackData.kartList order, without the one named anOriginController, read from
// the list as the loop goes: the items ask every step, and a list built each time would cost an allocation.
class OtherKarts {
public:
    class Iterator {
    public:
        Iterator(const OtherKarts& aKarts, std::size_t anIndex);
        KartController* operator*() const;
        Iterator& operator++();
        bool operator==(const Iterator& anOther) const { return index_ == anOther.index_; }

    private:
        void SkipOthers();
        const OtherKarts* karts_;
        std::size_t index_;
    };

    explicit OtherKarts(const std::string& anOriginController) : origin_(anOriginController) {}
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const;

private:
    const std::string& origin_;
};

inline OtherKarts KartsOtherThan(const std::string& anOriginController) {
    return OtherKarts(anOriginController);
}
// A hit by a rocket, homing rocket, hammer or tornado changes a kart neither hit already nor in a tank.
bool IsVulnerable(const KartController& aTarget);
// Player one's hit of a kart still racing, unshielded and not hit already counts towards HIT25OPPONENTS.
void CountOpponentHit(const std::string& anOriginController, const KartController& aTarget);
// A 3D sound on the object, unless the race is over.
void PlaySound3D(const std::string& aSound, engine::GameObject* anObject);
// Looping.
void PlayLoop3D(const std::string& aSound, engine::GameObject* anObject);
// An effect from the bundle "Shared" at a position with identity rotation, gone after aLifetime seconds.
engine::GameObject* SpawnEffect(const std::string& anEffect, engine::Vector3 aPosition, float aLifetime);

// The flying item's rigid body (the template's, else a new one): rotation frozen, no engine gravity (the
// item applies its own), interpolated unless the cameras follow in the physics step.
engine::Rigidbody* AddFlightBody(engine::GameObject& anItem);

// A pickup's shadow: turned from the pickup's up onto the ground's normal under it, and hidden until the
// pickup shows it. Returns where the shadow lies, just above the ground point.
engine::Vector3 LayPickupShadow(engine::GameObject* aShadow, const engine::Transform& aPickup,
                                const engine::RaycastHit& aGround);

// Every active object of the loaded scenes at this moment (objects made later are not in the list).
std::vector<engine::GameObject*> ActiveSceneObjects();

// Lays a visual along the road below its root: the road normal from a ray down from 1 unit above the root
// (layer 12 only, at most aMaxDistance) becomes the visual's forward, and the root's forward its up. False
// without a hit, when the visual keeps its rotation. aHitDistance receives the hit's distance.
bool AlignToGround(const engine::Transform& aRoot, engine::Transform& aVisual, float aMaxDistance,
                   float& aHitDistance);

} // namespace ItemRules
} // namespace game
