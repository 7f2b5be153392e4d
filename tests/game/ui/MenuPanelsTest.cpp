// The menu side's rules on the real layouts: the editions' buttons, the cheat code and F, the marks of
// the selection screens, the medal pop-up and overview, the settings and their effect, and the pause keys
// and unlock windows of a race.
#include "MenuTestSupport.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UISprite.h"
#include "game/core/Options.h"
#include "game/persistence/UserData.h"
#include "game/progression/MedalsManager.h"
#include "game/race/DifficultyTuning.h"
#include "game/race/TrackManager.h"
#include "game/ui/Blink.h"
#include "game/ui/MenuScript.h"
#include "game/ui/ResizePanels.h"
#include "game/ui/Settings.h"

namespace game::testing {
namespace {

// Drives the menu and the race interface through the MenuTest fixture and checks what the player
// would see. A test sets the shared static state in GameData and Data, loads the scene with
// OpenMenu or enters a race, lets frames run so that the scripts react, and then looks objects up
// by path. State has to be set before the screen that shows it opens, and several tests put static
// values back at their end because these outlive the scene. The small lookup helpers answer false
// or an empty string for a missing object, so a wrong path fails an expectation instead of
// crashing.
bool Shown(const std::string& aPath) {
    const GameObject* object = GameObject::Find(aPath);
    return object && object->activeInHierarchy();
}

// Reads the sprite's name without asking whether the object is shown, so tests pair it with Shown
// where visibility matters. A missing object and an object without a sprite both give the empty
// string.
std::string SpriteOf(const std::string& aPath) {
    const GameObject* object = GameObject::Find(aPath);
    const auto* sprite = object ? object->GetComponent<engine::UISprite>() : nullptr;
    return sprite ? sprite->spriteName : "";
}

// Takes the object rather than a path and accepts null, so the result of a Find can be passed
// straight in. A disabled collider counts the same as none.
bool Clickable(GameObject* aButton) {
    const auto* collider = aButton ? aButton->GetComponent<engine::UIBoxCollider>() : nullptr;
    return collider && collider->enabled();
}

TEST_F(MenuTest, EachEditionShowsItsMenuButtons) {
    struct Case {
        GameData::Clients client;
        bool twoPlayers;
        const char* shown;
        const char* hidden;
    };
    // The names are separated by spaces because the loop splits them with a string stream. A
    // button in neither list is simply not checked for that edition, as with ExitButton for
    // VeltoGames.
    const Case cases[] = {
        {GameData::Clients::None, true, "MultiPlayer MoreGamesButton ExitButton FullscreenToggleButton",
         "SinglePlayer AchievementsButton BrandingButton Social"},
        {GameData::Clients::Lumo, false, "SinglePlayer AchievementsButton ExitButton",
         "MultiPlayer MoreGamesButton FullscreenToggleButton BrandingButton"},
        {GameData::Clients::VeltoGames, true, "MultiPlayer MoreGamesButton BrandingButton Social",
         "AchievementsButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GameData::ClientName(c.client));
        // Both values are set on every pass and before OpenMenu, which loads the scene afresh.
        // Otherwise a pass would show the buttons of the edition before it.
        GameData::client = c.client;
        GameData::enableTwoPlayerButton = c.twoPlayers;
        ASSERT_TRUE(OpenMenu());
        std::istringstream shown(c.shown), hidden(c.hidden);
        for (std::string name; shown >> name;)
            EXPECT_TRUE(Shown(name)) << name;
        // A hidden button may sit under any of three parents, so each is tried. Shown is false for
        // an absent object as well as for an inactive one, and either will do here.
        for (std::string name; hidden >> name;)
            EXPECT_FALSE(Shown("MenuPanel/" + name) || Shown("MenuButtons/" + name) ||
                         Shown("OptionsPanel/" + name))
                << name;
    }
    EXPECT_TRUE(Logged("MenuPanelSequence started!"));
}

TEST_F(MenuTest, CheatCodeNeedsEnterAndFSwitchesOnceExceptWhileTypingTheCode) {
    ASSERT_TRUE(OpenMenu());
    // Sends the text together with a press of A, then releases the key in a frame of its own so
    // that the next call counts as a new press.
    auto type = [&](const std::string& aText) {
        input().SimulateText(aText);
        input().SimulateKey(engine::KeyCode::A, true);
        Frames(1);
        input().SimulateKey(engine::KeyCode::A, false);
        Frames(1);
    };
    auto pressF = [&] {
        input().SimulateKey(engine::KeyCode::F, true);
        Frames(1);
        input().SimulateKey(engine::KeyCode::F, false);
        Frames(1);
    };
    const std::string code = MenuScript::cheatCode;
    // The leading x spoils this line, and its Enter ends it, so the same code typed next starts
    // from an empty buffer and is accepted.
    type("x" + code + "\n");
    EXPECT_FALSE(Data::cheats) << "something typed before the code without an Enter in between";
    type(code + "\n");
    EXPECT_TRUE(Data::cheats);
    EXPECT_TRUE(Logged("CHEATS ENABLED!"));

    // The mode is remembered rather than assumed, so the test holds whether it starts in a window
    // or in full screen. If both handlers of F acted on one press, the two switches would cancel
    // out and the mode would equal this value.
    const bool before = engine::Screen::fullScreen();
    pressF();
    EXPECT_NE(engine::Screen::fullScreen(), before) << "one press switches once, though two handle F";
    pressF();
    EXPECT_EQ(engine::Screen::fullScreen(), before);
    // No Enter follows, so the two letters are still in the buffer when F arrives. The mode must
    // stay as the second press left it.
    type(code.substr(0, 2));
    pressF();
    EXPECT_EQ(engine::Screen::fullScreen(), before)
        << "F while the buffer holds the code's first two letters";
}

TEST_F(MenuTest, TrackButtonsShowLocksCupsNewBadgesAndStopwatches) {
    // The four open tracks cover the combinations: finished with a record, new and never finished,
    // finished only, and finished but still new. DesertTrack1 and VolcanoTrack1 are left out to
    // serve as the locked ones.
    GameData::unlockedTracks = {"CityTrack1", "BeachTrack1", "ForestTrack1", "SnowTrack1"};
    GameData::newTracks = {"BeachTrack1", "SnowTrack1"};
    GameData::setTrackRecords = {"CityTrack1"};
    (*GameData::trackFinishPositions)["CityTrack1"]->i(3);
    (*GameData::trackFinishPositions)["ForestTrack1"]->i(1);
    (*GameData::trackFinishPositions)["SnowTrack1"]->i(2); // won, but new: the badge wins
    InterfaceScript* interface = OpenMenu();
    ASSERT_TRUE(interface);
    // The panel is switched on directly instead of through the play button. Shown needs the
    // parents active too, so without this every icon would count as hidden.
    interface->tracksPanel->SetActive(true);
    Frames(1);
    struct Case {
        const char* track;
        bool locked;
        const char* badge; // empty: none shown
        bool stopwatch;
    };
    // Position 3 gives CityTrack1 the bronze cup and position 1 gives ForestTrack1 the gold one.
    // SnowTrack1 finished second but is in newTracks, so it shows NewIcon and no cup. Only
    // CityTrack1 has a record and so a stopwatch.
    const Case cases[] = {{"CityTrack1", false, "CupBronzeSmall", true},
                          {"BeachTrack1", false, "NewIcon", false},
                          {"ForestTrack1", false, "CupGoldSmall", false},
                          {"SnowTrack1", false, "NewIcon", false},
                          {"DesertTrack1", true, "", false},
                          {"VolcanoTrack1", true, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.track);
        const std::string button = std::string(c.track) + "Button";
        EXPECT_EQ(Shown(button + "/LockedIcon"), c.locked);
        EXPECT_EQ(Clickable(GameObject::Find(button)), !c.locked);
        // One object, NewIcon, carries both the new badge and the cup. It is on for either, and
        // its sprite name tells which.
        EXPECT_EQ(Shown(button + "/NewIcon"), *c.badge != '\0');
        if (*c.badge) {
            EXPECT_EQ(SpriteOf(button + "/NewIcon"), c.badge);
        }
        EXPECT_EQ(Shown(button + "/StopwatchIcon"), c.stopwatch);
    }
}

TEST_F(MenuTest, CharacterButtonsShowSilhouettesPricesAndNewMarks) {
    GameData::unlockedCharacters = {"Rhino", "Cat", "Flamingo"};
    GameData::newCharacters = {"Flamingo"};
    GameData::stars = 17;
    InterfaceScript* interface = OpenMenu();
    ASSERT_TRUE(interface);
    interface->carsPanel->SetActive(true);
    Frames(1);
    EXPECT_EQ(Widgets::Text(GameObject::Find("CollectedStarsBox/CollectedStars")), "17");
    for (const char* key :
         {"Rhino", "Flamingo", "Cat", "Croc", "Dog", "GuineaPig", "Baboon", "Pig", "Parrot", "Dragon"}) {
        SCOPED_TRACE(key);
        const std::string button = std::string("Kart") + key + "Button";
        // Wrapping one side in std::string makes this compare the text. Two plain const char
        // pointers would be compared by address.
        const bool free =
            key == std::string("Rhino") || key == std::string("Cat") || key == std::string("Flamingo");
        EXPECT_EQ(Shown(button + "/LockedIcon"), !free);
        EXPECT_EQ(Shown(button + "/CarName"), free);
        EXPECT_EQ(Shown(button + "/NewIcon"), key == std::string("Flamingo"));
        EXPECT_EQ(Clickable(GameObject::Find(button)), free);
        const auto* portrait =
            GameObject::Find(button + "/CharacterSprite")->GetComponent<engine::UISprite>();
        // Only the red channel is read: 1 leaves the portrait its colours and 0 belongs to the
        // black tint.
        EXPECT_EQ(portrait->color.r, free ? 1.0f : 0.0f) << "a locked character is a black silhouette";
        if (free) continue;
        // The expected price comes from the same shared data the game uses, so a change of prices
        // does not break the test. Each key in the list above must exist in that table.
        const int price = Data::Shared["CharacterUnlockStars"]->d()[key]->i();
        EXPECT_EQ(Widgets::Text(GameObject::Find(button + "/LockedIcon/UnlockStarsLabel")),
                  std::to_string(price));
    }
}

TEST_F(MenuTest, MedalPopUpShowsOnceAndGoesAndTheOverviewBuildsTenRows) {
    InterfaceScript* interface = OpenMenu();
    ASSERT_TRUE(interface);
    // The manager has to exist before the first UpdateMedal, which is called through this pointer.
    Scripts::medalsManager = std::make_unique<MedalsManager>();
    Scripts::medalsManager->UpdateMedal(MedalsManager::WIN1RACE, 1);
    Frames(1);
    ASSERT_EQ(GameObject::FindGameObjectsWithTag("TrophyDynamic").size(), 1u);
    EXPECT_EQ(Widgets::Text(GameObject::Find("Trophy/Window/Header")), "First Victory");
    EXPECT_EQ(SpriteOf("Trophy/Window/Icon"), "AchievementFirstRace");
    // The second update comes while the first pop-up is still on screen, so a repeated one would
    // raise the count to 2.
    Scripts::medalsManager->UpdateMedal(MedalsManager::WIN1RACE, 1);
    Frames(1);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("TrophyDynamic").size(), 1u)
        << "an obtained medal pops up once";
    Frames(160);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("TrophyDynamic").empty()) << "gone after 3 s";

