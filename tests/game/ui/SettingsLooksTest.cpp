// The settings screen as keys, a pad and the mouse see it: the focus ring and the chosen fill are two looks,
// both shown at once on every row, and every row marks the choice in force.
#include "MenuTestSupport.h"
#include "engine/ui/UISprite.h"
#include "game/ui/Settings.h"

namespace game::testing {
namespace {

class SettingsLooksTest : public MenuTest {
protected:
    SettingsLooksTest() {
        Data::music = true;
        GameData::sensitivity = Settings::kSensitivityMedium;
    }
    ~SettingsLooksTest() override {
        Data::music = true;
        GameData::sensitivity = Settings::kSensitivityMedium;
    }

    void OpenSettings(Device aDevice) {
        ASSERT_TRUE(OpenMenu());
        Press(aDevice, "OptionsPanel/SettingsButton");
        Frames(2);
        ASSERT_TRUE(Widgets::IsActive(Panel("SettingsPanel")));
    }
    static GameObject* Option(const std::string& aName) {
        return Widgets::FindDescendant(Panel("SettingsPanel"), aName);
    }
    // The filled look of the choice in force.
    static bool Chosen(const std::string& aName) {
        return Option(aName)->GetComponent<engine::UISprite>()->enabled();
    }
    // The ring of the focus, once its fade has run.
    static bool Ringed(const std::string& aName) {
        const GameObject* ring = Widgets::Child(Option(aName), "Focus");
        const auto* widget = ring ? ring->GetComponent<engine::UIWidget>() : nullptr;
        return widget && widget->color.a > 0.9f;
    }
    static std::string Focused() {
        GameObject* selected = engine::UICamera::selectedObject();
        return selected ? selected->name() : "nothing";
    }
    void Key(Device aDevice, SDL_Keycode aKey, SDL_GameControllerButton aButton) {
        aDevice == Device::Keyboard ? SdlKey(aKey) : SdlPadButton(aButton);
        Frames(20);
    }
};

// The settings opened with the mouse, the first key or d-pad press puts the focus on the chosen option; it
// moves off it and back, and a press moves the choice under it: at every step the player sees both where
// the focus is and what is chosen.
TEST_F(SettingsLooksTest, TheFocusShowsOnChosenAndUnchosenOptionsAlike) {
    for (Device device : {Device::Keyboard, Device::Pad}) {
        SCOPED_TRACE(DeviceName(device));
        Data::music = true;
        OpenSettings(Device::Mouse);
        Key(device, SDLK_UP, SDL_CONTROLLER_BUTTON_DPAD_UP);
        ASSERT_EQ(Focused(), "MusicOnButton");
        EXPECT_TRUE(Chosen("MusicOnButton"));
        EXPECT_TRUE(Ringed("MusicOnButton")) << "the focus on the chosen option must show";
        EXPECT_FALSE(Ringed("MusicOffButton"));

        Key(device, SDLK_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        ASSERT_EQ(Focused(), "MusicOffButton");
        EXPECT_TRUE(Ringed("MusicOffButton"));
        EXPECT_FALSE(Ringed("MusicOnButton"));
        EXPECT_TRUE(Chosen("MusicOnButton")) << "moving the focus chooses nothing";
        EXPECT_FALSE(Chosen("MusicOffButton"));

        Key(device, SDLK_RETURN, SDL_CONTROLLER_BUTTON_A);
        EXPECT_FALSE(Data::music);
        EXPECT_TRUE(Chosen("MusicOffButton"));
        EXPECT_FALSE(Chosen("MusicOnButton"));
        EXPECT_TRUE(Ringed("MusicOffButton")) << "the focus stays shown on the option just chosen";

        Key(device, SDLK_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        EXPECT_EQ(Focused(), "MusicOnButton");
        EXPECT_TRUE(Ringed("MusicOnButton"));
        EXPECT_FALSE(Ringed("MusicOffButton"));
        EXPECT_TRUE(Chosen("MusicOffButton"));
    }
}

// Every row marks exactly the choice in force as the screen opens; the mouse sensitivity follows the
// player's pick, and the race's only camera, the chase camera, is the camera choice.
TEST_F(SettingsLooksTest, EveryRowMarksTheChoiceInForce) {
    struct Case {
        float sensitivity;
        const char* chosen;
    };
    for (const Case& c : {Case{Settings::kSensitivityLow, "MouseSensitivityLowButton"},
                          Case{Settings::kSensitivityMedium, "MouseSensitivityMediumButton"},
                          Case{Settings::kSensitivityHigh, "MouseSensitivityHighButton"}}) {
        SCOPED_TRACE(c.chosen);
        GameData::sensitivity = c.sensitivity;
        OpenSettings(Device::Mouse);
        GameObject* window = Widgets::Child(Panel("SettingsPanel"), "SettingsWindow");
        for (engine::Transform* row : window->transform()->children()) {
            int chosen = 0, options = 0;
            for (engine::Transform* option : row->children())
                if (option->gameObject()->name().ends_with("Button")) {
                    ++options;
                    chosen += Chosen(option->gameObject()->name());
                }
            if (options > 0) {
                EXPECT_EQ(chosen, 1) << row->gameObject()->name();
            }
        }
        EXPECT_TRUE(Chosen(c.chosen));
        EXPECT_TRUE(Chosen("CameraThirdPersonButton"));
    }

    Click(Option("MouseSensitivityLowButton"));
    Frames(2);
    EXPECT_EQ(GameData::sensitivity, Settings::kSensitivityLow);
    EXPECT_TRUE(Chosen("MouseSensitivityLowButton"));
    EXPECT_FALSE(Chosen("MouseSensitivityHighButton"));
    // No first-person view to switch to: neither a click nor the keys reach it.
    Click(Option("CameraFirstPersonButton"));
    Frames(2);
    EXPECT_TRUE(Chosen("CameraThirdPersonButton"));
    EXPECT_FALSE(Chosen("CameraFirstPersonButton"));
    engine::UICamera::setSelectedObject(Option("CameraThirdPersonButton"));
    Key(Device::Keyboard, SDLK_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_NE(Focused(), "CameraFirstPersonButton");
}

} // namespace
} // namespace game::testing
