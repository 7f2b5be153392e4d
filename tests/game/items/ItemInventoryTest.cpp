// Drawing items from the crate tables, the stacks a kart holds and using them up.
#include "ItemTestSupport.h"

#include <map>

namespace game::testing {
namespace {

// Follows an item from crate to use: hitPickupItem draws from the table entry for the kart's
// racePosition and puts the result at the front of items, with its number of uses at the same
// index in itemsCount. UseUpFirstItem takes uses off that front entry, and EquipItem turns a name
// into an effect. The checks cover the odds of the draw, the limit of three stacks, the player's
// change of table after finishing, and the states in which an item is refused.
TEST_F(ItemPadTest, EachEntryOfThePositionsTableIsAsLikelyAsTheNext) {
    KartController& computer = *AddKart("Croc", {0, 0, -200})->controller;
    KartController& player = *AddKart("Rhino", {20, 0, -200})->controller;
    struct Case {
        KartController* kart;
        const char* table;
        int position;
    };
    for (const Case& c : {Case{&computer, "PickupItem", 1}, Case{&computer, "PickupItem", 8},
                          Case{&player, "PlayerPickupItem", 2}, Case{&player, "PlayerPickupItem", 7}}) {
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.position));
        // The chance of an item is its share of the entries listed for the position.
        std::map<std::string, double> expected;
        // An item listed more than once gets a share for each listing: two of ten entries give
        // 0.2.
        const EntryList& list = (*Data::Shared[c.table]->d()[std::to_string(c.position)]->d()["Items"]).l();
        for (const auto& entry : list)
            expected[entry->s()] += 1.0 / static_cast<double>(list.size());

        // With 4000 draws the standard deviation of a share is at most sqrt(0.25 / 4000), about
        // 0.008, so the tolerance of 0.035 lies more than four deviations out and a fair draw
        // hardly ever fails.
        constexpr int kDraws = 4000;
        std::map<std::string, int> drawn;
        c.kart->racePosition = c.position;
        for (int i = 0; i < kDraws; ++i) {
            // Emptied before each draw, or the stacks would pile up and the check for exactly one
            // item would fail.
            c.kart->items.clear();
            c.kart->itemsCount.clear();
            c.kart->hitPickupItem();
            ASSERT_EQ(c.kart->items.size(), 1u);
            ++drawn[c.kart->items[0]];
        }
        // An item that was not drawn is inserted as 0 by operator[], so it fails here if its share
        // is above 0.035.
        for (const auto& [item, share] : expected)
            EXPECT_NEAR(drawn[item] / static_cast<double>(kDraws), share, 0.035) << item;
        for (const auto& [item, count] : drawn)
            EXPECT_TRUE(expected.contains(item)) << item << " is not in the table";
    }
}

TEST_F(ItemPadTest, StacksAreNewestFirstAtMostThreeAndAFullKartStillCheersAndCounts) {
    KartController& player = *AddKart("Rhino", {0, 0, -200})->controller;
    player.racePosition = 1;
    const int collected = MedalProgress(MedalsManager::COLLECT100ITEMS);
    // A list with one entry makes the random draw certain; it is the list of position 1, hence the
    // racePosition set above.
    const auto give = [&](const std::string& anItem) {
        // Every entry of the table drawn for the position is the given item.
        Data::Shared["PlayerPickupItem"]->d()["1"]->d()["Items"]->l() = {std::make_shared<DicEntry>(anItem)};
        player.hitPickupItem();
    };
    give("Rocket");
    give("Turbo");
    give("Balloon");
    EXPECT_EQ(player.items, (std::vector<std::string>{"Balloon", "Turbo", "Rocket"}));
    EXPECT_EQ(player.itemsCount, (std::vector<int>{5, 1, 1}));
    const int cheers = Played(lines, "Characters/Rhino/RhinoCheer");
    give("Block");
    EXPECT_EQ(player.items.size(), 3u) << "a fourth crate adds nothing";
    EXPECT_EQ(Played(lines, "Characters/Rhino/RhinoCheer"), cheers + 1) << "but the driver still cheers";
    // Rocket, Turbo, Balloon and the refused Block make four.
    EXPECT_EQ(MedalProgress(MedalsManager::COLLECT100ITEMS), collected + 4) << "and the crate still counts";
    EXPECT_TRUE(player.pGotFirstPickupCrate);

    // Five balloons, then the turbo (the newest after them), then the rocket.
    for (int use = 0; use < 5; ++use)
        player.UseUpFirstItem();
    EXPECT_EQ(player.items, (std::vector<std::string>{"Turbo", "Rocket"}));
    player.EquipItem(player.items[0]);
    EXPECT_EQ(player.controllerState, ControllerState::HITTURBOPAD);
    EXPECT_FLOAT_EQ(player.pSpeedHandicap, 30.0f);

    // Finished, the player draws from the computer drivers' table and earns nothing towards the medal.
    player.isFinished = true;
    player.items.clear();
    player.itemsCount.clear();
    // The player's own table still yields Block for position 1, so drawing a Tornado proves which
    // table was read.
    Data::Shared["PickupItem"]->d()["1"]->d()["Items"]->l() = {std::make_shared<DicEntry>("Tornado")};
    player.hitPickupItem();
    EXPECT_EQ(player.items, std::vector<std::string>{"Tornado"});
    EXPECT_EQ(MedalProgress(MedalsManager::COLLECT100ITEMS), collected + 4);
}

TEST_F(ItemPadTest, APositionTheTableLacksDrawsNothing) {
    KartController& computer = *AddKart("Croc", {0, 0, -200})->controller;
    computer.racePosition = -1;
    computer.hitPickupItem();
    EXPECT_TRUE(computer.items.empty());
    EXPECT_TRUE(computer.pGotFirstPickupCrate);
}

TEST_F(ItemPadTest, AHitKartUsesNothingAndASecondHammerWaitsForTheFirst) {
    KartController& kart = *AddKart("Croc", {0, 0, -200})->controller;
    Frames(1);
    kart.pGotHit = true;
    for (const char* item : {"Rocket", "Homing", "Balloon", "Block", "Tornado", "Hammer", "Tank", "Turbo"})
        kart.EquipItem(item);
    EXPECT_TRUE(ItemStatistics::tallies.empty()) << "nothing was used";
    EXPECT_EQ(kart.controllerState, ControllerState::RACING);

    kart.pGotHit = false;
    // The second call comes while the first hammer is still equipped, so it must add neither a use
    // nor a further speed handicap.
    kart.equipItemHammer();
    kart.equipItemHammer();
    Frames(1);
    EXPECT_TRUE(kart.pHammerEquiped);
    EXPECT_FLOAT_EQ(kart.pSpeedHandicap, kart.pHammerSpeedHandicap);
    EXPECT_EQ(ItemStatistics::tallies["Hammer"].uses, 1);
    // The hammer rides on the kart model and goes with its seven seconds.
    engine::GameObject* hammer = GameObject::Find("ItemHammer");
    ASSERT_NE(hammer, nullptr);
    EXPECT_EQ(hammer->transform()->parent(), kart.pKartScript->kart->transform());
    Seconds(7.1f);
    EXPECT_EQ(GameObject::Find("ItemHammer"), nullptr);
    EXPECT_FALSE(kart.pHammerEquiped);
}

} // namespace
} // namespace game::testing
