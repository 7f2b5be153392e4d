// Where the arrows and the d-pad move the focus from every button of every menu screen: sideways within the
// row, up and down to the next row's button nearest in line, never off to a far corner.
#include "MenuTestSupport.h"

#include <functional>
#include <span>

namespace game::testing {
namespace {

// One table row: the starting button and the four places the focus may reach from it. The names
// are those of the scene objects and are compared exactly.
struct Move {
    const char* from;
    // Where the focus goes; "" where it stays.
    const char* up;
    // An empty entry is a checked expectation like the others: the press must leave the focus
    // where it is, and moving anywhere fails.
    const char* down;
    const char* left;
    const char* right;
};

// Every focusable button of a screen with its four moves.
const Move kMenu[] = {
    {"MoreGamesButton", "MultiPlayerButton", "AboutButton", "", ""},
    {"AboutButton", "MoreGamesButton", "QualityToggleButton", "", "PatreonPanelButton"},
    {"PatreonPanelButton", "MoreGamesButton", "HelpButton", "AboutButton", ""},
    {"ExitButton", "", "PlayButton", "", ""},
    {"PlayButton", "ExitButton", "MultiPlayerButton", "", ""},
    {"MultiPlayerButton", "PlayButton", "MoreGamesButton", "", "TimeTrialButton"},
    {"TimeTrialButton", "PlayButton", "MoreGamesButton", "MultiPlayerButton", ""},
    {"AudioToggleButton", "AboutButton", "", "", "QualityToggleButton"},
    {"QualityToggleButton", "AboutButton", "", "AudioToggleButton", "FullscreenToggleButton"},
    {"FullscreenToggleButton", "AboutButton", "", "QualityToggleButton", "HelpButton"},
    {"HelpButton", "PatreonPanelButton", "", "FullscreenToggleButton", "SettingsButton"},
    {"SettingsButton", "PatreonPanelButton", "", "HelpButton", ""},
};
// Two rows of three tracks stand above the back button: City, Beach, Forest over Snow, Desert,
// Volcano. Down from BeachTrack1Button gives DesertTrack1Button in the same column. The whole
// lower row leads down to TracksBackButton, but going up from there always lands on
// SnowTrack1Button, so that move does not return to where it came from.
const Move kTracks[] = {
    {"TracksBackButton", "SnowTrack1Button", "", "", ""},
    {"CityTrack1Button", "", "SnowTrack1Button", "", "BeachTrack1Button"},
    {"BeachTrack1Button", "", "DesertTrack1Button", "CityTrack1Button", "ForestTrack1Button"},
    {"ForestTrack1Button", "", "VolcanoTrack1Button", "BeachTrack1Button", ""},
    {"SnowTrack1Button", "CityTrack1Button", "TracksBackButton", "", "DesertTrack1Button"},
    {"DesertTrack1Button", "BeachTrack1Button", "TracksBackButton", "SnowTrack1Button",
     "VolcanoTrack1Button"},
    {"VolcanoTrack1Button", "ForestTrack1Button", "TracksBackButton", "DesertTrack1Button", ""},
};
// Two rows of five karts over the back button, paired by column: Rhino over GuineaPig, Flamingo
// over Baboon, Cat over Pig, Croc over Parrot, Dog over Dragon. Sideways moves stop at the row's
// ends, so right from KartDogButton stays and does not wrap round to the row below.
const Move kCars[] = {
    {"CarsBackButton", "KartGuineaPigButton", "", "", ""},
    {"KartRhinoButton", "", "KartGuineaPigButton", "", "KartFlamingoButton"},
    {"KartFlamingoButton", "", "KartBaboonButton", "KartRhinoButton", "KartCatButton"},
    {"KartCatButton", "", "KartPigButton", "KartFlamingoButton", "KartCrocButton"},
    {"KartCrocButton", "", "KartParrotButton", "KartCatButton", "KartDogButton"},
    {"KartDogButton", "", "KartDragonButton", "KartCrocButton", ""},
    {"KartGuineaPigButton", "KartRhinoButton", "CarsBackButton", "", "KartBaboonButton"},
    {"KartBaboonButton", "KartFlamingoButton", "CarsBackButton", "KartGuineaPigButton", "KartPigButton"},
    {"KartPigButton", "KartCatButton", "CarsBackButton", "KartBaboonButton", "KartParrotButton"},
    {"KartParrotButton", "KartCrocButton", "CarsBackButton", "KartPigButton", "KartDragonButton"},
    {"KartDragonButton", "KartDogButton", "CarsBackButton", "KartParrotButton", ""},
};
// Rows of one, two and three buttons alternate, so up and down are not always each other's
// reverse. Up from MusicVolumeHighButton gives MusicOffButton, but down from there gives
// MusicVolumeMediumButton. The three mouse sensitivities all lead down to the lone
// CameraThirdPersonButton, which leads back up to the low one. From the difficulty row, down
// reaches ControlsButton from all three buttons, while SettingsBackButton is reached sideways from
// it.
const Move kSettings[] = {
    {"MusicOnButton", "", "MusicVolumeLowButton", "", "MusicOffButton"},
    {"MusicOffButton", "", "MusicVolumeMediumButton", "MusicOnButton", ""},
    {"MusicVolumeLowButton", "MusicOnButton", "SoundOnButton", "", "MusicVolumeMediumButton"},
    {"MusicVolumeMediumButton", "MusicOffButton", "SoundOffButton", "MusicVolumeLowButton",
     "MusicVolumeHighButton"},
    {"MusicVolumeHighButton", "MusicOffButton", "SoundOffButton", "MusicVolumeMediumButton", ""},
    {"SoundOnButton", "MusicVolumeLowButton", "SoundVolumeLowButton", "", "SoundOffButton"},
    {"SoundOffButton", "MusicVolumeMediumButton", "SoundVolumeMediumButton", "SoundOnButton", ""},
    {"SoundVolumeLowButton", "SoundOnButton", "FullscreenOnButton", "", "SoundVolumeMediumButton"},
    {"SoundVolumeMediumButton", "SoundOffButton", "FullscreenOffButton", "SoundVolumeLowButton",
     "SoundVolumeHighButton"},
    {"SoundVolumeHighButton", "SoundOffButton", "FullscreenOffButton", "SoundVolumeMediumButton", ""},
    {"FullscreenOnButton", "SoundVolumeLowButton", "FullscreenResolution0Button", "", "FullscreenOffButton"},
    {"FullscreenOffButton", "SoundVolumeMediumButton", "FullscreenResolution1Button", "FullscreenOnButton",
     ""},
    {"FullscreenResolution0Button", "FullscreenOnButton", "EffectsQualityHighButton", "",
     "FullscreenResolution1Button"},
    {"FullscreenResolution1Button", "FullscreenOffButton", "EffectsQualityMediumButton",
     "FullscreenResolution0Button", "FullscreenResolution2Button"},
    {"FullscreenResolution2Button", "FullscreenOffButton", "EffectsQualityLowButton",
     "FullscreenResolution1Button", ""},
    {"EffectsQualityHighButton", "FullscreenResolution0Button", "InvertMouseOnButton", "",
     "EffectsQualityMediumButton"},
    {"EffectsQualityMediumButton", "FullscreenResolution1Button", "InvertMouseOffButton",
     "EffectsQualityHighButton", "EffectsQualityLowButton"},
    {"EffectsQualityLowButton", "FullscreenResolution2Button", "InvertMouseOffButton",
     "EffectsQualityMediumButton", ""},
    {"InvertMouseOnButton", "EffectsQualityHighButton", "MouseSensitivityLowButton", "",
     "InvertMouseOffButton"},
    {"InvertMouseOffButton", "EffectsQualityMediumButton", "MouseSensitivityMediumButton",
     "InvertMouseOnButton", ""},
    {"MouseSensitivityLowButton", "InvertMouseOnButton", "CameraThirdPersonButton", "",
     "MouseSensitivityMediumButton"},
    {"MouseSensitivityMediumButton", "InvertMouseOffButton", "CameraThirdPersonButton",
     "MouseSensitivityLowButton", "MouseSensitivityHighButton"},
    {"MouseSensitivityHighButton", "InvertMouseOffButton", "CameraThirdPersonButton",
     "MouseSensitivityMediumButton", ""},
    {"CameraThirdPersonButton", "MouseSensitivityLowButton", "DifficultyEasyButton", "", ""},
    {"DifficultyEasyButton", "CameraThirdPersonButton", "ControlsButton", "", "DifficultyNormalButton"},
    {"DifficultyNormalButton", "CameraThirdPersonButton", "ControlsButton", "DifficultyEasyButton",
     "DifficultyHardButton"},
    {"DifficultyHardButton", "CameraThirdPersonButton", "ControlsButton", "DifficultyNormalButton", ""},
    {"SettingsBackButton", "DifficultyEasyButton", "", "", "ControlsButton"},
    {"ControlsButton", "DifficultyNormalButton", "", "SettingsBackButton", ""},
};
// Four tabs sit over a grid of nine actions with two slots each. The first three tabs lead down to
// AccelerateSlot1Button and Pad2Tab to AccelerateSlot2Button; back up, the slots reach Pad1Tab and
// Pad2Tab. Inside the grid the focus keeps its column. Both pause slots lead down to
// ResetControlsButton, so ControlsBackButton is reached by going left from there.
const Move kControls[] = {
    {"KeyboardPlayer1Tab", "", "AccelerateSlot1Button", "", "KeyboardPlayer2Tab"},
    {"KeyboardPlayer2Tab", "", "AccelerateSlot1Button", "KeyboardPlayer1Tab", "Pad1Tab"},
    {"Pad1Tab", "", "AccelerateSlot1Button", "KeyboardPlayer2Tab", "Pad2Tab"},
    {"Pad2Tab", "", "AccelerateSlot2Button", "Pad1Tab", ""},
    {"AccelerateSlot1Button", "Pad1Tab", "BrakeSlot1Button", "", "AccelerateSlot2Button"},
    {"AccelerateSlot2Button", "Pad2Tab", "BrakeSlot2Button", "AccelerateSlot1Button", ""},
    {"BrakeSlot1Button", "AccelerateSlot1Button", "LeftSlot1Button", "", "BrakeSlot2Button"},
    {"BrakeSlot2Button", "AccelerateSlot2Button", "LeftSlot2Button", "BrakeSlot1Button", ""},
    {"LeftSlot1Button", "BrakeSlot1Button", "RightSlot1Button", "", "LeftSlot2Button"},
    {"LeftSlot2Button", "BrakeSlot2Button", "RightSlot2Button", "LeftSlot1Button", ""},
    {"RightSlot1Button", "LeftSlot1Button", "DriftSlot1Button", "", "RightSlot2Button"},
    {"RightSlot2Button", "LeftSlot2Button", "DriftSlot2Button", "RightSlot1Button", ""},
    {"DriftSlot1Button", "RightSlot1Button", "UseSlot1Button", "", "DriftSlot2Button"},
    {"DriftSlot2Button", "RightSlot2Button", "UseSlot2Button", "DriftSlot1Button", ""},
    {"UseSlot1Button", "DriftSlot1Button", "LookBackSlot1Button", "", "UseSlot2Button"},
    {"UseSlot2Button", "DriftSlot2Button", "LookBackSlot2Button", "UseSlot1Button", ""},
    {"LookBackSlot1Button", "UseSlot1Button", "ResetSlot1Button", "", "LookBackSlot2Button"},
    {"LookBackSlot2Button", "UseSlot2Button", "ResetSlot2Button", "LookBackSlot1Button", ""},
    {"ResetSlot1Button", "LookBackSlot1Button", "PauseSlot1Button", "", "ResetSlot2Button"},
    {"ResetSlot2Button", "LookBackSlot2Button", "PauseSlot2Button", "ResetSlot1Button", ""},
    {"PauseSlot1Button", "ResetSlot1Button", "ResetControlsButton", "", "PauseSlot2Button"},
    {"PauseSlot2Button", "ResetSlot2Button", "ResetControlsButton", "PauseSlot1Button", ""},
    {"ResetControlsButton", "PauseSlot1Button", "", "ControlsBackButton", ""},
    {"ControlsBackButton", "PauseSlot1Button", "", "", "ResetControlsButton"},
};
// Two buttons, one above the other, so sideways moves must leave the focus alone. The supporters'
// screen below has the same shape.
const Move kAbout[] = {
    {"BrandingButton", "", "AboutBackButton", "", ""},
    {"AboutBackButton", "BrandingButton", "", "", ""},
};
const Move kPatreon[] = {
    {"PatreonButton", "", "PatreonBackButton", "", ""},
    {"PatreonBackButton", "PatreonButton", "", "", ""},
};
// Without MultiPlayerButton the middle of the menu is a single column: PlayButton leads straight
// down to TimeTrialButton and that to AchievementsButton. There is no FullscreenToggleButton
// either, so right from QualityToggleButton goes on to HelpButton, closing the gap.
const Move kMenuLumo[] = {
    {"PlayButton", "ExitButton", "TimeTrialButton", "", ""},
    {"TimeTrialButton", "PlayButton", "AchievementsButton", "", ""},
    {"AchievementsButton", "TimeTrialButton", "AboutButton", "", ""},
    {"AboutButton", "AchievementsButton", "QualityToggleButton", "", "PatreonPanelButton"},
    {"PatreonPanelButton", "AchievementsButton", "HelpButton", "AboutButton", ""},
    {"ExitButton", "", "PlayButton", "", ""},
    {"AudioToggleButton", "AboutButton", "", "", "QualityToggleButton"},
    {"QualityToggleButton", "AboutButton", "", "AudioToggleButton", "HelpButton"},
    {"HelpButton", "PatreonPanelButton", "", "QualityToggleButton", "SettingsButton"},
    {"SettingsButton", "PatreonPanelButton", "", "HelpButton", ""},
};
// The top row here has four link buttons before ExitButton, and all five lead down to PlayButton.
// Up from PlayButton now gives DalveroFacebookButton, the link beside ExitButton, and not
// ExitButton as in the other two main menus. BrandingButton extends the bottom row, so
// SettingsButton is no longer its right end.
const Move kMenuVelto[] = {
    {"PlayButton", "DalveroFacebookButton", "TimeTrialButton", "", ""},
    {"TimeTrialButton", "PlayButton", "MoreGamesButton", "", ""},
    {"MoreGamesButton", "TimeTrialButton", "AboutButton", "", ""},
    {"AboutButton", "MoreGamesButton", "QualityToggleButton", "", "PatreonPanelButton"},
    {"PatreonPanelButton", "MoreGamesButton", "HelpButton", "AboutButton", ""},
    {"ExitButton", "", "PlayButton", "DalveroFacebookButton", ""},
    {"BrandingButton", "PatreonPanelButton", "", "SettingsButton", ""},
    {"DiscordButton", "", "PlayButton", "", "ItchButton"},
    {"ItchButton", "", "PlayButton", "DiscordButton", "DalveroTwitterButton"},
    {"DalveroTwitterButton", "", "PlayButton", "ItchButton", "DalveroFacebookButton"},
    {"DalveroFacebookButton", "", "PlayButton", "DalveroTwitterButton", "ExitButton"},
    {"AudioToggleButton", "AboutButton", "", "", "QualityToggleButton"},
    {"QualityToggleButton", "AboutButton", "", "AudioToggleButton", "FullscreenToggleButton"},
    {"FullscreenToggleButton", "AboutButton", "", "QualityToggleButton", "HelpButton"},
    {"HelpButton", "PatreonPanelButton", "", "FullscreenToggleButton", "SettingsButton"},
    {"SettingsButton", "PatreonPanelButton", "", "HelpButton", "BrandingButton"},
};
// A column of two over a row of five. All five lead up to QuitButton, and QuitButton leads down to
// the middle one, FullscreenToggleButton.
const Move kPause[] = {
    {"ResumeButton", "", "QuitButton", "", ""},
    {"QuitButton", "ResumeButton", "FullscreenToggleButton", "", ""},
    {"AudioToggleButton", "QuitButton", "", "", "QualityToggleButton"},
    {"QualityToggleButton", "QuitButton", "", "AudioToggleButton", "FullscreenToggleButton"},
    {"FullscreenToggleButton", "QuitButton", "", "QualityToggleButton", "HelpButton"},
    {"HelpButton", "QuitButton", "", "FullscreenToggleButton", "SettingsButton"},
    {"SettingsButton", "QuitButton", "", "HelpButton", ""},
};
const Move kConfirm[] = {
    {"YesButton", "", "", "", "NoButton"},
    {"NoButton", "", "", "YesButton", ""},
};
// A single row: Replay, Retry, Continue from left to right. The table starts with the middle
// button, as the order of its rows does not matter to the check.
const Move kResults[] = {
    {"RetryButton", "", "", "ReplayButton", "ContinueButton"},
    {"ReplayButton", "", "", "", "RetryButton"},
    {"ContinueButton", "", "", "RetryButton", ""},
};

// Checks a screen against its table in both directions: what can take the focus must be listed,
// and what is listed must take the focus and move as written. The derived tests open a screen
// first and then pass its table to ExpectMoves.
class MenuFocusTest : public MenuTest {
protected:
    MenuFocusTest() {
        // The track and kart tables expect all six tracks and all ten karts to take the focus. The
        // keys are the middle part of the button names, as "GuineaPig" in KartGuineaPigButton, and
        // are set before a screen is opened. A track or kart added to the tables belongs here too.
        GameData::unlockedTracks = {"CityTrack1", "BeachTrack1",  "ForestTrack1",
                                    "SnowTrack1", "DesertTrack1", "VolcanoTrack1"};
        GameData::unlockedCharacters = {"Rhino",     "Flamingo", "Cat", "Croc",   "Dog",
                                        "GuineaPig", "Baboon",   "Pig", "Parrot", "Dragon"};
    }

