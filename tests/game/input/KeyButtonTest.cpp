// Key buttons: which keys press the button, when, and how the press reaches the interface.
#include "game/input/KeyButton.h"

#include "InputFixture.h"
#include "engine/ui/UIButtonMessage.h"

namespace game::testing {
namespace {

// Stands in for the interface controller: counts the button presses it is sent.
class PressCounter : public engine::Component {
public:
    void Awake() override {
        OnMessage("OnButton", [this](const std::any& aButton) {
            presses.push_back(std::any_cast<engine::GameObject*>(aButton));
        });
    }
    std::vector<engine::GameObject*> presses;
};

class KeyButtonTest : public InputFixture {
protected:
    KeyButtonTest() {
        interface = engine::GameObject::Create("Interface")->AddComponent<PressCounter>();
        buttonObject = engine::GameObject::Create("BackButton");
        button = buttonObject->AddComponent<KeyButton>();
    }
    // Presses during one frame in which `aKey` went down, and during the next, in which it came up.
    std::pair<std::size_t, std::size_t> PressesOfATap(engine::KeyCode aKey) {
        interface->presses.clear();
        Tap(aKey);
        const std::size_t down = interface->presses.size();
        Frame();
        return {down, interface->presses.size() - down};
    }

    PressCounter* interface = nullptr;
    engine::GameObject* buttonObject = nullptr;
    KeyButton* button = nullptr;
};

TEST_F(KeyButtonTest, ByDefaultSpaceFiresOnReleaseAndCancelOnPress) {
    EXPECT_EQ(PressesOfATap(engine::KeyCode::Space), std::make_pair(std::size_t{0}, std::size_t{1}));
    EXPECT_EQ(PressesOfATap(engine::KeyCode::Escape), std::make_pair(std::size_t{1}, std::size_t{0}));
    EXPECT_EQ(PressesOfATap(engine::KeyCode::Return), std::make_pair(std::size_t{0}, std::size_t{0}));
    Tap(engine::KeyCode::Space);
    Frame();
    ASSERT_EQ(interface->presses.size(), 1u);
    EXPECT_EQ(interface->presses.front(), buttonObject);
}

TEST_F(KeyButtonTest, EachTestThatFiresSendsItsOwnPress) {
    button->escapeKey = true;
    button->backspaceKey = true;
    button->returnKey = true;
    button->stringKey = false;
    // Escape is also the "Cancel" button: two presses in one frame.
    EXPECT_EQ(PressesOfATap(engine::KeyCode::Escape), std::make_pair(std::size_t{2}, std::size_t{0}));
    EXPECT_EQ(PressesOfATap(engine::KeyCode::Backspace), std::make_pair(std::size_t{1}, std::size_t{0}));
    EXPECT_EQ(PressesOfATap(engine::KeyCode::Return), std::make_pair(std::size_t{1}, std::size_t{0}));
    EXPECT_EQ(PressesOfATap(engine::KeyCode::Space), std::make_pair(std::size_t{0}, std::size_t{0}));
    button->useInputAxis = false;
    button->stringKey = true;
    button->key = "B";
    EXPECT_EQ(PressesOfATap(engine::KeyCode::Escape), std::make_pair(std::size_t{1}, std::size_t{0}));
    EXPECT_EQ(PressesOfATap(engine::KeyCode::B), std::make_pair(std::size_t{0}, std::size_t{1}));
}

// A key press of a button that carries a button message is logged with the button's name; a plain object's is
// not.
TEST_F(KeyButtonTest, APressOfAMessageButtonIsLoggedByName) {
    EXPECT_EQ(PressesOfATap(engine::KeyCode::Escape).first, 1u);
    EXPECT_FALSE(Logged("Keybutton: "));
    buttonObject->AddComponent<engine::UIButtonMessage>();
    EXPECT_EQ(PressesOfATap(engine::KeyCode::Escape).first, 1u);
    EXPECT_TRUE(Logged("Keybutton: BackButton"));
}

} // namespace
} // namespace game::testing
