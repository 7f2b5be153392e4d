// The block: a heavy obstacle dropped behind a kart. Karts running into it lose speed and wear it down,
// 0.5 per contact point per physics step; a kart in a tank knocks it away and breaks it; rockets and hammers
// break it at once. Kept in TrackData.blockList while it stands.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <string>

namespace game {

class ItemBlock : public engine::Component {
public:
    float pHealth = 100.0f; // breaks at 0 or below
    float pGravity = 100.0f;
    engine::Ref<engine::GameObject> pRoot;
    engine::Ref<engine::GameObject> pBlock; // the visual child "ItemBlock"
    std::string originController = "NotSet";
    float pSoundDelay = 0.0f; // seconds until the next bounce sound may play
    engine::Ref<ItemBlock> script;

    // What a rocket or hammer takes off.
    static constexpr float kItemDamage = 200.0f;
    static constexpr float kContactWear = 0.5f;

    void Initialize(engine::Vector3 aSpawnPosition, const std::string& anOriginController);

    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& aCollision) override;
    void OnCollisionStay(const engine::Collision& aCollision) override;
    void OnDestroy() override;

private:
    void Break();
    void RemoveFromTrack();
};

} // namespace game