    // The overview is opened twice to show that its rows do not pile up: if the first opening's
    // rows stayed, the count below would be 20 instead of 10. Switching the panel off first makes
    // the second pass a real reopening, and the 80 frames give the rows time to be built.
    for (int opening = 0; opening < 2; ++opening) {
        interface->achievementsPanel->SetActive(false);
        interface->achievementsPanel->SetActive(true);
        Frames(80);
    }
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("PanelDynamic").size(), 10u);
    EXPECT_TRUE(Shown("TrophyOverview1/Progress"));
    EXPECT_FALSE(Shown("TrophyOverview2/Progress"));
    EXPECT_EQ(GameObject::Find("TrophyOverview2/Icon")->GetComponent<engine::UISprite>()->color.r, 0.0f);
}

TEST_F(MenuTest, EveryCharacterCanBeWonSoTheCharacterMedalCanBe) {
    const int characters = static_cast<int>(Data::Shared["CharacterUnlockStars"]->d().size());
    // The medal's target must equal the number of characters in the price table. With a higher
    // target the medal could never be won.
    EXPECT_EQ(Data::Shared["Medals"]->d()["Medal8"]->d()["Data"]->i(), characters);
    Data::scene = "Level";
    ASSERT_TRUE(EnterRace());
    // Enough stars that no price stands in the way, so only the unlocking itself is tested.
    GameData::stars = 1000;
    // One call per character is enough even if a call unlocks just one of them.
    for (int i = 0; i < characters; ++i)
        Scripts::levelScript->CheckUnlockCharacters();
    EXPECT_EQ(static_cast<int>(GameData::unlockedCharacters.size()), characters);
    // Characters that were open from the start are not marked new, which is why this number is
    // smaller than the total above.
    EXPECT_EQ(GameData::newCharacters.size(), 6u) << "the six won characters are new";
}

