// The character strip on a split screen: a row along the top of the upper view, clear of the dividing line
// and of both players' lap, place and time boxes, with player one's and player two's heads tagged.
#include "InterfaceTestSupport.h"
#include "engine/ui/UIWidget.h"

namespace game::testing {
namespace {

engine::Rect RectOf(GameObject* anObject) {
    const auto* widget = anObject ? anObject->GetComponent<engine::UIWidget>() : nullptr;
    return widget ? widget->rootRect() : engine::Rect{};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

TEST_F(InterfaceTest, OnASplitScreenTheStripRunsAlongTheTopClearOfTheDividerWithEachPlayerTagged) {
    GameData::splitScreen = true;
    GameData::verticalSplit = false;
    InterfaceScript* interface = EnterRaceWithInterface();
    ASSERT_TRUE(interface && Scripts::interfacePanel);
    InterfacePanel& panel = *Scripts::interfacePanel;
    Scripts::levelScript->StartCountdown();
    Frames(500); // the countdown, the start and the heads settled in their places
    ASSERT_EQ(Scripts::levelScript->levelState, LevelScript::RACE);
    ASSERT_TRUE(Widgets::IsActive(panel.charactersParent.get()));
    // The dividing line is the middle of the race display, which covers the screen.
    const engine::Rect screen = RectOf(panel.gameObject());
    ASSERT_GT(screen.height, 0.0f);
    const float divider = screen.center().y;
    ASSERT_GT(RectOf(panel.playerElement[1].lapParent.get()).y, divider)
        << "player one's view is the upper one";
    int shown = 0;
    for (const auto& kart : TrackData::kartList) {
        const KartController& controller = *kart->controller;
        GameObject* head = Widgets::Child(panel.charactersParent.get(), controller.controllerCharacter);
        ASSERT_TRUE(head);
        if (controller.racePosition >= 6) continue;
        ++shown;
        const engine::Rect rect = RectOf(head);
        EXPECT_GT(rect.y, divider) << controller.controllerCharacter << " reaches down to the divider";
        for (int player : {1, 2})
            for (GameObject* box :
                 {panel.playerElement[player].lapParent.get(),
                  panel.playerElement[player].positionParent.get(), panel.playerElement[player].TimeBG.get()})
                EXPECT_FALSE(Overlap(rect, RectOf(box)))
                    << controller.controllerCharacter << " on " << box->name();
        GameObject* tag = Widgets::Child(head, "PlayerSprite");
        const bool playerOne = controller.controllerCharacter == Data::kartPlayerOne;
        const bool playerTwo = controller.controllerCharacter == Data::kartPlayerTwo;
        EXPECT_EQ(Widgets::IsActive(tag), playerOne || playerTwo) << controller.controllerCharacter;
        if (playerOne || playerTwo) {
            EXPECT_EQ(Widgets::SpriteName(tag), playerOne ? "P1Small" : "P2Small");
        }
    }
    EXPECT_EQ(shown, 5);
    GameData::splitScreen = false;
}

} // namespace
} // namespace game::testing