    static GameObject* FocusableNamed(const std::string& aName) {
        // Several screens use the same names, such as HelpButton in the main menu and in the pause
        // menu. Skipping those that are inactive or disabled keeps a hidden screen's button from
        // being taken for the visible one.
        for (engine::UIKeyNavigation* navigation : engine::UIKeyNavigation::list())
            if (navigation->isActiveAndEnabled() && navigation->gameObject()->name() == aName)
                return navigation->gameObject();
        // Null is an expected answer: ExpectMoves reports it as a button that cannot take the
        // focus.
        return nullptr;
    }

    // Each move from each button, by keys or by the d-pad; and no focusable button left out of the table.
    void ExpectMoves(std::span<const Move> aMoves, Device aDevice) {
        // It does not matter where this first press lands, because the selection is set anew
        // before each checked move.
        Step(aDevice, SDLK_UP, SDL_CONTROLLER_BUTTON_DPAD_UP); // wakes the keyboard selection
        for (engine::UIKeyNavigation* navigation : engine::UIKeyNavigation::list()) {
            const std::string& name = navigation->gameObject()->name();
            if (!navigation->isActiveAndEnabled()) continue;
            // EXPECT lets the loop go on, so one run names all the buttons the table lacks. A
            // button newly added to a screen fails here until it has a row of its own, and the
            // other rows may need new neighbours as well.
            EXPECT_TRUE(std::any_of(aMoves.begin(), aMoves.end(),
                                    [&](const Move& aMove) { return name == aMove.from; }))
                << name << " can take the focus but is not in the table";
        }
        for (const Move& move : aMoves) {
            GameObject* from = FocusableNamed(move.from);
            // A missing button ends this table's check but not the test: ASSERT returns from this
            // function only, and the caller goes on with its next screen.
            ASSERT_TRUE(from) << move.from << " cannot take the focus";
            // Pairs each expected target with the key and the pad button for that way. The order
            // must match wayNames, since one index reads both; otherwise a failure would name the
            // wrong direction.
            const std::pair<const char*, std::pair<SDL_Keycode, SDL_GameControllerButton>> ways[] = {
                {move.up, {SDLK_UP, SDL_CONTROLLER_BUTTON_DPAD_UP}},
                {move.down, {SDLK_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN}},
                {move.left, {SDLK_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT}},
                {move.right, {SDLK_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}}};
            const char* wayNames[] = {"up", "down", "left", "right"};
            for (std::size_t i = 0; i < std::size(ways); ++i) {
                // Puts the focus back before each way, since the way before may have moved it.
                // Without this, "down" would be measured from wherever "up" had ended.
                engine::UICamera::setSelectedObject(from);
                Step(aDevice, ways[i].second.first, ways[i].second.second);
                GameObject* to = engine::UICamera::selectedObject();
                // Turns the result into the table's wording. Still on the same object gives "",
                // another object gives its name, and a lost selection gives "nothing", which no
                // table lists and so always fails. From PlayButton in kMenu, left stays, so ""
                // meets ""; down gives "MultiPlayerButton". Objects are compared before names, so
                // a jump to a namesake is not mistaken for staying.
                const std::string reached = to == from ? "" : to ? to->name() : "nothing";
                EXPECT_EQ(reached, ways[i].first) << wayNames[i] << " from " << move.from;
            }
        }
    }