TEST_F(MenuTest, SettingsShowTheirChoicesAndApplyThem) {
    InterfaceScript* interface = OpenMenu();
    ASSERT_TRUE(interface);
    // Known values are set before the panel opens, so the marks checked first do not depend on an
    // earlier test.
    Data::music = true;
    Data::highDetails = true;
    interface->settingsPanel->SetActive(true);
    Frames(1);
    // The chosen button of a group is marked by its enabled sprite. The button object itself is
    // not what changes, so Shown could not tell the choices apart.
    auto chosen = [](const std::string& aButton) {
        return GameObject::Find(aButton)->GetComponent<engine::UISprite>()->enabled();
    };
    EXPECT_TRUE(chosen("MusicOnButton"));
    EXPECT_FALSE(chosen("MusicOffButton"));
    EXPECT_TRUE(chosen("EffectsQualityHighButton"));
    for (const char* group :
         {"Music", "MusicVolume", "Sound", "SoundVolume", "Fullscreen", "FullscreenResolution",
          "EffectsQuality", "InvertMouse", "MouseSensitivity", "Camera"})
        EXPECT_TRUE(GameObject::Find(std::string("SettingsWindow/") + group)) << group;

    // A real click through the pointer, followed by one more frame in which the marks can follow
    // the new value.
    auto press = [&](const char* aButton) {
        Click(GameObject::Find(aButton));
        Frames(1);
    };
    GlobalAudio* audio = Scripts::audioManager.get();
    press("MusicOffButton");
    EXPECT_FALSE(Data::music);
    EXPECT_TRUE(chosen("MusicOffButton"));
    EXPECT_FALSE(chosen("MusicOnButton"));
    ASSERT_TRUE(audio->GetMusic("MenuMusic"));
    EXPECT_TRUE(audio->GetMusic("MenuMusic")->mute) << "Music Off stops the music being heard";
    press("SoundOffButton");
    EXPECT_FALSE(Data::sfx);
    press("MusicVolumeHighButton");
    EXPECT_EQ(Data::musicVolume, Settings::kVolumeHigh);
    press("SoundVolumeLowButton");
    EXPECT_EQ(Data::sfxVolume, Settings::kVolumeLow);
    press("EffectsQualityLowButton");
    EXPECT_FALSE(Data::highDetails);
    // Picking a resolution also enters full screen, so the off button is pressed after it and has
    // something to leave.
    press("FullscreenResolution1Button");
    EXPECT_EQ(Data::fullScreenWidth, 1280);
    EXPECT_EQ(Data::fullScreenHeight, 720);
    EXPECT_TRUE(engine::Screen::fullScreen());
    press("FullscreenOffButton");
    EXPECT_FALSE(engine::Screen::fullScreen());

    // Saved: a fresh start reads them back.
    Data::music = Data::sfx = Data::highDetails = true;
    // Memory is overwritten with values that differ from the ones pressed: medium here against
    // high and low. The test never calls a save, so Load can only bring the choices back if the
    // presses stored them.
    Data::musicVolume = Data::sfxVolume = Settings::kVolumeMedium;
    UserData::Load();
    EXPECT_FALSE(Data::music);
    EXPECT_FALSE(Data::sfx);
    EXPECT_FALSE(Data::highDetails);
    EXPECT_EQ(Data::musicVolume, Settings::kVolumeHigh);
    EXPECT_EQ(Data::sfxVolume, Settings::kVolumeLow);
    Data::music = Data::sfx = true;
    Data::musicVolume = Data::sfxVolume = Settings::kVolumeMedium;
}

