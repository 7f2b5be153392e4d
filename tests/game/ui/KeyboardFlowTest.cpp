// A race by keyboard or pad: Space, Return or the pad's A skips the whole intro as the Skip button does, and
// the first Return in the pause menu presses its selected button, whatever was used before.
#include "InterfaceTestSupport.h"
#include "engine/input/InputSystem.h"
#include "game/input/InputManager.h"

namespace game::testing {
namespace {

class KeyboardFlow : public InterfaceTest {
protected:
    KeyboardFlow() : input(runtime.EnsureSubsystem<engine::InputSystem>()) {
        Scripts::inputManager = std::make_unique<InputManager>();
    }
    ~KeyboardFlow() override { input.ReleaseAll(); }

    // Down for one frame, up the next.
    void Tap(engine::KeyCode aKey) {
        input.SimulateKey(aKey, true);
        Frames(1);
        input.SimulateKey(aKey, false);
        Frames(1);
    }

    engine::InputSystem& input;
};

TEST_F(KeyboardFlow, SpaceReturnOrThePadsASkipsTheWholeIntro) {
    input.SimulatePadConnected("Test pad");
    for (engine::KeyCode key :
         {engine::KeyCode::Space, engine::KeyCode::Return, *engine::KeyCodeFromName("pad 1 a")}) {
        InterfaceScript* interface = EnterRaceWithInterface();
        ASSERT_TRUE(interface);
        LevelScript* level = Scripts::levelScript.get();
        Frames(10);
        ASSERT_EQ(level->levelState, LevelScript::INTRO);
        ASSERT_TRUE(Widgets::IsActive(interface->cinematicPanel.get()));
        Tap(key);
        Frames(2);
        EXPECT_EQ(level->levelState, LevelScript::COUNTDOWN) << engine::KeyName(key);
        EXPECT_FALSE(Widgets::IsActive(interface->cinematicPanel.get())) << engine::KeyName(key);
        // The countdown runs as after the Skip button and the race starts.
        Frames(400);
        EXPECT_EQ(level->levelState, LevelScript::RACE) << engine::KeyName(key);
    }
}

TEST_F(KeyboardFlow, TheFirstReturnInThePauseMenuPressesTheSelectedButton) {
    InterfaceScript* interface = EnterRaceWithInterface();
    ASSERT_TRUE(interface);
    LevelScript* level = Scripts::levelScript.get();
    CountIntoThePausableRace(*level);
    ASSERT_EQ(level->levelState, LevelScript::RACE);
    // The mouse was the last thing used; the pause comes from the keyboard.
    input.SimulateMousePosition({5.0f, 5.0f});
    Frames(2);
    Tap(engine::KeyCode::P);
    Frames(3);
    ASSERT_TRUE(Data::pause);
    ASSERT_TRUE(Widgets::IsActive(interface->pausePanel.get()));
    Tap(engine::KeyCode::Return);
    Frames(2);
    EXPECT_FALSE(Data::pause) << "Return pressed Resume, the button the pause menu starts on";
    EXPECT_FALSE(Widgets::IsActive(interface->pausePanel.get()));
}

} // namespace
} // namespace game::testing
