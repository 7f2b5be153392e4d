// The input manager: which device the menus see, the pause keys of a race, and the players' readers.
#include "game/input/InputManager.h"

#include "InputFixture.h"
#include "game/input/KeyboardInputGetter.h"
#include "game/race/LevelScript.h"

namespace game::testing {
namespace {

// The manager is a plain member that the tests drive by hand: simulate input, run a frame, then
// call one of its update or check methods.
class InputManagerTest : public InputFixture {
protected:
    InputManager manager;
};

TEST_F(InputManagerTest, MenusSeeTheDeviceUsedLastAndTheMouseWinsATie) {
    // The rows are consecutive frames of one session, not separate trials. The manager keeps its
    // last device from row to row, so "nothing" expects the device set before the loop, and "keys
    // again" has to win it back from the mouse.
    struct Case {
        const char* what;
        bool key;    // Return, the "Submit" button
        bool text;   // a typed character
        bool move;   // the pointer moves
        bool wheel;  // the wheel turns
        bool button; // the right mouse button
        const char* expected;
    };
    const Case cases[] = {
        {"nothing", false, false, false, false, false, "Keyboard"},
        {"submit", true, false, false, false, false, "Keyboard"},
        {"typing", false, true, false, false, false, "Keyboard"},
        {"pointer", false, false, true, false, false, "Mouse"},
        {"both", true, false, true, false, false, "Mouse"},
        {"wheel", false, false, false, true, false, "Mouse"},
        {"keys again", true, false, false, false, false, "Keyboard"},
        {"button", false, false, false, false, true, "Mouse"},
    };
    // A fresh manager holds an empty name. Setting it here lets the first row show that a frame
    // without input leaves the device alone.
    manager.lastUsedController = "Keyboard";
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Key and button are set in every row, down or up, so a row with false also releases what
        // the row before it held.
        input.SimulateKey(engine::KeyCode::Return, c.key);
        input.SimulateMouseButton(1, c.button);
        // Text, like the wheel below, is sent once and has no release. The next row expects it to
        // be gone, so it may count for a single frame only.
        if (c.text) input.SimulateText("k");
        // Each move adds 10 to x, so the pointer lands somewhere new every time: 10 in "pointer",
        // 20 in "both".
        if (c.move) input.SimulateMousePosition({x += 10.0f, 5.0f});
        if (c.wheel) input.SimulateScroll({0.0f, 1.0f});
        Frame();
        manager.UpdateMenuInput();
        EXPECT_EQ(manager.lastUsedController, c.expected);
        EXPECT_EQ(manager.keyboardUseDetected, c.key || c.text);
        // The wheel and the button count as mouse use but must not set mousePosChanged, which
        // follows movement alone.
        EXPECT_EQ(manager.mouseUseDetected, c.move || c.wheel || c.button);
        EXPECT_EQ(manager.mousePosChanged, c.move);
    }
}

TEST_F(InputManagerTest, TheFirstMouseCheckCountsAPointerAwayFromTheOrigin) {
    EXPECT_EQ(manager.lastUsedController, "");
    input.SimulateMousePosition({300.0f, 200.0f});
    Frame();
    EXPECT_TRUE(manager.CheckForMouseUse());
    EXPECT_EQ(manager.mousePos, engine::Vector3(300.0f, 200.0f, 0.0f));
    // The pointer rests at the same place in this frame. The check compares it with the position
    // remembered by the previous call, so it no longer counts as use.
    Frame();
    EXPECT_FALSE(manager.CheckForMouseUse());
}

// Walks through the lock step by step: a locked player keeps the last value read, a reset clears
// it without lifting the lock, and unlocking lets the next update read the keys again.
TEST_F(InputManagerTest, LockedPlayersKeepTheirValuesUntilReset) {
    TextLoader::LoadText("Input_Begin\n    Keys [#Type:Keyboard, #Use:E]\nInput_End\n", Data::Shared);
    PlayerBaseData& player = PlayerBaseData::Create("One");
    player.AddInputSet("Keys");
    input.SimulateKey(engine::KeyCode::E, true);
    Frame();
    manager.UpdateInput();
    EXPECT_EQ(player.input["Use"], 1.0f);
    manager.LockAllInput();
    // E is up now, yet Use must stay 1: locking freezes the value and does not clear it.
    input.SimulateKey(engine::KeyCode::E, false);
    Frame();
    manager.UpdateInput();
    EXPECT_EQ(player.input["Use"], 1.0f);
    manager.ResetInput();
    EXPECT_EQ(player.input["Use"], 0.0f);
    // E goes down again while the lock still holds, so the value left by the reset must stay at 0.
    input.SimulateKey(engine::KeyCode::E, true);
    Frame();
    manager.UpdateInput();
    EXPECT_EQ(player.input["Use"], 0.0f);
    manager.UnlockAllInput();
    // No new frame is needed here: E is still down from before, and the first update after
    // unlocking picks it up.
    manager.UpdateInput();
    EXPECT_EQ(player.input["Use"], 1.0f);
}

class PauseKeysTest : public InputManagerTest {
protected:
    PauseKeysTest() {
        Data::scene = "Level";
        Data::track = "NoTrackHere"; // the race controller waits for it and never builds a race
        level = engine::GameObject::Create("Level")->AddComponent<LevelScript>();
    }
    // Data::scene is shared by all tests and the base fixture does not put it back, so it is done
    // here.
    ~PauseKeysTest() override { Data::scene = "Menu"; }

