// The rocket: flies straight along its launch direction at 150 units a second for 3 seconds and explodes
// on the first kart or block it comes close to, on an invisible wall, or when its time is up; the blast
// hits every kart within 8 units except the one that fired it.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class Rigidbody;
}

namespace game {

class ItemRocket : public engine::Component {
public:
    float pSpeed = 150.0f;  // units per second
    float pLifetime = 3.0f; // seconds left before it explodes by itself
    float pGravity = 40.0f; // units per second squared, applied each physics step
    engine::Ref<engine::GameObject> pRoot;
    engine::Ref<engine::GameObject> pRocket; // the visual child "ItemRocket"
    engine::Ref<engine::Rigidbody> pRigidBody;
    engine::Ref<engine::GameObject> pRocketTrail;
    std::string originController = "NotSet";

    // Radii of a direct hit on a kart and on a block, and of the blast.
    static constexpr float kKartHitRange = 3.0f;
    static constexpr float kBlockHitRange = 2.0f;
    static constexpr float kBlastRadius = 8.0f;

    void Initialize(engine::Vector3 aSpawnPosition, engine::Vector3 aDirection,
                    const std::string& anOriginController);

    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& aCollision) override;
    void OnCollisionStay(const engine::Collision& aCollision) override;

private:
    // Blast damage, the explosion effect and its sound.
    void Explode();
    void ReleaseTrail();
    // Explodes and goes; a released trail is left to fade where it is.
    void Detonate(bool aReleaseTrail = true);
    void StopAtInvisibleWall(const engine::Collision& aCollision);
    void SetTrailEmission(bool anEmitting);
};

} // namespace game
