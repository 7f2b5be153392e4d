// What the items do to karts: the rocket and its blast, the tank's shield, the hammer, the tornado, the
// balloon's puddle and the block.
#include "ItemTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "game/items/ItemBlock.h"
#include "game/items/ItemRocket.h"

namespace game::testing {
namespace {

// A kart counts as hit if its flag is set or it is in any state but RACING, so the same check
// serves rockets, tornados, puddles and the rest.
bool Hit(const KartController& aKart) {
    return aKart.pGotHit || aKart.controllerState != ControllerState::RACING;
}

// Target, near and far stand at 0, about 6.3 and 9.5 units from the target's place, so they lie on
// both sides of the blast's 8 units. The kart already hit is 6 units away: within reach, and
// spared only because of its state.
TEST_F(ItemPadTest, ARocketsBlastHitsEveryKartWithinEightUnitsButItsOwnerAndKartsAlreadyHit) {
    // The owner fires along +z; the rocket meets the target 40 units on. Bystanders stand round the target.
    KartController& owner = *AddKart("Croc", {0, 0, -200})->controller;
    KartController& target = *AddKart("Cat", {0, 0, -160})->controller;
    KartController& near = *AddKart("Dog", {6, 0, -158})->controller;
    KartController& far = *AddKart("Pig", {-9.5f, 0, -160})->controller;
    KartController& alreadyHit = *AddKart("Baboon", {0, 0, -154})->controller;
    // Makes the owner player one, since the medal progress checked below counts hits made by that
    // player.
    GameData::playerData[0].playerControllerName = owner.controllerName;
    Frames(1);
    // Flag, state and timer are set by hand, as if an earlier rocket had struck. The timer runs
    // down from 0.25, so a value below that at the end is the sign that the blast did not start
    // the hit over.
    alreadyHit.pGotHit = true;
    alreadyHit.controllerState = ControllerState::HITROCKET;
    alreadyHit.pStateHitRocketTime = 0.25f;
    // Medal progress is compared with this starting count, so the test does not depend on it being
    // 0.
    const int hits = MedalProgress(MedalsManager::HIT25OPPONENTS);

    owner.equipItemRocket();
    Frames(1);
    ASSERT_NE(GameObject::Find("ItemRocket1"), nullptr);
    // The rocket has 40 units to go at 150 a second, about 0.27 seconds. The loop ends when it is
    // gone, and the frame limit keeps a rocket that misses from running on.
    for (int frame = 0; frame < 30 && GameObject::Find("ItemRocket1"); ++frame)
        Frames(1);
    EXPECT_EQ(GameObject::Find("ItemRocket1"), nullptr) << "the rocket exploded";
    EXPECT_EQ(target.controllerState, ControllerState::HITROCKET);
    EXPECT_EQ(near.controllerState, ControllerState::HITROCKET);
    EXPECT_FALSE(Hit(far)) << "9.5 units off";
    EXPECT_FALSE(Hit(owner));
    EXPECT_LT(alreadyHit.pStateHitRocketTime, 0.25f) << "a kart already hit is not hit again";
    // The two are the target and the near kart; neither the owner nor the kart already hit adds to
    // the count.
    EXPECT_EQ(MedalProgress(MedalsManager::HIT25OPPONENTS), hits + 2) << "two opponents hit by player one";
    EXPECT_EQ(ItemStatistics::tallies["Rocket"].hits, 2);
}

TEST_F(ItemPadTest, ARocketWithNothingInItsWayBlowsUpAfterThreeSecondsAbout450UnitsOn) {
    KartController& owner = *AddKart("Croc", {0, 0, -280})->controller;
    // Three seconds at 150 units a second make 450, which takes the rocket from about z -280 to
    // 170. The waiting kart stands there but 5 units to the side: out of the rocket's path, yet
    // within the 8 units of its blast.
    KartController& waiting = *AddKart("Cat", {5, 0, 170})->controller;
    Frames(1);
    owner.equipItemRocket();
    Frames(1);
    engine::GameObject* rocket = GameObject::Find("ItemRocket1");
    ASSERT_NE(rocket, nullptr);
    const float start = rocket->transform()->position().z;
    Seconds(2.9f);
    // The rocket has to be alive still, at 2.9 of its 3 seconds, before its pointer is used on the
    // next line.
    ASSERT_NE(GameObject::Find("ItemRocket1"), nullptr);
    EXPECT_NEAR(rocket->transform()->position().z - start, 150.0f * 2.9f, 6.0f) << "straight on at 150";
    // This brings the flight to 3.1 seconds, just past its end.
    Seconds(0.2f);
    EXPECT_EQ(GameObject::Find("ItemRocket1"), nullptr);
    EXPECT_EQ(waiting.controllerState, ControllerState::HITROCKET) << "the blast reached the kart at its end";
}

// Every strike is tried against a tank and against a plain kart. The plain kart proves that the
// strike really lands; without it, a rocket that missed would look like a tank that held.
TEST_F(ItemPadTest, ATankShrugsOffRocketsHammersTornadosPuddlesAndHazardsButBlocksStillSlowIt) {
    struct Case {
        const char* name;
        Vector3 at;
        std::function<void(KartController& aVictim, KartController& aThrower)> strike;
    };
    const Case cases[] = {
        {"rocket",
         {0, 0, -150},
         [](KartController&, KartController& aThrower) { aThrower.equipItemRocket(); }},
        {"hammer",
         {3.5f, 0, -200},
         [](KartController&, KartController& aThrower) { aThrower.equipItemHammer(); }},
        {"tornado",
         {0, 0, -150},
         [](KartController& aVictim, KartController& aThrower) {
             ItemManager::spawnItemTornado(aVictim.transform()->position(), aThrower.controllerName);
         }},
        {"puddle", {kPuddleLane, 0, -35}, [](KartController&, KartController&) {}},
        {"hazard", {kOilLane, 0, -35}, [](KartController&, KartController&) {}},
    };
    for (const Case& c : cases)
        for (bool tank : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (tank ? " against a tank" : " against a plain kart"));
            KartController& thrower = *AddKart("Croc", {0, 0, -200})->controller;
            KartController& victim = *AddKart("Cat", c.at)->controller;
            Frames(1);
            if (tank) victim.equipItemTank();
            c.strike(victim, thrower);
            bool struck = false;
            // The loop stops at the first hit. A tank is therefore watched for the full 150 frames
            // and must hold out through all of them.
            for (int frame = 0; frame < 150 && !struck; ++frame) {
                Frames(1);
                struck = Hit(victim);
            }
            EXPECT_EQ(struck, !tank);
            // The next round reuses the same kart names in the same scene, so karts and leftover
            // items have to go first. A hammer or tornado left behind could strike the next
            // victim. The frame lets the destruction happen before the kart list is emptied.
            for (KartScript* kart : {thrower.pKartScript.get(), victim.pKartScript.get()})
                engine::Object::Destroy(kart->gameObject());
            for (const char* item : {"ItemHammer", "ItemTornado1", "ItemTornado2"})
                if (GameObject* left = GameObject::Find(item)) engine::Object::Destroy(left);
            Frames(1);
            TrackData::kartList.clear();
        }