// The level is picked with the mouse on the settings screen, kept with the settings and raced at by the next
// race the menu starts.
TEST_F(MenuTest, TheDifficultyChosenInTheSettingsIsKeptAndTheNextRaceTakesIt) {
    InterfaceScript* interface = OpenMenu();
    ASSERT_TRUE(interface);
    GameData::difficulty = "Normal";
    interface->settingsPanel->SetActive(true);
    Frames(1);
    // As in the settings test, an enabled sprite marks the chosen level.
    auto chosen = [](const std::string& aButton) {
        return GameObject::Find(aButton)->GetComponent<engine::UISprite>()->enabled();
    };
    EXPECT_TRUE(chosen("DifficultyNormalButton"));
    EXPECT_FALSE(chosen("DifficultyHardButton"));
    Click(GameObject::Find("DifficultyHardButton"));
    Frames(1);
    EXPECT_EQ(GameData::difficulty, "Hard");
    EXPECT_TRUE(chosen("DifficultyHardButton"));
    EXPECT_FALSE(chosen("DifficultyNormalButton"));
    // Easy is neither the starting level nor the one clicked, so reading Hard after Load proves
    // that it came from the stored settings.
    GameData::difficulty = "Easy";
    UserData::Load();
    EXPECT_EQ(GameData::difficulty, "Hard") << "kept with the settings";

    interface->settingsPanel->SetActive(false);
    interface->carsPanel->SetActive(true);
    Frames(2);
    Click(GameObject::Find("KartRhinoButton"));
    // Long enough to pass the interface's loading screen and the scene "Loading" and arrive in
    // "Level", where the tuning is checked.
    Frames(330);
    EXPECT_EQ(Data::scene, "Level");
    // Two of the computer karts' values are compared with the table's entry for Hard, which shows
    // that the chosen level reached the race and not just the settings screen.
    EXPECT_FLOAT_EQ(TrackManager::kartTuning.computer.closeBonus,
                    DifficultyTuning::ComputersOf(Difficulty::Hard).closeBonus);
    EXPECT_FLOAT_EQ(TrackManager::kartTuning.computer.steeringScale,
                    DifficultyTuning::ComputersOf(Difficulty::Hard).steeringScale);
    GameData::difficulty = "Normal";
    // The tuning is static and would carry Hard over into later tests.
    TrackManager::kartTuning = {};
}

