// Item crates and stars on the road: placement from markers, collection, the crate's return, the star's
// one collection per race.
#include "ItemTestSupport.h"
#include "game/items/ItemRules.h"
#include "game/items/PickupItem.h"
#include "game/items/PickupStar.h"

namespace game::testing {
namespace {

// Checks pickups from placement to reward. Markers are found by name when
// PickupsManager::Initialize runs, and each one with road close enough below becomes a crate or
// star; other tests create pickups directly and move karts into them with Stand. Since collection
// happens while frames run, a test places the kart first, then advances frames, then reads items
// or starsCollected. A crate hides and returns, whereas a touched star is removed for good.
TEST_F(ItemPadTest, MarkersBecomePickupsOnTheRoadBelowThemAndNowhereElse) {
    for (const auto& [name, at] :
         {std::pair{"PickupItem_01", Vector3{0, 5, -100}}, std::pair{"PickupStar_01", Vector3{10, 5, -100}},
          std::pair{"PickupItem_High", Vector3{20, 25, -100}},
          std::pair{"PickupItem_OffTheRoad", Vector3{300, 5, -100}}})
        GameObject::Create(name)->transform()->setPosition(at);
    // Must run after the markers exist, as it looks for them in the scene.
    PickupsManager::Initialize();
    std::vector<PickupItem*> crates;
    std::vector<PickupStar*> stars;
    // Counts components instead of names, because a pickup bears the same name as its marker.
    for (GameObject* object : ItemRules::ActiveSceneObjects()) {
        if (auto* crate = object->GetComponent<PickupItem>()) crates.push_back(crate);
        if (auto* star = object->GetComponent<PickupStar>()) stars.push_back(star);
    }
    ASSERT_EQ(crates.size(), 1u) << "nothing more than 20 units above the road, nothing over no road";
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(crates[0]->gameObject()->name(), "PickupItem_01") << "named after its marker";
    EXPECT_NEAR(crates[0]->transform()->position().y, 0.0f, 1e-3f) << "on the road under the marker";
    EXPECT_TRUE(crates[0]->isMainItem);
    EXPECT_EQ(PickupItem::mainItem.get(), crates[0]);
    EXPECT_EQ(PickupStar::mainStar.get(), stars[0]);
}

TEST_F(ItemPadTest, ACrateGivesEveryKartInsideItAnItemAndIsBackAfterASecond) {
    PickupItem& crate =
        *PickupsManager::createPickupItem({0, 5, -100}, "PickupItem_01")->GetComponent<PickupItem>();
    KartScript& first = *AddKart("Croc", {0, 0, -250});
    KartScript& second = *AddKart("Cat", {10, 0, -250});
    KartScript& late = *AddKart("Dog", {20, 0, -250});
    Frames(1);
    // The draw needs a position that the tables list; without one the crate would give nothing.
    for (KartScript* kart : {&first, &second, &late})
        kart->controller->racePosition = 1;
    Stand(first, {-1, 0, -100});
    Stand(second, {1, 0, -100});
    Frames(1);
    EXPECT_EQ(first.controller->items.size(), 1u);
    EXPECT_EQ(second.controller->items.size(), 1u) << "both karts inside the crate in the same frame";
    // Just the pItem part is switched off; the crate object stays, so the reference to it remains
    // usable.
    EXPECT_FALSE(crate.pItem->activeSelf());
    // Both karts leave so that they do not empty the crate again on its return, before the late
    // kart gets its turn.
    Stand(first, {-1, 0, -250});
    Stand(second, {1, 0, -250});

    Seconds(0.5f);
    Stand(late, {0, 0, -100});
    Frames(1);
    EXPECT_TRUE(late.controller->items.empty()) << "half a second later the crate is still away";
    // The late kart has been standing inside since the half-second mark. Two halves and the frame
    // between them take the wait just past one second, and one more frame lets the returned crate
    // be collected.
    Seconds(0.5f);
    EXPECT_TRUE(crate.pItem->activeSelf());
    Frames(1);
    EXPECT_EQ(late.controller->items.size(), 1u) << "a second later it is back";
}

TEST_F(ItemPadTest, AStarCountsOnceForAHumanDriverAndNotAfterTheRace) {
    PickupsManager::createPickupStar({0, 5, -100}, "PickupStar_01");
    PickupsManager::createPickupStar({50, 5, -100}, "PickupStar_02");
    KartScript& computer = *AddKart("Croc", {0, 0, -250});
    KartScript& player = *AddKart("Rhino", {20, 0, -250});
    Frames(1);
    Stand(computer, {0, 0, -100});
    Frames(3);
    EXPECT_NE(GameObject::Find("PickupStar_01"), nullptr) << "computer drivers pass through stars";
    Stand(computer, {0, 0, -250});
    Stand(player, {0, 0, -100});
    Frames(3);
    EXPECT_EQ(GameObject::Find("PickupStar_01"), nullptr);
    EXPECT_EQ(PickupsManager::starsCollected, 1);
    EXPECT_EQ(Played(lines, "Interface/Star"), 1);

    // Set before the player reaches the second star, so the same touch now removes it without
    // counting.
    level->levelState = LevelScript::FINISHED;
    Stand(player, {50, 0, -100});
    Frames(3);
    EXPECT_EQ(GameObject::Find("PickupStar_02"), nullptr) << "touched after the race, the star goes";
    EXPECT_EQ(PickupsManager::starsCollected, 1) << "but does not count";

    // The race's stars join the lasting total; a watched video adds them once more and shows twice.
    GameData::stars = 4;
    // Each call adds the current count to the total: 4 + 1 = 5, then the count is doubled to 2 and
    // 5 + 2 = 7.
    PickupsManager::CalculateTotalStars();
    PickupsManager::MultiplyStarsCollected(2);
    PickupsManager::CalculateTotalStars();
    EXPECT_EQ(GameData::stars, 7);
    EXPECT_EQ(PickupsManager::starsCollected, 2);
}

} // namespace
} // namespace game::testing
