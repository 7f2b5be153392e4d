// The homing rocket: a ground-bound bomb that runs along the track path at 60 units a second for up to 30
// seconds, steering at a point a little further along the path, or at the kart ahead of it within 40
// units, and explodes on the first kart it reaches that is neither hit already nor in a tank.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class Rigidbody;
}

namespace game {

class ItemHoming : public engine::Component {
public:
    float pSpeed = 60.0f;
    float pLifetime = 30.0f;
    float pGravity = 40.0f; // while not grounded
    bool pIsGrounded = true;
    engine::Ref<engine::GameObject> pRoot;
    engine::Ref<engine::GameObject> pBomb;   // the visual child "ItemHoming"
    engine::Ref<engine::GameObject> pShadow; // the shadow child "ItemHomingShadow"
    engine::Ref<engine::Rigidbody> pRigidBody;
    std::string originController = "NotSet";
    float trackProgression = 0.0f; // its own normalized distance along the track path
    int pSplineKnot = 0;
    engine::Vector3 pSplineTangent;
    engine::Vector3 pTargetPosition;

    static constexpr float kMass = 2000.0f;
    static constexpr float kPathLead = 0.025f;  // the path target's lead, in normalized distance
    static constexpr float kChaseRange = 40.0f; // karts ahead this near are chased
    static constexpr float kHitRange = 2.0f;
    static constexpr float kTurnFactor = -1.6f; // degrees per unit of the target's sideways offset

    void Initialize(engine::Vector3 aSpawnPosition, engine::Vector3 aDirection,
                    const std::string& anOriginController);

    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& aCollision) override;
    void OnCollisionStay(const engine::Collision& aCollision) override;

private:
    void UpdateTarget();
    void Explode();
    void BendAlongWall(const engine::Collision& aCollision);
};

} // namespace game