TEST_F(MenuTest, OptionIconsFollowTheirStateEveryFrame) {
    InterfaceScript* interface = OpenMenu();
    ASSERT_TRUE(interface);
    // The field is written directly and nothing tells the button about it. The icon must find the
    // new value by itself in the next frame.
    Data::muteAllSound = false;
    Frames(1);
    EXPECT_EQ(SpriteOf("OptionsPanel/AudioToggleButton"), "SoundOnBtn");
    Click(GameObject::Find("OptionsPanel/AudioToggleButton"));
    Frames(1);
    EXPECT_TRUE(Data::muteAllSound);
    EXPECT_EQ(SpriteOf("OptionsPanel/AudioToggleButton"), "SoundOffBtn");
    Data::muteAllSound = false;
}

TEST(ResizePanelsTest, ScaleStepsByScreenWidth) {
    // Each scale holds from one width up to the next step: 854 still gets the 0.35 of 640, 1280
    // the 0.5 of 1024 and 1920 the 0.75 of 1366. The floats are compared exactly, so the function
    // must return these very constants.
    const std::pair<int, float> cases[] = {{600, 0.25f},  {640, 0.35f},  {854, 0.35f},
                                           {900, 0.4f},   {1024, 0.5f},  {1280, 0.5f},
                                           {1366, 0.75f}, {1920, 0.75f}, {2560, 1.0f}};
    for (const auto& [width, scale] : cases)
        EXPECT_EQ(ResizePanels::PanelSizeFor(width), scale) << width;
}

TEST_F(MenuTest, BlinkThreeTimesEndsVisible) {
    LoadEmptyScene();
    GameObject* note = GameObject::Create("Note");
    auto* sprite = note->AddComponent<engine::UISprite>();
    // The object is off while Blink is added and its count set, so the blinking starts with 3 and
    // not with the component's default.
    note->SetActive(false);
    auto* blink = note->AddComponent<Blink>();
    blink->times = 3;
    note->SetActive(true);
    int offFrames = 0;
    // The 250 frames outlast the three blinks. Counting the hidden frames proves that the sprite
    // really blinked, since one that never went off would also end visible.
    for (int i = 0; i < 250; ++i) {
        Frames(1);
        if (!sprite->enabled()) ++offFrames;
    }
    EXPECT_GT(offFrames, 100);
    EXPECT_TRUE(sprite->enabled());
}

