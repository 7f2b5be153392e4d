// The frame-rate readout in the menu's corner: shown only with the game's log on, counting real frames.
#include "InterfaceTestSupport.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "game/core/FPSScript.h"

namespace game::testing {
namespace {

class FrameRateReadoutTest : public InterfaceTest {
protected:
    ~FrameRateReadoutTest() override { GameData::enableLogging = false; }

    // Found under the root: a hidden object is not found by name.
    static GameObject* Readout() {
        return Widgets::Child(Scripts::interfaceScript->gameObject(), "Camera/FPS");
    }
};

TEST_F(FrameRateReadoutTest, StaysHiddenWithoutTheLog) {
    GameData::enableLogging = false;
    ASSERT_NE(EnterMenu(), nullptr);
    Frames(30);
    ASSERT_NE(Readout(), nullptr);
    EXPECT_FALSE(Readout()->activeInHierarchy());
}

TEST_F(FrameRateReadoutTest, ShowsFramesPerSecondInTheTopLeftCorner) {
    GameData::enableLogging = true;
    ASSERT_NE(EnterMenu(), nullptr);
    GameObject* readout = Readout();
    ASSERT_NE(readout, nullptr);
    ASSERT_TRUE(readout->activeInHierarchy());
    auto* label = readout->GetComponent<engine::UILabel>();
    auto* script = readout->GetComponent<FPSScript>();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(script, nullptr);

    Frames(10); // inside the first half second nothing is measured yet
    EXPECT_EQ(label->text, "0.0");
    Frames(40); // frames of 0.02 s: fifty a second
    EXPECT_EQ(label->text, "50.0");
    EXPECT_NEAR(script->pLastFramerate, 50.0f, 0.01f);
    for (int i = 0; i < 30; ++i)
        runtime.Tick(0.04f); // the game slows to 25 frames a second
    EXPECT_EQ(label->text, "25.0");

    // An 80 x 30 box against the virtual screen's left and top edges.
    const engine::Rect box = label->rootRect();
    const engine::Rect screen = label->root()->rect();
    EXPECT_FLOAT_EQ(box.width, 80.0f);
    EXPECT_FLOAT_EQ(box.height, 30.0f);
    EXPECT_FLOAT_EQ(box.x, screen.x);
    EXPECT_FLOAT_EQ(box.yMax(), screen.yMax());
}

} // namespace
} // namespace game::testing
