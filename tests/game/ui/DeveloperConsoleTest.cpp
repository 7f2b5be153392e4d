// The developer console over the menu: the back-quote key shows and hides the errors the log kept, in a
// development build only.
#include "game/ui/DeveloperConsole.h"

#include "InterfaceTestSupport.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/core/Debug.h"

namespace game::testing {
namespace {

// Opens the real menu, taps the back-quote key and reads the console's widgets and the log's
// visibility flag after each step.
class DeveloperConsoleTest : public InterfaceTest {
protected:
    // The log's state and the logging switch are static and outlive the fixture, so they are reset
    // here even when an assertion ends a test early.
    ~DeveloperConsoleTest() override {
        Debug::setDeveloperConsoleVisible(false);
        Debug::ClearDeveloperConsole();
        GameData::enableLogging = false;
    }

    // Looks below the current interface script's object, so the menu must have been entered first.
    static GameObject* Console(const char* aPart) {
        return Widgets::Child(Scripts::interfaceScript->gameObject(),
                              std::string("Camera/DeveloperConsole/") + aPart);
    }

    // Each tap spans two frames, one for the press and one for the release, and flips the console
    // once.
    void TapBackQuote() {
        engine::Input::system().SimulateKey(engine::KeyCode::BackQuote, true);
        Frames(1);
        engine::Input::system().SimulateKey(engine::KeyCode::BackQuote, false);
        Frames(1);
    }
};

TEST_F(DeveloperConsoleTest, BackQuoteShowsTheKeptErrorsNewestLast) {
    GameData::enableLogging = true;
    ASSERT_NE(EnterMenu(), nullptr);
    // Drops errors logged while the menu loaded, which would otherwise mix with the numbered ones.
    Debug::ClearDeveloperConsole();
    Frames(1);
    ASSERT_NE(Console("Lines"), nullptr);
    EXPECT_FALSE(Console("Lines")->activeSelf()) << "hidden until asked for";

    TapBackQuote();
    EXPECT_EQ(Console("Lines")->activeSelf(), Debug::isDebugBuild());
    EXPECT_EQ(Console("Background")->activeSelf(), Debug::isDebugBuild());
    if (!Debug::isDebugBuild()) return;
    EXPECT_TRUE(Debug::developerConsoleVisible());

    // More errors than the panel holds: the newest fill it, the last at the bottom.
    for (int i = 1; i <= DeveloperConsole::kShownLines + 3; ++i)
        Debug::LogError("Track piece " + std::to_string(i) + " is missing");
    Frames(1);
    const std::string shown = Widgets::Text(Console("Lines"));
    // With three errors too many, pieces 1 to 3 drop out and 4 is the oldest left. The space after
    // the number keeps 3 from matching 30.
    EXPECT_EQ(shown.find("Track piece 3 "), std::string::npos);
    EXPECT_NE(shown.find("Track piece 4 "), std::string::npos);
    EXPECT_TRUE(
        shown.ends_with("Track piece " + std::to_string(DeveloperConsole::kShownLines + 3) + " is missing"));

    // Clearing empties the text but leaves the console open, so the next tap closes it.
    Debug::ClearDeveloperConsole();
    Frames(1);
    EXPECT_EQ(Widgets::Text(Console("Lines")), "");

    TapBackQuote();
    EXPECT_FALSE(Console("Lines")->activeSelf());
    EXPECT_FALSE(Debug::developerConsoleVisible());
}

} // namespace
} // namespace game::testing
