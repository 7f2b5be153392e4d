// The computer drivers' item rules: rockets aimed at karts just ahead, quick balloons, the leader's useless
// homing rocket, free items once a crate was collected.
#include "ItemTestSupport.h"

namespace game::testing {
namespace {

// Puts one computer driver on the pad in second place, hands it an item and calls UseItems
// directly, then reads what was fired, what is left and the delay chosen for the next use. Karts
// made by Ahead have a track progression of 0.2 against the shooter's 0.1, which makes them
// possible targets. A last test runs a whole race on the ring, where the items come from the
// driver's own timer instead of from Hold.
class AIItems : public ItemPadTest {
protected:
    AIItems() {
        // The cast is unchecked and relies on this character being driven by the computer.
        shooter = static_cast<KartAI*>(AddKart("Croc", {0, 0, -200})->controller.get());
        Frames(1);
        shooter->trackProgression = 0.1f;
        shooter->racePosition = 2;
    }
    // Both lists are replaced together because they are read by the same index; a count of 1 means
    // a single use empties the kart.
    void Hold(const std::string& anItem) {
        shooter->items = {anItem};
        shooter->itemsCount = {1};
    }
    // A kart further along the track, standing at a place.
    KartController& Ahead(const std::string& aCharacter, Vector3 aPosition) {
        KartScript* kart = AddKart(aCharacter, aPosition);
        kart->controller->trackProgression = 0.2f;
        return *kart->controller;
    }
    KartAI* shooter = nullptr;
};

TEST_F(AIItems, RocketsGoAtEveryKartAheadInRangeOnTheNoseAndWaitForOneOffIt) {
    struct Case {
        const char* name;
        std::vector<Vector3> ahead;
        int rocketsFired;
        bool rocketKept;
    };
    // Seen from the shooter at z -200, the second target of the pair is atan(0.5 / 28), about 1
    // degree, off the nose. The kart at x 10 is atan(10 / 20), about 27 degrees, off and 22 units
    // away, while the last one is straight ahead but 50 units away.
    const Case cases[] = {
        {"one kart on the nose", {{0, 0, -180}}, 1, false},
        {"two karts within four degrees, one use", {{0, 0, -180}, {0.5f, 0, -172}}, 2, false},
        {"a kart 27 degrees off: turn towards it, keep the rocket", {{10, 0, -180}}, 0, true},
        {"nobody within 35 units: the rocket is wasted", {{0, 0, -150}}, 0, false},
    };
    const char* characters[] = {"Cat", "Dog"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<KartController*> targets;
        for (std::size_t i = 0; i < c.ahead.size(); ++i)
            targets.push_back(&Ahead(characters[i], c.ahead[i]));
        Hold("Rocket");
        shooter->inputHorAxis = 0.0f;
        // Rockets are named by this counter, so restarting it lets the clean-up below find
        // ItemRocket1 and ItemRocket2.
        ItemManager::itemRocketCount = 0;
        shooter->UseItems();
        EXPECT_EQ(ItemManager::itemRocketCount, c.rocketsFired);
        EXPECT_EQ(!shooter->items.empty(), c.rocketKept);
        if (c.rocketKept) {
            EXPECT_GT(shooter->inputHorAxis, 0.0f) << "turning right, towards it";
        }
        // The delay is set even when the rocket is kept.
        EXPECT_GE(shooter->pItemUseDelay, 4.0f);
        EXPECT_LE(shooter->pItemUseDelay, 8.0f);
        for (KartController* target : targets)
            engine::Object::Destroy(target->gameObject());
        for (int i = 1; i <= c.rocketsFired; ++i)
            engine::Object::Destroy(GameObject::Find("ItemRocket" + std::to_string(i)));
        Frames(1);
        // Keeps just the shooter, which was added first, so that no destroyed target stays in the
        // list for the next case.
        TrackData::kartList.resize(1);
    }
    // A kart that is hit or in a tank is no target.
    KartController& shielded = Ahead("Cat", {0, 0, -180});
    // Same spot as in the first case, where a rocket flew, so the tank alone accounts for the
    // zero.
    shielded.pTankEquiped = true;
    Hold("Rocket");
    ItemManager::itemRocketCount = 0;
    shooter->UseItems();
    EXPECT_EQ(ItemManager::itemRocketCount, 0);
}

TEST_F(AIItems, BalloonsFlyAboutASecondApartOtherItemsFourToEightAndTheLeadersHomingIsWasted) {
    shooter->items = {"Balloon"};
    shooter->itemsCount = {5};
    shooter->UseItems();
    EXPECT_EQ(shooter->itemsCount, std::vector<int>{4});
    EXPECT_GE(shooter->pItemUseDelay, 0.5f);
    EXPECT_LE(shooter->pItemUseDelay, 1.0f);

    shooter->racePosition = 1;
    Hold("Homing");
    shooter->UseItems();
    EXPECT_TRUE(shooter->items.empty());
    EXPECT_EQ(ItemManager::itemRocketCount, 0) << "the leader has nobody to chase";
    // No other kart is on the pad, so the race position by itself decides whether the homing
    // rocket is launched.
    shooter->racePosition = 3;
    Hold("Homing");
    shooter->UseItems();
    EXPECT_EQ(ItemManager::itemRocketCount, 1);

    for (const char* item : {"Turbo", "Tank", "Tornado", "Block", "Hammer"}) {
        SCOPED_TRACE(item);
        // Turbo leaves the kart in another state and Hammer leaves its flag set; either would
        // block a later item in this loop.
        shooter->controllerState = ControllerState::RACING;
        shooter->pGotHit = false;
        shooter->pHammerEquiped = false;
        Hold(item);
        shooter->UseItems();
        EXPECT_TRUE(shooter->items.empty());
        EXPECT_EQ(ItemStatistics::tallies[item].uses, 1);
        EXPECT_GE(shooter->pItemUseDelay, 4.0f);
        EXPECT_LE(shooter->pItemUseDelay, 8.0f);
    }
    // Out of the racing state nothing is used.
    shooter->controllerState = ControllerState::HITPUDDLE;
    Hold("Turbo");
    shooter->UseItems();
    EXPECT_EQ(shooter->items, std::vector<std::string>{"Turbo"});
}

class RingItems : public RingTest {};

TEST_F(RingItems, AfterItsFirstCrateAComputerDriverGetsAFreeItemEveryOneAndAHalfSeconds) {
    BuildRace(LevelScript::RACE);
    KartController& driver = *TrackData::kartList.front()->controller;
    ASSERT_TRUE(driver.isAIController);
    // A long delay keeps the driver from using what it is given, so the size of items counts the
    // gifts.
    driver.pItemUseDelay = 100.0f;
    Seconds(2.0f);
    EXPECT_TRUE(driver.items.empty()) << "no crate yet";
    driver.pGotFirstPickupCrate = true;
    // 3.1 seconds hold two full intervals of 1.5 with 0.1 to spare; the third gift would be due at
    // 4.5.
    Seconds(3.1f);
    EXPECT_EQ(driver.items.size(), 2u);
}

} // namespace
} // namespace game::testing