    // A block slows a tank like any kart; driving into one, the tank knocks it away and breaks it.
    KartScript& tank = *AddKart("Cat", {0, 0, -200});
    Frames(1);
    tank.controller->equipItemTank();
    tank.currentSpeed = 30.0f;
    // Calls the block's effect directly, so the loss of speed is checked apart from the collision
    // that follows.
    tank.controller->hitItemBlock();
    EXPECT_LT(tank.currentSpeed, 30.0f);
    ItemManager::spawnItemBlock({0, 0, -190}, "Nobody");
    ASSERT_EQ(TrackData::blockList.size(), 1u);
    tank.controller->inputVerAxis = 1.0f;
    tank.currentSpeed = 20.0f;
    // The tank starts 10 units from the block at speed 20 with full throttle. The loop ends as
    // soon as the block has left the list.
    for (int frame = 0; frame < 100 && !TrackData::blockList.empty(); ++frame)
        Frames(1);
    EXPECT_TRUE(TrackData::blockList.empty());
    EXPECT_EQ(GameObject::Find("ItemBlock1"), nullptr);
}

TEST_F(ItemPadTest, AKartPressingOnABlockWearsItDownAndLosesSpeed) {
    KartScript& kart = *AddKart("Cat", {0, 0, -200});
    Frames(1);
    ItemBlock* block = ItemManager::spawnItemBlock({0, 0, -195}, "Nobody")->GetComponent<ItemBlock>();
    float slowest = 100.0f;
    for (int frame = 0; frame < 60; ++frame) {
        // The throttle is set again before each frame, so the kart keeps pushing for the whole
        // loop.
        kart.controller->inputVerAxis = 1.0f;
        Frames(1);
        slowest = std::min(slowest, kart.currentSpeed);
    }
    // Has to come before `block` is used: if the block had broken, the plain pointer would lead to
    // a destroyed object.
    ASSERT_TRUE(TrackData::blockList.size() == 1u && TrackData::blockList[0]);
    // After 60 frames of pushing, the block must be damaged but still standing, so its health lies
    // strictly between 0 and 100.
    EXPECT_LT(block->pHealth, 100.0f);
    EXPECT_GT(block->pHealth, 0.0f);
    auto* bounce = block->GetComponent<engine::AudioSource>();
    ASSERT_NE(bounce, nullptr);
    EXPECT_EQ(bounce->clip->name(), "BlockBounce_SFX");
    EXPECT_LT(HorizontalSpeed(kart), 5.0f) << "held up by the block";
}

TEST_F(ItemPadTest, TheHammerSparesItsOwnerAndATornadoSpinsTheKartThatDroppedIt) {
    KartController& owner = *AddKart("Croc", {0, 0, -200})->controller;
    Frames(1);
    owner.equipItemHammer();
    Seconds(2.0f);
    EXPECT_FALSE(Hit(owner));
    // The tornado is spawned right on the owner and under the owner's name. It still spins that
    // kart, unlike the hammer above, but the spin is not entered as a hit in the statistics.
    ItemManager::spawnItemTornado(owner.transform()->position(), owner.controllerName);
    Frames(2);
    EXPECT_EQ(owner.controllerState, ControllerState::HITTORNADO);
    EXPECT_EQ(ItemStatistics::tallies["Tornado"].hits, 0) << "the owner spun, nobody else";
}

TEST_F(ItemPadTest, ABalloonBurstsOnTheRoadIntoAPuddleThatSkidsKartsForFiveSeconds) {
    KartController& owner = *AddKart("Croc", {0, 0, -200})->controller;
    Frames(1);
    owner.equipItemBalloon();
    engine::GameObject* puddle = nullptr;
    // The puddle appears when the balloon lands, so the loop waits for it and does not assume a
    // flight time.
    for (int frame = 0; frame < 200 && !puddle; ++frame) {
        Frames(1);
        puddle = GameObject::Find("ItemBalloonPuddle_Prefab(Clone)");
    }
    ASSERT_NE(puddle, nullptr);
    EXPECT_EQ(GameObject::Find("ItemBalloon1"), nullptr) << "the balloon burst";
    EXPECT_EQ(puddle->layer(), GameLayers::RoadOverlay);
    EXPECT_NEAR(puddle->transform()->position().y, 0.003f, 1e-4f);
    // The owner stands at z -200, so the puddle must lie more than 5 units in front of it.
    EXPECT_GT(puddle->transform()->position().z, -195.0f) << "lobbed ahead";
    auto* splash = puddle->GetComponent<engine::AudioSource>();
    ASSERT_NE(splash, nullptr);
    // Checks only how the clip's name begins, so any of several splash sounds will do: rfind with
    // position 0 returns 0 just when the name starts with that text.
    EXPECT_EQ(splash->clip->name().rfind("WaterSplash", 0), 0u) << splash->clip->name();

    KartController& victim = *AddKart("Cat", puddle->transform()->position())->controller;
    bool skidded = false;
    for (int frame = 0; frame < 50 && !skidded; ++frame) {
        Frames(1);
        skidded = victim.controllerState == ControllerState::HITPUDDLE;
    }
    EXPECT_TRUE(skidded);
    // The puddle has already lain there while the victim skidded, so five more seconds take it
    // past its lifetime.
    Seconds(5.0f);
    EXPECT_EQ(GameObject::Find("ItemBalloonPuddle_Prefab(Clone)"), nullptr);

    // Over no road the balloon just falls until it is gone; on the grass it bursts where it lands. Neither
    // leaves a puddle.
    ItemManager::spawnItemBalloon({300, 5, 0}, Vector3::forward(), owner.controllerName);
    // The grass is a slab 1 high centred at y -0.5, so its top is at 0. It covers z 350 to 550,
    // and the balloon dropped at z 360 comes down on it.
    Wall("Grass", {0, -0.5f, 450}, {100, 1, 200});
    ItemManager::spawnItemBalloon({0, 5, 360}, Vector3::forward(), owner.controllerName);
    Seconds(2.5f);
    // The owner's balloon was number 1, so number 2 is the one over no road and number 3 the one
    // over the grass.
    EXPECT_NE(GameObject::Find("ItemBalloon2"), nullptr) << "still falling";
    EXPECT_EQ(GameObject::Find("ItemBalloon3"), nullptr) << "burst on the grass";
    Seconds(3.5f);
    EXPECT_EQ(GameObject::Find("ItemBalloon2"), nullptr);
    EXPECT_EQ(GameObject::Find("ItemBalloonPuddle_Prefab(Clone)"), nullptr);
}

// A balloon lobbed into an invisible wall or the side of a prop drops back onto the road and bursts there.
TEST_F(ItemPadTest, ABalloonThatMeetsAWallOrAPropFallsBackAndBurstsWhereItLands) {
    KartController& owner = *AddKart("Croc", {0, 0, -200})->controller;
    Frames(1);
    for (const char* obstacle : {"InvisibleWall_R012", "Scenery_Building04"}) {
        // Across the arc 15 units ahead, where the balloon is still climbing.
        GameObject* wall = Wall(obstacle, {0, 7, -184}, {40, 14, 1});
        // The owner is put back at the start for each obstacle, so both balloons fly the same arc.
        owner.transform()->setPosition({0, 0, -200});
        owner.equipItemBalloon();
        engine::GameObject* puddle = nullptr;
        for (int frame = 0; frame < 200 && !puddle; ++frame) {
            Frames(1);
            puddle = GameObject::Find("ItemBalloonPuddle_Prefab(Clone)");
        }
        ASSERT_NE(puddle, nullptr) << obstacle << ": the balloon burst into a puddle";
        // The obstacle is 1 deep around z -184, so its near face is at -184.5. A puddle beyond
        // that would mean the balloon had gone through.
        EXPECT_LT(puddle->transform()->position().z, -184.5f) << obstacle << ": on this side of it";
        // The first puddle must go before the second round; otherwise the search by name would
        // find it at once and the second balloon would not be tested.
        engine::Object::Destroy(puddle);
        engine::Object::Destroy(wall);
        Frames(1);
    }
}

} // namespace
} // namespace game::testing