// The race's own frame reads the pause keys: P, Escape and the pad's Start pause and resume.
TEST_F(MenuTest, PauseKeysPauseAndResumeTheRaceThroughItsFrame) {
    Data::scene = "Level";
    InterfaceScript* interface = EnterRaceWithInterface();
    ASSERT_TRUE(interface);
    LevelScript* level = Scripts::levelScript.get();
    // This and pausingAllowed are set by hand before the first key, so the test does not depend on
    // how far the race has got.
    level->acceptUserInput = true;
    Data::pausingAllowed = true;
    SdlKey(SDLK_p);
    Frames(3);
    EXPECT_TRUE(Data::pause);
    EXPECT_TRUE(Widgets::IsActive(interface->pausePanel.get()));
    // SdlKey already runs one frame for the press and one for the release, and resuming has to
    // take effect within them. Pausing gets three more frames so that the panel is up when it is
    // checked.
    SdlKey(SDLK_ESCAPE);
    EXPECT_FALSE(Data::pause);
    SdlPadButton(SDL_CONTROLLER_BUTTON_START);
    Frames(3);
    EXPECT_TRUE(Data::pause);
    SdlPadButton(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(Data::pause);
}

// Escape, or the pad's B, pressed in the pause menu or on a screen it opened (the quit question too) resumes
// the race with that screen gone; B while racing pauses nothing.
TEST_F(MenuTest, CancelKeysResumeFromThePauseMenuAndItsScreensAndCloseThem) {
    Data::scene = "Level";
    InterfaceScript* interface = EnterRaceWithInterface();
    ASSERT_TRUE(interface);
    Scripts::levelScript->acceptUserInput = true;
    Data::pausingAllowed = true;
    // Pressed before anything has paused the race, since in the rounds below B is expected to
    // resume.
    SdlPadButton(SDL_CONTROLLER_BUTTON_B);
    Frames(3);
    EXPECT_FALSE(Data::pause) << "B is no pause key";
    // Ten rounds, five screens for each of the two devices. Every round starts by pausing with P,
    // so it relies on the round before having resumed the race.
    for (bool pad : {false, true})
        for (const char* button : {"", "SettingsButton", "HelpButton", "AchievementsButton", "QuitButton"}) {
            SCOPED_TRACE(std::string(pad ? "pad B" : "Escape") + " on " + (*button ? button : "PausePanel"));
            SdlKey(SDLK_p);
            Frames(3);
            ASSERT_TRUE(Data::pause);
            // The empty name stands for the pause menu itself. For the others, the pause panel
            // must have made way for the opened screen, or the cancel key would only be tested on
            // the pause menu again.
            if (*button) {
                interface->OnButton(std::string(button));
                Frames(1);
                ASSERT_FALSE(Widgets::IsActive(interface->pausePanel.get()));
            }
            pad ? SdlPadButton(SDL_CONTROLLER_BUTTON_B) : SdlKey(SDLK_ESCAPE);
            Frames(1);
            EXPECT_FALSE(Data::pause);
            // A minus means the panel must be off and a plus that it must be on. Checking them all
            // catches a cancel that resumes the race but leaves its screen open, or one that does
            // not bring the race display back.
            ExpectPanels(*interface,
                         "-pause -settings -help -help2 -achievements -confirm -options +display");
        }
}

TEST_F(MenuTest, UnlockWindowOpensWhenTheResultsHaveOpened) {
    Data::scene = "Level";
    InterfaceScript* interface = EnterRaceWithInterface();
    ASSERT_TRUE(interface);
    // Set before the results panel opens, because the panel's script decides from this flag
    // whether to announce a track.
    interface->trackUnlocked = true;
    interface->resultsPanel->SetActive(true);
    Frames(2);
    EXPECT_FALSE(Widgets::IsActive(interface->resultsPanelScript->unlockedWindowCenter.get()))
        << "still opening";
    Frames(30);
    EXPECT_TRUE(Widgets::IsActive(interface->resultsPanelScript->unlockedWindowCenter.get()));
    EXPECT_EQ(Widgets::Text(interface->resultsPanelScript->unlockedWindowCenterLabel.get()),
              "New track unlocked!");
    // The announcement uses the flag up, so the next results do not repeat it.
    EXPECT_FALSE(interface->trackUnlocked);
}

} // namespace
} // namespace game::testing
