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

// Escape and the pad's B go back from the menu's screens, one screen a press.
TEST_F(MenuTest, CancelGoesBackFromTheMenusScreens) {
    InterfaceScript* interface = OpenMenu();
    ASSERT_NE(interface, nullptr);
    Press(Device::Mouse, "MenuPanel/MenuButtons/MultiPlayer/PlayButton");
    Press(Device::Mouse, "TracksPanel/CityTrack1Button");
    ASSERT_TRUE(Widgets::IsActive(interface->carsPanel.get()));
    SdlPadButton(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(Widgets::IsActive(interface->tracksPanel.get()));
    SdlKey(SDLK_ESCAPE);
    EXPECT_TRUE(Widgets::IsActive(interface->menuPanel.get()));
    EXPECT_FALSE(Widgets::IsActive(interface->tracksPanel.get()));

    Press(Device::Mouse, "OptionsPanel/SettingsButton");
    Press(Device::Mouse, "SettingsPanel/ControlsButton");
    ASSERT_TRUE(Widgets::IsActive(interface->controlsPanel.get()));
    SdlKey(SDLK_ESCAPE);
    EXPECT_TRUE(Widgets::IsActive(interface->settingsPanel.get()))
        << "Escape left the controls for the settings";
    SdlPadButton(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(Widgets::IsActive(interface->settingsPanel.get()));
    EXPECT_TRUE(Widgets::IsActive(interface->menuPanel.get()));

    for (const char* screen : {"HelpButton", "AchievementsButton"}) {
        SCOPED_TRACE(screen);
        interface->OnButton(std::string(screen));
        Frames(2);
        ASSERT_FALSE(Widgets::IsActive(interface->menuPanel.get()));
        SdlKey(SDLK_ESCAPE);
        EXPECT_TRUE(Widgets::IsActive(interface->menuPanel.get()));
        EXPECT_TRUE(Widgets::IsActive(interface->optionsPanel.get()));
        EXPECT_FALSE(Widgets::IsActive(interface->helpTwoPlayerPanel.get()));
        EXPECT_FALSE(Widgets::IsActive(interface->achievementsPanel.get()));
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, MenuScreensTest,
                         ::testing::Values(Device::Keyboard, Device::Pad, Device::Mouse),
                         [](const auto& aCase) { return std::string(DeviceName(aCase.param)); });

} // namespace
} // namespace game::testing
