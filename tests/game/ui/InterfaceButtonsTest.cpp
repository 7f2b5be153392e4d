// The interface controller's button table and its three name rules, pressed as the toolkit and the key
// buttons press them: the message "OnButton" to the interface root.
#include "InterfaceTestSupport.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UICamera.h"
#include "game/input/KeyButton.h"

namespace game::testing {
namespace {

// A button object under the interface root, named as the scene names it.
GameObject* Button(InterfaceScript& anInterface, const std::string& aName) {
    // Each call makes a new object, even for a name used before. The object carries no component
    // of its own, so the name is the one thing that tells the interface's rules which button was
    // pressed.
    GameObject* button = GameObject::Create(aName);
    button->transform()->SetParent(anInterface.transform(), false);
    return button;
}

// The tests read panels and choices straight after a press without ticking a frame, so they depend
// on the handler running inside this call. The button object travels along as the message's
// argument, because the rules need its name.
void Press(InterfaceScript& anInterface, GameObject* aButton) {
    anInterface.gameObject()->SendMessage("OnButton", aButton);
}

// All rows run on one interface in one scene, so what a row leaves behind is the next row's
// starting state. TracksBackButton names only tracks and menu beforehand; options is still off
// from PlayButton's row, which is what gives its "+options" a meaning. Reordering or removing rows
// can therefore weaken the ones after them.
TEST_F(InterfaceTest, MenuButtonsSwitchThePanelsOfTheTable) {
    struct Case {
        const char* button;
        // Panels not named here keep the state the previous row left them in.
        const char* before; // panels switched first, as "+name -name"
        const char* after;
    };
    const Case cases[] = {
        {"PlayButton", "+menu +options", "-menu -options +tracks"},
        {"TracksBackButton", "+tracks -menu", "-tracks +menu +options"},
        {"CarsBackButton", "+cars -tracks", "-cars +tracks"},
        {"AboutButton", "+menu", "-menu -options +about"},
        {"AboutBackButton", "+about -menu", "-about +menu +options"},
        {"AchievementsBackButton", "+achievements -menu", "-achievements +menu +options -pause"},
        {"SettingsButton", "+menu +options", "-menu -options +settings"},
        {"HelpButton", "+menu", "-menu +help -help2"},
        {"HelpBackButton", "+help -menu", "-help +menu +options"},
        {"PatreonPanelButton", "+menu", "+patreon -menu -options"},
        {"PatreonBackButton", "+patreon -menu", "-patreon +menu +options"},
        {"OverlayButton", "+overlay", "-overlay"},
        // Names outside the table change nothing.
        {"NoSuchButton", "+menu +overlay", "+menu +overlay"},
    };
    InterfaceScript* interface = EnterMenu();
    ASSERT_NE(interface, nullptr);
    // The map holds plain pointers taken once. That works because no scene is loaded inside the
    // loop, so the panels it points to stay the same for all rows.
    const auto panels = Panels(*interface);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The words are split at spaces: "+tracks -menu" gives "+tracks", which switches tracks
        // on, and "-menu", which switches menu off. A short name that Panels does not know makes
        // at() throw, so a typing mistake in the table cannot pass unnoticed.
        std::istringstream words(c.before);
        for (std::string word; words >> word;)
            panels.at(word.substr(1))->SetActive(word[0] == '+');
        const std::string track = Data::track;
        Press(*interface, Button(*interface, c.button));
        // Only the panels named in the row are compared, so a side effect on another panel shows
        // up only if the row lists it.
        ExpectPanels(*interface, c.after);
        EXPECT_EQ(Data::track, track) << "a back button never counts as a track button";
    }
    EXPECT_TRUE(Logged("Interface could not find button! Referring it!"));
    EXPECT_TRUE(Logged("Interface OnButton received: NoSuchButton"));
}

// The order of the rows matters. MultiPlayerButton comes first and fills playerTwo, so
// TimeTrialButton has to clear it again; TimeTrialButton in turn leaves the time-trial mode
// behind, which PlayButton has to set back to Race.
TEST_F(InterfaceTest, PlayChoosesTheModeAndHelpFollowsTheEdition) {
    InterfaceScript* interface = EnterMenu();
    ASSERT_NE(interface, nullptr);
    struct Case {
        const char* button;
        RaceMode mode;
        bool twoPlayers;
    };
    const Case cases[] = {{"MultiPlayerButton", RaceMode::Race, true},
                          {"TimeTrialButton", RaceMode::TimeTrial, false},
                          {"PlayButton", RaceMode::Race, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Press(*interface, Button(*interface, c.button));
        EXPECT_EQ(interface->chosenRace.mode, c.mode);
        // Whether playerTwo holds a value is what marks a race for two; the kart's name inside may
        // still be empty at this point.
        EXPECT_EQ(interface->chosenRace.playerTwo.has_value(), c.twoPlayers);
        // The race's stores take the choice only when the track loads.
        interface->gameObject()->SendMessage("LoadTrack");
        EXPECT_EQ(GameData::raceMode, c.mode);
        EXPECT_EQ(GameData::splitScreen, c.twoPlayers);
    }

    // With the two-player button enabled, the same HelpButton opens help2 in place of help. The
    // flag is static and would outlive the test, so it is put back at the end.
    GameData::enableTwoPlayerButton = true;
    Press(*interface, Button(*interface, "HelpButton"));
    ExpectPanels(*interface, "+help2 -help");
    GameData::enableTwoPlayerButton = false;
}

TEST_F(InterfaceTest, TrackAndKartRulesTakeTheKeysFromTheButtonNames) {
    InterfaceScript* interface = EnterMenu();
    ASSERT_NE(interface, nullptr);
    (*GameData::trackRecords).Set("SnowTrack1", std::make_shared<DicEntry>(71.5f));
    // Two tracks are marked as new so that the check below can tell removing the pressed one from
    // emptying the whole list.
    GameData::newTracks = {"SnowTrack1", "BeachTrack1"};
    interface->tracksPanel->SetActive(true);
    // The track's key is the button's name without its ending: "SnowTrack1Button" gives
    // "SnowTrack1". The same key finds the record of 71.5, which becomes the time to beat.
    Press(*interface, Button(*interface, "SnowTrack1Button"));
    EXPECT_EQ(interface->chosenRace.track, "SnowTrack1");
    EXPECT_FLOAT_EQ(GameData::timeToBeat, 71.5f);
    EXPECT_EQ(GameData::newTracks, std::vector<std::string>{"BeachTrack1"});
    ExpectPanels(*interface, "-tracks +cars");

    // Single player: the key between "Kart" and "Button", the chosen look, then the load after a second.
    interface->chosenRace.playerTwo.reset();
    GameData::newCharacters = {"Cat"};
    GameObject* kart = Button(*interface, "KartCatButton");
    // The marker starts switched off under the kart's button, so finding it active after the press
    // shows that the interface looked it up by this name and turned it on.
    GameObject* marker = GameObject::Create("SelectedPlayerSprite");
    marker->transform()->SetParent(kart->transform(), false);
    marker->SetActive(false);
    Press(*interface, kart);
    EXPECT_EQ(interface->chosenRace.playerOne, "Cat");
    EXPECT_TRUE(GameData::newCharacters.empty());
    EXPECT_TRUE(marker->activeSelf());
    // No frame is ticked after the press, so the load is still waiting here and the scene with its
    // interface stays usable for the rest of the test.
    EXPECT_TRUE(interface->IsInvoking("FromZeroToBlackLoadTrackDelayed"));

    // Split screen: player two never gets player one's kart when it is the Rhino or the Pig.
    struct Case {
        const char* playerOne;
        const char* pressed;
        const char* playerTwo;
    };
    // The first two rows press the same kart twice and player two gets the other of the pair:
    // Rhino, Rhino gives Pig, and Pig, Pig gives Rhino. Cat twice stays Cat, so sharing is allowed
    // elsewhere, and Rhino then Dog shows that nothing is swapped when the choices differ.
    const Case cases[] = {
        {"Rhino", "Rhino", "Pig"}, {"Pig", "Pig", "Rhino"}, {"Cat", "Cat", "Cat"}, {"Rhino", "Dog", "Dog"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.playerOne) + " then " + c.pressed);
        // An empty string still counts as a value, so this means two players with the second kart
        // not chosen yet. Clearing playerOneSelectedKart as well makes the next press count for
        // player one; that press sets the flag, and the following one goes to player two.
        interface->chosenRace.playerTwo = "";
        interface->playerOneSelectedKart = false;
        Press(*interface, Button(*interface, std::string("Kart") + c.playerOne + "Button"));
        EXPECT_EQ(interface->chosenRace.playerOne, c.playerOne);
        EXPECT_TRUE(interface->playerOneSelectedKart);
        Press(*interface, Button(*interface, std::string("Kart") + c.pressed + "Button"));
        EXPECT_EQ(interface->chosenRace.playerTwo, c.playerTwo);
    }
    // The loading screen puts the choices into the race's stores.
    interface->gameObject()->SendMessage("LoadTrack");
    // The track comes from the press at the start of the test and the karts from the last row,
    // Rhino then Dog. Changing that row changes what is expected here.
    EXPECT_EQ(Data::track, "SnowTrack1");
    EXPECT_EQ(Data::kartPlayerOne, "Rhino");
    EXPECT_EQ(Data::kartPlayerTwo, "Dog");
    EXPECT_TRUE(GameData::splitScreen);
    GameData::splitScreen = false;
}

TEST_F(InterfaceTest, LinksOpenTheLocalizedAddressOnlyWhenLinksAreOn) {
    InterfaceScript* interface = EnterMenu();
    ASSERT_NE(interface, nullptr);
    // The button goes through a text key to its address, while the direct OpenURL call passes an
    // address that comes out unchanged. The recorder keeps them in the order they were opened.
    Press(*interface, Button(*interface, "DiscordButton"));
    interface->OpenURL("https://example.com/page");
    EXPECT_EQ(opened, (std::vector<std::string>{engine::Localization::Get("BrandingDiscordURL"),
                                                "https://example.com/page"}));
    // The comparison above looks up the same key on both sides, so it would hold even for a
    // missing text. This one asks for lower-case "discord", which the key itself does not contain.
    EXPECT_NE(opened.front().find("discord"), std::string::npos);

    Data::clickLinks = false;
    Press(*interface, Button(*interface, "ItchButton"));
    // Still the two addresses from before: with links off the press adds none.
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_TRUE(Logged("InterfaceScript OpenURL called. Globals ClickLinks was false!"));
    EXPECT_TRUE(Scripts::audioManager->GetSFX("Select")) << "the Select sound still plays";
}

TEST_F(InterfaceTest, KeyButtonsPressTheirButtonThroughTheInterface) {
    InterfaceScript* interface = EnterMenu();
    ASSERT_NE(interface, nullptr);
    GameObject* back = Button(*interface, "AboutBackButton");
    // Of the three triggers set here only Escape is on, so the press can come from no other of
    // them.
    KeyButton* keys = back->AddComponent<KeyButton>();
    keys->useInputAxis = false;
    keys->stringKey = false;
    keys->escapeKey = true;
    interface->aboutPanel->SetActive(true);
    interface->menuPanel->SetActive(false);
    // The key is down for exactly one frame and then let go, so that one press reaches the button
    // and the key is not left held.
    engine::Input::system().SimulateKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine::Input::system().SimulateKey(engine::KeyCode::Escape, false);
    ExpectPanels(*interface, "-about +menu +options");
    // The interface remembers the object it was handed, which shows that the key button sent its
    // own object and not just a name.
    EXPECT_EQ(interface->aButton.get(), back);
}

TEST_F(InterfaceTest, PauseAndQuitButtonsOfTheRace) {
    InterfaceScript* interface = EnterRaceWithInterface();
    ASSERT_NE(interface, nullptr);
    LevelScript* level = Scripts::levelScript.get();
    ExpectPanels(*interface, "+display -pause");

    // Before the countdown allows it, a pause shows no pause menu.
    Data::pausingAllowed = false;
    level->PauseGame();
    ExpectPanels(*interface, "+display -pause");
    // The refused pause is undone first, so that the PauseButton press below starts from a running
    // race.
    level->UnPauseGame();

    Data::pausingAllowed = true;
    Press(*interface, Button(*interface, "PauseButton"));
    // Pausing is given three frames before it is checked, whereas the later presses are checked at
    // once. The steps form a chain: QuitButton needs the pause menu, NoButton needs the question,
    // and ResumeButton needs the pause menu that NoButton brings back.
    Frames(3);
    EXPECT_TRUE(Data::pause);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ExpectPanels(*interface, "-display +pause +options");
    Press(*interface, Button(*interface, "QuitButton"));
    ExpectPanels(*interface, "-pause -options +confirm");
    Press(*interface, Button(*interface, "NoButton"));
    ExpectPanels(*interface, "+pause +options -confirm");
    Press(*interface, Button(*interface, "ResumeButton"));
    ExpectPanels(*interface, "+display -pause -options");
    EXPECT_FALSE(Data::pause);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(InterfaceTest, TurningFromTheMouseToTheKeyboardSelectsTheHoveredOrTheStartingButton) {
    Scripts::Init();
    InterfaceScript* interface = EnterMenu();
    ASSERT_NE(interface, nullptr);
    engine::InputSystem& input = engine::Input::system();
    // The two calls pass different x values, 10 and then 20, so the pointer really moves each time
    // and the mouse counts as the device last used. Without that, the keyboard step after it would
    // be no change of device.
    auto useMouse = [&](float x) {
        input.SimulateMousePosition({x, 100.0f});
        Frames(1);
        EXPECT_EQ(interface->lastUsedController, "Mouse");
    };
    auto useKeyboard = [&] {
        input.SimulateText("k");
        Frames(1);
        EXPECT_EQ(interface->lastUsedController, "Keyboard");
    };

    // Nothing hovered: the first starts-selected button of the interface, inactive panels included.
    useMouse(10.0f);
    // Clears the hover so that the interface has to fall back on a starts-selected button.
    engine::UICamera::setHoveredObject(nullptr);
    useKeyboard();
    ASSERT_NE(engine::UICamera::selectedObject(), nullptr);
    EXPECT_EQ(engine::UICamera::selectedObject()->name(), "PlayButton");
    EXPECT_EQ(interface->selectedOverrideObject.get(), engine::UICamera::selectedObject());

    // A hovered button takes the selection.
    useMouse(20.0f);
    // A plain object is enough here, since only being hovered decides the choice. It differs from
    // PlayButton, selected just before, so a selection that did not move would fail.
    GameObject* hovered = Button(*interface, "AboutButton");
    engine::UICamera::setHoveredObject(hovered);
    useKeyboard();
    EXPECT_EQ(engine::UICamera::selectedObject(), hovered);
}

} // namespace
} // namespace game::testing