    // Opens the menu afresh for each screen, so nothing carries over from the screen before, then
    // walks to the wanted one by button name. For the characters this is PlayButton and then
    // CityTrack1Button, with 30 frames after each press before the next one or the check.
    void OpenScreen(const std::vector<std::string>& aButtons) {
        ASSERT_TRUE(OpenMenu());
        for (const std::string& button : aButtons) {
            Scripts::interfaceScript->OnButton(button);
            Frames(30);
        }
    }

private:
    // Sends one of the two inputs, never both, so each press is a single move. Callers pass the
    // key and the pad button for the same direction.
    void Step(Device aDevice, SDL_Keycode aKey, SDL_GameControllerButton aButton) {
        aDevice == Device::Pad ? SdlPadButton(aButton) : SdlKey(aKey);
    }
};

TEST_F(MenuFocusTest, ArrowsMoveTheFocusAsEachMenuScreenIsLaidOut) {
    struct Screen {
        const char* name;
        GameData::Clients client;
        // Does two jobs: it enables the two-player button, and it picks the input device for the
        // check, the keyboard when true and the pad when false.
        bool twoPlayers;
        std::vector<std::string> opened; // buttons pressed from the main menu
        // The span only refers to its table. The tables live at namespace scope, so they outlast
        // the test.
        std::span<const Move> moves;
    };
    using Clients = GameData::Clients;
    // The main menus have an empty list of presses because OpenScreen already starts there. The
    // other screens need the presses in order: the controls are reached through the settings, not
    // from the main menu.
    const Screen screens[] = {
        {"main menu", Clients::None, true, {}, kMenu},
        {"main menu (portal)", Clients::Lumo, false, {}, kMenuLumo},
        {"main menu (mobile network)", Clients::VeltoGames, false, {}, kMenuVelto},
        {"tracks", Clients::None, true, {"PlayButton"}, kTracks},
        {"characters", Clients::None, true, {"PlayButton", "CityTrack1Button"}, kCars},
        {"settings", Clients::None, true, {"SettingsButton"}, kSettings},
        {"controls", Clients::None, true, {"SettingsButton", "ControlsButton"}, kControls},
        {"about", Clients::None, true, {"AboutButton"}, kAbout},
        {"supporters", Clients::None, true, {"PatreonPanelButton"}, kPatreon},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        // Both settings decide which buttons the main menu offers, so they have to be in place
        // before OpenScreen opens it.
        GameData::client = screen.client;
        GameData::enableTwoPlayerButton = screen.twoPlayers;
        OpenScreen(screen.opened);
        ExpectMoves(screen.moves, screen.twoPlayers ? Device::Keyboard : Device::Pad);
    }
    // The client is static and the loop leaves it changed by its rows, so it is set back for the
    // tests that follow.
    GameData::client = Clients::None;
}

// One race supplies all three screens in turn, so each block relies on the state the one before it
// left: the pause, then the quit question opened from it, then the results after the race is
// resumed and won.
TEST_F(MenuFocusTest, ArrowsMoveTheFocusAsEachRaceScreenIsLaidOut) {
    Data::scene = "Level";
    InterfaceScript* interface = EnterRaceWithInterface();
    ASSERT_TRUE(interface);
    LevelScript* level = Scripts::levelScript.get();
    // P is pressed only once the race runs and pausing is allowed; earlier, a pause would show no
    // pause menu and there would be nothing to check.
    CountIntoThePausableRace(*level);
    SdlKey(SDLK_p);
    Frames(3);
    {
        SCOPED_TRACE("pause");
        ExpectMoves(kPause, Device::Pad);
    }
    // Pressed through the interface and not by moving the focus, since ExpectMoves leaves the
    // selection on whatever button its last move reached.
    interface->OnButton(std::string("QuitButton"));
    Frames(3);
    {
        SCOPED_TRACE("quit question");
        ExpectMoves(kConfirm, Device::Keyboard);
    }
    // NoButton leads back to the pause menu, and the second P leaves it. The race has to run again
    // before it is won, because time stands still during a pause.
    interface->OnButton(std::string("NoButton"));
    SdlKey(SDLK_p);
    level->CheatWin();
    // Stops at the first frame that shows the results and gives up after 600. If they never come,
    // the check below fails, because RetryButton cannot take the focus.
    for (int i = 0; i < 600 && !Widgets::IsActive(interface->resultsPanel.get()); ++i)
        Frames(1);
    Frames(60);
    // No block of its own is needed here: the trace lasts to the end of the test, and this is its
    // last check.
    SCOPED_TRACE("results");
    ExpectMoves(kResults, Device::Pad);
}

} // namespace
} // namespace game::testing
