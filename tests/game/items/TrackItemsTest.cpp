// Items on a real track: the set-up's vents and pickups, and a homing rocket fired from second place that
// follows the road to the leader.
#include "ItemTestSupport.h"
#include "game/items/ItemRules.h"
#include "game/items/ItemVent.h"
#include "game/items/PickupItem.h"
#include "game/items/PickupStar.h"

namespace game::testing {
namespace {

class TrackRace : public KartTest {
protected:
    TrackRace() {
        GameScenes::Register(runtime.sceneManager(), {ReadAsset("Globals.txt"), ReadAsset("SharedData.txt")});
    }
};

TEST_F(TrackRace, TheSetUpPutsAVentAtEveryVentMarkerAndPickupsOnTheRoadUnderTheirMarkers) {
    Data::track = "CityTrack1";
    auto* flow = GameObject::Create("LevelScript")->AddComponent<LevelScript>();
    for (int frame = 0; frame < 20 && !flow->levelLoaded; ++frame)
        Frames(1);
    ASSERT_TRUE(flow->levelLoaded);
    int markers = 0, vents = 0, crates = 0, stars = 0;
    for (GameObject* object : ItemRules::ActiveSceneObjects()) {
        const std::string& name = object->name();
        if (name.find("Vent_") != std::string::npos) ++markers;
        vents += object->GetComponent<ItemVent>() ? 1 : 0;
        crates += object->GetComponent<PickupItem>() ? 1 : 0;
        stars += object->GetComponent<PickupStar>() ? 1 : 0;
    }
    EXPECT_GT(markers, 0);
    EXPECT_EQ(vents, markers);
    EXPECT_EQ(ItemManager::itemTornadoCount, 0) << "the set-up restarts the counters after the vents";
    EXPECT_GT(crates, 0);
    EXPECT_GT(stars, 0);
    EXPECT_NE(PickupItem::mainItem, nullptr);
    EXPECT_EQ(PickupsManager::starsCollected, 0);
}

TEST_F(TrackRace, AHomingRocketFiredFromSecondPlaceReachesTheLeaderOnTheCityTrack) {
    KartPlayer::autopilot = true;
    Data::track = "CityTrack1";
    auto* flow = GameObject::Create("LevelScript")->AddComponent<LevelScript>();
    for (int frame = 0; frame < 20 && !flow->levelLoaded; ++frame)
        Frames(1);
    ASSERT_TRUE(flow->levelLoaded);
    // Nobody else has items: the one homing rocket is all that can hit the leader.
    for (GameObject* object : ItemRules::ActiveSceneObjects())
        if (object->GetComponent<PickupItem>()) engine::Object::Destroy(object);
    flow->levelState = LevelScript::COUNTDOWN;
    flow->StartRace();
    // Two karts: the computer driver waits at the start until the player is well away, out of the rocket's
    // sight (40 units), so the rocket has to follow the road before it can see its target.
    for (std::size_t i = 1; i + 1 < TrackData::kartList.size(); ++i)
        engine::Object::Destroy(TrackData::kartList[i]->gameObject());
    KartScript& waiting = *TrackData::kartList.front();
    waiting.setEnabled(false);
    Seconds(4.0f);
    waiting.setEnabled(true);
    Seconds(1.0f);
    ASSERT_EQ(GameData::kartPosition.size(), 2u);
    const float start = Vector3::Distance(GameData::kartPosition[0]->transform()->position(),
                                          GameData::kartPosition[1]->transform()->position());
    ASSERT_GT(start, 40.0f);
    KartController& leader = *GameData::kartPosition[0];
    KartController& second = *GameData::kartPosition[1];
    ASSERT_FALSE(leader.pGotHit || second.pGotHit);
    ItemManager::itemRocketCount = 0;
    second.equipItemHoming();
    Frames(1);
    ASSERT_NE(GameObject::Find("ItemHoming1"), nullptr);
    float flight = 0.0f;
    while (GameObject::Find("ItemHoming1") && flight < 31.0f) {
        Frames(1);
        flight += 0.02f;
    }
    EXPECT_LT(flight, 30.0f) << "the rocket went off before its time ran out";
    EXPECT_EQ(leader.controllerState, ControllerState::HITROCKET)
        << "the leader, " << start << " units ahead, was hit";
    EXPECT_EQ(ItemStatistics::tallies["Homing"].hits, 1);
    std::printf("  homing rocket: %.1f units behind the leader, hit after %.1f s\n", start, flight);
}

} // namespace
} // namespace game::testing
