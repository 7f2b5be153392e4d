// Every menu screen walked with each device alone, through the real layouts and the real frame.
#include "MenuTestSupport.h"

namespace game::testing {
namespace {

class MenuScreensTest : public MenuTest, public ::testing::WithParamInterface<Device> {};

struct Walk {
    const char* button; // pressed on the screen shown
    const char* shows;  // the panel that must be on afterwards
};

// From the main menu through every screen and back, ending with a character choice.
const Walk kWalk[] = {
    {"MenuPanel/MenuButtons/MultiPlayer/PlayButton", "TracksPanel"},
    {"TracksPanel/TracksBackButton", "MenuPanel"},
    {"OptionsPanel/SettingsButton", "SettingsPanel"},
    {"SettingsPanel/ControlsButton", "ControlsPanel"},
    {"ControlsPanel/ControlsBackButton", "SettingsPanel"},
    {"SettingsPanel/SettingsBackButton", "MenuPanel"},
    {"OptionsPanel/HelpButton", "HelpTwoPlayerPanel"},
    {"HelpTwoPlayerPanel/HelpBackButton", "MenuPanel"},
    {"MenuPanel/MenuButtons/AboutButton", "AboutPanel"},
    {"AboutPanel/AboutBackButton", "MenuPanel"},
    {"MenuPanel/MenuButtons/PatreonPanelButton", "PatreonPanel"},
    {"PatreonPanel/PatreonBackButton", "MenuPanel"},
    {"MenuPanel/MenuButtons/MultiPlayer/PlayButton", "TracksPanel"},
    {"TracksPanel/CityTrack1Button", "CarsPanel"},
    {"CarsPanel/CarsBackButton", "TracksPanel"},
    {"TracksPanel/CityTrack1Button", "CarsPanel"},
    {"CarsPanel/KartCatButton", "CarsPanel"},
};

TEST_P(MenuScreensTest, EveryScreenAnswersTheDevice) {
    const Device device = GetParam();
    InterfaceScript* interface = OpenMenu();
    ASSERT_NE(interface, nullptr);
    ASSERT_TRUE(Widgets::IsActive(interface->optionsPanel.get()));
    for (const Walk& step : kWalk) {
        SCOPED_TRACE(std::string(DeviceName(device)) + ": " + step.button);
        Press(device, step.button);
        Frames(2);
        GameObject* shown = Panel(step.shows);
        ASSERT_TRUE(shown && shown->activeInHierarchy()) << step.shows << " is not shown";
    }
    // The choice leads to the loading screen of the interface, which puts it into the race's stores, then
    // to the scene "Loading".
    Frames(150);
    EXPECT_TRUE(Widgets::IsActive(interface->loaderPanel.get()));
    EXPECT_EQ(Data::track, "CityTrack1");
    EXPECT_EQ(Data::kartPlayerOne, "Cat");
    EXPECT_FALSE(GameData::splitScreen);
    Frames(160);
    EXPECT_EQ(Data::scene, "Level");
}

// Escape and the pad's B go back from every screen of the menu, one screen a press, and alike.
TEST_F(MenuTest, CancelGoesBackFromEveryMenuScreen) {
    struct Case {
        std::vector<std::string> opened; // buttons pressed from the main menu
        const char* shown;               // the panels afterwards
    };
    const Case cases[] = {
        {{}, "+menu +options"},
        {{"PlayButton"}, "+menu +options -tracks"},
        {{"PlayButton", "CityTrack1Button"}, "+tracks -cars"},
        {{"SettingsButton"}, "+menu +options -settings"},
        {{"HelpButton"}, "+menu +options -help2"},
        {{"AchievementsButton"}, "+menu +options -achievements"},
        {{"AboutButton"}, "+menu +options -about"},
        {{"PatreonPanelButton"}, "+menu +options -patreon"},
    };
    InterfaceScript* interface = OpenMenu();
    ASSERT_NE(interface, nullptr);
    for (bool pad : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(pad ? "pad B" : "Escape") + " after " +
                         (c.opened.empty() ? "nothing" : c.opened.back()));
            for (const std::string& button : c.opened) {
                interface->OnButton(button);
                Frames(2);
            }
            pad ? SdlPadButton(SDL_CONTROLLER_BUTTON_B) : SdlKey(SDLK_ESCAPE);
            Frames(2);
            ExpectPanels(*interface, c.shown);
            for (int i = 0; i < 3 && !Widgets::IsActive(interface->menuPanel.get()); ++i)
                SdlKey(SDLK_ESCAPE);
            ASSERT_TRUE(Widgets::IsActive(interface->menuPanel.get()));
        }

    // The controls screen goes back to the settings it was opened from.
    for (bool pad : {false, true}) {
        Press(Device::Mouse, "OptionsPanel/SettingsButton");
        Press(Device::Mouse, "SettingsPanel/ControlsButton");
        ASSERT_TRUE(Widgets::IsActive(interface->controlsPanel.get()));
        pad ? SdlPadButton(SDL_CONTROLLER_BUTTON_B) : SdlKey(SDLK_ESCAPE);
        EXPECT_TRUE(Widgets::IsActive(interface->settingsPanel.get())) << (pad ? "pad B" : "Escape");
        SdlKey(SDLK_ESCAPE);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, MenuScreensTest,
                         ::testing::Values(Device::Keyboard, Device::Pad, Device::Mouse),
                         [](const auto& aCase) { return std::string(DeviceName(aCase.param)); });

} // namespace
} // namespace game::testing
