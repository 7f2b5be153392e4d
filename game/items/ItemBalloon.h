// The water balloon: lobbed ahead of the kart in an arc; where it meets the road it bursts into a puddle
// that makes karts skid for 5 seconds. Walls and the sides of props turn it away and it falls on; one that
// lands anywhere else (grass, a roof) bursts there without a puddle, and one that falls off the world below
// height -100 just goes.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class Rigidbody;
}

namespace game {

class ItemBalloon : public engine::Component {
public:
    float pSpeed = 40.0f;            // forward launch speed
    float pGravity = 20.0f;          // downward acceleration
    float pDistanceToGround = -1.0f; // -1 until measured
    engine::Ref<engine::GameObject> pRoot;
    engine::Ref<engine::GameObject> pBalloon; // the visual child "ItemBalloon"
    engine::Ref<engine::Rigidbody> pRigidBody;
    std::string originController = "NotSet";

    static constexpr float kLaunchLift = 17.0f; // upward launch speed
    static constexpr float kBurstHeight = 0.5f;
    static constexpr float kPuddleSeconds = 5.0f;
    static constexpr float kLowestHeight = -100.0f;
    // A contact whose normal points up more than this is a landing, anything steeper a side.
    static constexpr float kLandingNormal = 0.7f;

    void Initialize(engine::Vector3 aSpawnPosition, engine::Vector3 aDirection,
                    const std::string& anOriginController);

    // Gravity per physics step, so the arc does not depend on the frame rate.
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& aCollision) override;

private:
    void Burst(engine::Vector3 aPoint, engine::Vector3 aNormal);
    void Vanish();
    static bool LandedOnTop(const engine::Collision& aCollision);
};

} // namespace game