    // One frame with the key going down, read by the race's input update.
    void Press(engine::KeyCode aKey) {
        // Tap runs the frame in which the key goes down and leaves the release waiting for the
        // next one. UpdateInput has to come between the two frames, while the key press is still
        // new.
        Tap(aKey);
        manager.UpdateInput();
        Frame();
    }

    LevelScript* level = nullptr;
};

TEST_F(PauseKeysTest, PEscapeAndThePauseButtonToggleThePause) {
    // The pause keys act through Scripts::levelScript, so the test first makes sure that it points
    // to the controller made by the fixture.
    ASSERT_EQ(Scripts::levelScript.get(), level);
    // The key "pause" feeds the named button "Pause".
    for (engine::KeyCode key : {engine::KeyCode::P, engine::KeyCode::Escape, engine::KeyCode::Pause}) {
        SCOPED_TRACE(engine::KeyName(key));
        Press(key);
        EXPECT_TRUE(Data::pause);
        Press(key);
        EXPECT_FALSE(Data::pause);
    }
    // Held keys do not repeat the toggle.
    input.SimulateKey(engine::KeyCode::P, true);
    Frame();
    manager.UpdateInput();
    Frame();
    // The key is still down in this second update. If a held key toggled each time, the pause
    // would be off again by now.
    manager.UpdateInput();
    EXPECT_TRUE(Data::pause);
}

TEST_F(PauseKeysTest, NothingPausesWhilePausingIsNotAllowed) {
    Data::pausingAllowed = false;
    for (engine::KeyCode key : {engine::KeyCode::P, engine::KeyCode::Escape, engine::KeyCode::Pause}) {
        Press(key);
        EXPECT_FALSE(Data::pause);
    }
    // AttemptPause obeys the same flag as the keys. Once the flag is set, each call toggles, so
    // the second one ends the pause.
    manager.AttemptPause();
    EXPECT_FALSE(Data::pause);
    Data::pausingAllowed = true;
    manager.AttemptPause();
    EXPECT_TRUE(Data::pause);
    manager.AttemptPause();
    EXPECT_FALSE(Data::pause);
}

TEST_F(PauseKeysTest, WithoutARaceControllerThePauseKeysDoNothing) {
    engine::Object::Destroy(level->gameObject());
    // The frame lets the destruction take effect, and the check after it confirms that the shared
    // pointer to the controller is empty. `level` must not be used from here on.
    Frame();
    ASSERT_FALSE(Scripts::levelScript);
    Press(engine::KeyCode::P);
    manager.AttemptPause();
    EXPECT_FALSE(Data::pause);
}

} // namespace
} // namespace game::testing
