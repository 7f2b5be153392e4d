// The interface controller: creation, the button table and the name rules, flow between panels and
// scenes, pause, the end-of-race sequences, links and the keyboard selection.
#include "game/ui/InterfaceScript.h"

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Screen.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Localization.h"
#include "game/ads/Advertisements.h"
#include "game/ads/HTMLHelper.h"
#include "game/audio/GlobalAudio.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraScript.h"
#include "game/core/AutoDestruct.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/DicEntry.h"
#include "game/core/Difficulty.h"
#include "game/core/GameData.h"
#include "game/core/Loader.h"
#include "game/core/Options.h"
#include "game/core/Scripts.h"
#include "game/input/InputManager.h"
#include "game/items/PickupsManager.h"
#include "game/persistence/UserData.h"
#include "game/race/DifficultyTuning.h"
#include "game/race/LevelScript.h"
#include "game/replay/RaceRecorder.h"
#include "game/replay/ReplayPlayer.h"
#include "game/ui/InterfaceMobileScript.h"
#include "game/ui/InterfacePanel.h"
#include "game/ui/MedalsOverviewPanel.h"
#include "game/ui/MenuScript.h"
#include "game/ui/ResultsPanel.h"
#include "game/ui/ScreenFade.h"
#include "game/ui/Widgets.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

using engine::GameObject;

// Sound names under the "Interface/" group, as PlaySFX takes them; the button table below shares
// them between its rows.
constexpr const char* kSelect = "Interface/Select";
constexpr const char* kBack = "Interface/ButtonBack";
constexpr const char* kPlayGame = "Interface/ButtonPlayGame!";

// Null while no audio manager is registered, so the helpers below and the direct callers test the
// result on each use instead of keeping the pointer.
GlobalAudio* Audio() {
    return Scripts::audioManager.get();
}

// Without an audio manager the request is dropped silently, so button actions can ask for a sound
// without checking first.
void PlaySFX(const std::string& aName) {
    if (GlobalAudio* audio = Audio()) audio->PlaySFX(aName);
}

// Used where a race or its menu is being left. Anything that should still be heard has to start
// after this call, which is why the button table plays its click after the action.
void StopAllMusicAndSFX() {
    if (GlobalAudio* audio = Audio()) {
        audio->StopAllMusic();
        audio->StopAllSFX();
    }
}

void StopAllSFX() {
    if (GlobalAudio* audio = Audio()) audio->StopAllSFX();
}

void StopAllMusic() {
    if (GlobalAudio* audio = Audio()) audio->StopAllMusic();
}

bool Contains(std::string_view aText, std::string_view aPart) {
    return aText.find(aPart) != std::string_view::npos;
}

// std::remove shifts the kept entries forward and erase cuts the leftover tail, so each copy of
// the entry goes. An entry that is not in the list leaves it unchanged.
void Remove(std::vector<std::string>& aList, const std::string& anEntry) {
    aList.erase(std::remove(aList.begin(), aList.end(), anEntry), aList.end());
}

void Show(GameObject* aPanel) {
    Widgets::SetActive(aPanel, true);
}

void Hide(GameObject* aPanel) {
    Widgets::SetActive(aPanel, false);
}

// Single mode replaces the loaded scene instead of adding to it, so the objects of the current
// scene should not be counted on after the switch.
void LoadScene(const std::string& aScene) {
    engine::Runtime::Current().sceneManager().LoadScene(aScene, engine::LoadSceneMode::Single);
}

} // namespace

// =========================================================================================================
// The button table
// =========================================================================================================

struct InterfaceButtonTable {
    using Action = void (*)(InterfaceScript&);
    // The action is a plain function pointer, so the lambdas in the table may not capture
    // anything: whatever they need comes through the controller argument or the global stores.
    struct Row {
        const char* name;
        Action action;
        const char* sound; // played after the action; null for none
    };

    // The options panel accompanies the menu as well as the pause screen, so it is switched
    // together with whichever of the two is in use.
    static void OpenMenuPanels(InterfaceScript& s) {
        Show(s.menuPanel.get());
        Show(s.optionsPanel.get());
    }
    static void CloseMenuPanels(InterfaceScript& s) {
        Hide(s.menuPanel.get());
        Hide(s.optionsPanel.get());
    }
    // Screens that open from both the menu and the pause screen return through here; the current
    // scene decides which of the two comes back.
    static void BackToMenuOrPause(InterfaceScript& s) {
        Show(s.MenuOrPausePanel());
        Show(s.optionsPanel.get());
    }
    // Opens the track choice for a race of this mode; player two's character comes with the choices.
    static void Play(InterfaceScript& s, RaceMode aMode, bool aSplitScreen) {
        // An engaged playerTwo is what later marks the race as split screen: KartRule tests it to
        // choose between the one-step and the two-step character choice. It is reset first, so a
        // single-player choice made after a split-screen one does not keep the second player. The
        // kart filled in here is a starting value that ChooseSplitScreenKart replaces.
        ScreenFade::Fade("FromWhiteToZero");
        CloseMenuPanels(s);
        Show(s.tracksPanel.get());
        s.chosenRace.mode = aMode;
        s.chosenRace.playerTwo.reset();
        if (aSplitScreen) s.chosenRace.playerTwo = Data::kartPlayerTwo;
    }
    // The argument is a localization key, not an address: OpenURL looks up a text without a dot
    // and opens what it finds.
    static void Link(const char* aKey, InterfaceScript& s) { s.OpenURL(aKey); }

    // Built once, on the first button press, and shared from then on. Names are compared whole and
    // each appears once, so the order of the rows does not matter. A new button needs a row here
    // unless the interface panel or one of the name rules handles it.
    static const std::vector<Row>& Rows() {
        static const std::vector<Row> rows{
            {"PlayButton", [](InterfaceScript& s) { Play(s, RaceMode::Race, false); }, kPlayGame},
            {"MultiPlayerButton", [](InterfaceScript& s) { Play(s, RaceMode::Race, true); }, kPlayGame},
            {"TimeTrialButton", [](InterfaceScript& s) { Play(s, RaceMode::TimeTrial, false); }, kPlayGame},
            {"TracksBackButton",
             [](InterfaceScript& s) {
                 // The mode already written to chosenRace stays there; the next play button
                 // overwrites it.
                 ScreenFade::Fade("FromBlackToZero");
                 Hide(s.tracksPanel.get());
                 OpenMenuPanels(s);
             },
             kBack},
            {"CarsBackButton",
             [](InterfaceScript& s) {
                 ScreenFade::Fade("FromBlackToZero");
                 Hide(s.carsPanel.get());
                 Show(s.tracksPanel.get());
             },
             kBack},
            {"AboutButton",
             [](InterfaceScript& s) {
                 CloseMenuPanels(s);
                 Show(s.aboutPanel.get());
             },
             kSelect},
            {"AboutBackButton",
             [](InterfaceScript& s) {
                 Hide(s.aboutPanel.get());
                 OpenMenuPanels(s);
             },
             kBack},
            {"AchievementsButton",
             [](InterfaceScript& s) {
                 // This screen can be opened from the menu or from the pause screen, so both are
                 // hidden without asking which one was showing. Its back button restores the right
                 // one through BackToMenuOrPause.
                 CloseMenuPanels(s);
                 Hide(s.pausePanel.get());
                 Show(s.achievementsPanel.get());
             },
             kSelect},
            {"AchievementsBackButton",
             [](InterfaceScript& s) {
                 Hide(s.achievementsPanel.get());
                 Debug::Log("Data.scene = " + Data::scene);
                 BackToMenuOrPause(s);
             },
             kBack},
            {"SettingsButton",
             [](InterfaceScript& s) {
                 CloseMenuPanels(s);
                 Hide(s.pausePanel.get());
                 Show(s.settingsPanel.get());
             },
             kSelect},
            {"SettingsBackButton",
             [](InterfaceScript& s) {
                 Hide(s.settingsPanel.get());
                 BackToMenuOrPause(s);
             },
             kBack},
            {"ControlsButton",
             [](InterfaceScript& s) {
                 // Controls are a level below the settings: they open from there and their back
                 // button returns there, not to the menu or the pause screen.
                 Hide(s.settingsPanel.get());
                 Show(s.controlsPanel.get());
             },
             kSelect},
            {"ControlsBackButton",
             [](InterfaceScript& s) {
                 Hide(s.controlsPanel.get());
                 Show(s.settingsPanel.get());
             },
             kBack},
            {"HelpButton",
             [](InterfaceScript& s) {
                 CloseMenuPanels(s);
                 Hide(s.pausePanel.get());
                 Show(s.ChosenHelpPanel());
             },
             kSelect},
            {"HelpBackButton",
             [](InterfaceScript& s) {
                 // The panel is worked out again instead of remembered, so the help screen that
                 // was opened is the one closed as long as the mobile and two-player flags have
                 // not changed in between.
                 Hide(s.ChosenHelpPanel());
                 BackToMenuOrPause(s);
             },
             kBack},
            {"PatreonPanelButton",
             [](InterfaceScript& s) {
                 Show(s.patreonPanel.get());
                 CloseMenuPanels(s);
             },
             kSelect},
            {"PatreonBackButton",
             [](InterfaceScript& s) {
                 Hide(s.patreonPanel.get());
                 OpenMenuPanels(s);
             },
             kBack},
            // As the pause keys: after the finish (split screen keeps the button shown while the other
            // player races on) a pause would freeze the race with no menu to resume it.
            {"PauseButton",
             [](InterfaceScript&) {
                 if (LevelScript* level = Scripts::levelScript.get();
                     level && Data::pausingAllowed && !Data::pause)
                     level->PauseGame();
             },
             nullptr},
            {"ResumeButton",
             [](InterfaceScript& s) {
                 Hide(s.optionsPanel.get());
                 Hide(s.pausePanel.get());
                 Show(s.interfacePanel.get());
                 if (LevelScript* level = Scripts::levelScript.get()) level->UnPauseGame();
             },
             kSelect},
            {"QuitButton",
             [](InterfaceScript& s) {
                 // The confirmation takes the place of the pause menu and nothing is ended yet:
                 // NoButton brings the pause menu back, YesButton starts the way out.
                 Hide(s.pausePanel.get());
                 Hide(s.optionsPanel.get());
                 Show(s.ConfirmationPanel.get());
             },
             nullptr},
            {"NoButton",
             [](InterfaceScript& s) {
                 Show(s.pausePanel.get());
                 Show(s.optionsPanel.get());
                 Hide(s.ConfirmationPanel.get());
                 // Runs after the panels have been swapped, so that keys and pads start from a
                 // button again instead of from the confirmation that has just closed.
                 s.SelectStartsSelectedButton();
             },
             nullptr},
            {"YesButton",
             [](InterfaceScript& s) {
                 Hide(s.ConfirmationPanel.get());
                 // Silencing comes first and the row's click sound follows the action, so the
                 // click is still heard. The action itself starts a fade and loads nothing; the
                 // scene change is in QuitGame, which is reached through the message of that name.
                 StopAllMusicAndSFX();
                 Hide(s.pausePanel.get());
                 Hide(s.resultsPanel.get());
                 ScreenFade::Fade("FromZeroToBlackQuitGame");
             },
             kSelect},
            {"RetryButton",
             [](InterfaceScript& s) {
                 StopAllMusicAndSFX();
                 Hide(s.pausePanel.get());
                 Hide(s.resultsPanel.get());
                 ScreenFade::Fade("FromZeroToBlackRetryGame");
             },
             kSelect},
            {"ReplayButton",
             [](InterfaceScript& s) {
                 RaceRecorder* recorder = Scripts::raceRecorder.get();
                 // With no recorder or no finished race the action stops here, before anything is
                 // silenced or hidden, and the results stay on screen. The click sound still
                 // plays, because the table plays it whatever the action did.
                 std::shared_ptr<const Replay> race = recorder ? recorder->FinishedRace() : nullptr;
                 if (!race) return;
                 StopAllMusicAndSFX();
                 Hide(s.pausePanel.get());
                 Hide(s.resultsPanel.get());
                 // The replay is handed over before the fade starts, so it is in place when the
                 // level is loaded again. From there a replay takes the same fade as a retry.
                 ReplayPlayer::Play(std::move(race));
                 ScreenFade::Fade("FromZeroToBlackRetryGame");
             },
             kSelect},
            {"ContinueButton",
             [](InterfaceScript& s) {
                 StopAllMusicAndSFX();
                 // Read by StartMenu once the menu scene is up: the player lands on the track
                 // choice instead of the main menu. The flag has to be global because this
                 // controller belongs to the scene being left.
                 Data::skipToTracks = true;
                 Hide(s.resultsPanel.get());
                 ScreenFade::Fade("FromZeroToBlackQuitGame");
             },
             kSelect},
            {"SkipButton",
             [](InterfaceScript&) {
                 // Effects stop on each press, even when the checks below find that there is no
                 // intro left to skip.
                 StopAllSFX();
                 // A replay skips where its race did.
                 if (GameData::watchingReplay) return;
                 // Once only: a key and a click in the same frame must not start two countdowns.
                 if (LevelScript* level = Scripts::levelScript.get();
                     level && level->levelState == LevelScript::INTRO) {
                     // The recorder is told before the countdown starts, so the recording holds
                     // the skip and a replay can leave the intro at the same point.
                     if (RaceRecorder* recorder = Scripts::raceRecorder.get()) recorder->IntroSkipped();
                     level->StartCountdown();
                 }
             },
             nullptr},
            {"SoundButton",
             [](InterfaceScript& s) {
                 // The setting is saved at once, so it survives even if the game is closed
                 // straight from this screen.
                 s.ToggleSound();
                 UserData::Save();
             },
             kSelect},
            {"AudioToggleButton",
             [](InterfaceScript& s) {
                 s.ToggleSound();
                 UserData::Save();
             },
             kSelect},
            {"QualityToggleButton",
             [](InterfaceScript&) {
                 // The flag is flipped before SetVisuals, so the visuals are set with the new
                 // value, and it is saved last.
                 Data::highDetails = !Data::highDetails;
                 Options::SetVisuals();
                 UserData::Save();
             },
             kSelect},
            {"FullscreenToggleButton", [](InterfaceScript&) { Options::ToggleFullScreen(); }, kSelect},
            // The sound starts before the quit: the table's sound would come too late.
            {"ExitButton",
             [](InterfaceScript&) {
                 PlaySFX(kSelect);
                 engine::Application::Quit();
             },
             nullptr},
            {"OverlayButton",
             [](InterfaceScript& s) {
                 Debug::Log("OverlayButton pressed, deactiving overlay");
                 Hide(s.overlayPanel.get());
             },
             nullptr},
            {"RewardedVideoButton",
             [](InterfaceScript&) {
                 Debug::LogWarning("Play rewarded video!");
                 Advertisements::ShowRewardedVideo();
             },
             nullptr},
            {"CheatWinButton",
             [](InterfaceScript&) {
                 if (LevelScript* level = Scripts::levelScript.get()) level->CheatWin();
             },
             nullptr},
            {"CheatLoseButton",
             [](InterfaceScript&) {
                 if (LevelScript* level = Scripts::levelScript.get()) level->CheatLose();
             },
             nullptr},
            {"LeaderboardsButton",
             [](InterfaceScript&) { Debug::LogError("There is no leaderboard service in this game."); },
             nullptr},
            {"SubmitButton", [](InterfaceScript&) {}, nullptr},
            {"BrandingButton", [](InterfaceScript& s) { Link("BrandingURL", s); }, kSelect},
            {"DalveroBrandingButton", [](InterfaceScript& s) { Link("BrandingURL", s); }, kSelect},
            {"Branding2Button", [](InterfaceScript& s) { Link("Branding2URL", s); }, kSelect},
            {"DiscordButton", [](InterfaceScript& s) { Link("BrandingDiscordURL", s); }, kSelect},
            {"ItchButton", [](InterfaceScript& s) { Link("BrandingItchURL", s); }, kSelect},
            {"PatreonButton", [](InterfaceScript& s) { Link("BrandingPatreonURL", s); }, kSelect},
            {"DalveroTwitterButton", [](InterfaceScript& s) { Link("TwitterURL", s); }, kSelect},
            {"DalveroFacebookButton", [](InterfaceScript& s) { Link("FacebookURL", s); }, kSelect},
            {"MoreGamesButton",
             [](InterfaceScript& s) {
                 // The general link goes through OpenURL and follows its clickLinks switch. For
                 // one client on mobile the developer's store page is opened as well, directly
                 // through the platform.
                 Link("BrandingURL", s);
                 if (s.isMobile && GameData::client == GameData::Clients::VeltoGames)
                     engine::Application::OpenURL(engine::Localization::Get("DeveloperStoreURL"));
             },
             kSelect},
        };
        return rows;
    }
};

// =========================================================================================================
// Creation
// =========================================================================================================

InterfaceScript::InterfaceScript() {
    // The message carries either the button object or just its name. The pointer form of any_cast
    // gives null on a type mismatch instead of throwing, so the two types are tried in turn and
    // any other payload is ignored. The held type must match exactly: a string literal is not a
    // std::string here. With a bare name aButton keeps its previous value, so the rules that read
    // the button's children need the object form.
    OnMessage("OnButton", [this](const std::any& anArgument) {
        if (const auto* object = std::any_cast<GameObject*>(&anArgument))
            OnButton(*object);
        else if (const auto* name = std::any_cast<std::string>(&anArgument))
            OnButton(*name);
    });
    // The explicit std::function<void()> selects the handler form without an argument; these
    // messages carry nothing that is used here.
    OnMessage("OnRollOver", std::function<void()>([this] { OnRollOver(); }));
    OnMessage("OnCharacterRollOver", std::function<void()>([this] { OnCharacterRollOver(); }));
    OnMessage("StartGame", std::function<void()>([this] { StartGame(); }));
    // LoadTrack, RetryGame and QuitGame are not called directly by the button actions, which just
    // start a fade; they run when the message with their name arrives.
    OnMessage("LoadTrack", std::function<void()>([this] { LoadTrack(); }));
    OnMessage("RetryGame", std::function<void()>([this] { RetryGame(); }));
    OnMessage("QuitGame", std::function<void()>([this] { QuitGame(); }));
}

void InterfaceScript::Awake() {
    Show(fadePanel.get());
    // The check for the "StartUp" object comes before anything is registered. If it fails, the
    // interface switches itself off and Awake leaves Scripts::interfaceScript as it was.
    if (!GameObject::Find("StartUp")) {
        Debug::LogError("Please start in the StartUp scene!");
        gameObject()->SetActive(false);
        return;
    }
    Scripts::interfaceScript = this;
    // The menus work on this setup of their own and LoadTrack commits it with Apply. Starting from
    // the current setup means that fields a player does not touch keep their last values.
    chosenRace = RaceSetup::Current();
    isMobile = GameData::isMobile;
    Debug::Log("Platform is: " + Data::platform);
    Debug::Log(std::string("Mobile is: ") + (isMobile ? "True" : "False"));
    // On touch devices there is no key navigation to start from, so the starting marks are
    // cleared. As a result the searches for a starting button, in KeepSelectionOnScreen and
    // SelectStartsSelectedButton, rely on marks that are gone here.
    if (isMobile) {
        Debug::Log("[InterfaceScript] OnButton ISMOBILE, disabling startsSelected in UIKeyNavigation");
        Widgets::ClearStartsSelected(gameObject());
    }
}

void InterfaceScript::OnEnable() {
    // The bar is refilled from zero each time the interface is enabled, since Update only ever
    // moves it forward.
    pLoadingBarPercentage = 0.0f;
}

void InterfaceScript::Start() {
    Show(fadePanel.get());
    Show(trophiesPanel.get());
    Debug::Log("Scene is : " + Data::scene);
    // The same interface serves the menu and the race, and Data::scene tells them apart. Outside
    // the menu nothing is opened here: the race display waits for StartGame. With Data::ovr set
    // the race runs with low details; that change is not saved here.
    if (Data::scene == "Menu")
        StartMenu();
    else if (Data::ovr)
        Data::highDetails = false;
}

// =========================================================================================================
// Buttons
// =========================================================================================================

void InterfaceScript::OnButton(GameObject* aButtonObject) {
    // The button is remembered before its name is handled, because CarRule and the kart choices
    // read and change its child objects. A null button becomes an empty name, which matches no
    // table row and no name rule.
    aButton = aButtonObject;
    OnButton(aButtonObject ? aButtonObject->name() : std::string());
}

// The action runs before the sound on purpose: RetryButton, for example, stops all effects in its
// action, and a click started earlier would be cut off with them. Returns whether a row matched,
// which decides if the press is passed on to the interface panel.
bool InterfaceScript::DispatchTableButton(const std::string& aName) {
    for (const InterfaceButtonTable::Row& row : InterfaceButtonTable::Rows()) {
        if (aName != row.name) continue;
        row.action(*this);
        if (row.sound) PlaySFX(row.sound);
        return true;
    }
    return false;
}

// A press goes through the table first, then to the interface panel if no row matched and the
// panel is active. The three name rules then run in either case and filter for themselves. Their
// "Back" test matters because of this: without it TracksBackButton would also choose a track and
// CarsBackButton a car. The selection is repaired last, when the panels have settled.
void InterfaceScript::OnButton(const std::string& aName) {
    Debug::Log("Interface OnButton received: " + aName);
    if (!DispatchTableButton(aName)) {
        Debug::Log("Interface could not find button! Referring it!");
        if (InterfacePanel* panel = interfacePanelScript.get(); panel && panel->isActiveAndEnabled())
            panel->OnButton(aButton.get());
    }
    TrackRule(aName);
    CarRule(aName);
    KartRule(aName);
    KeepSelectionOnScreen();
}

// A screen opened before the old one closed (the supporter screen) finds the old selection still shown
// and keeps it; once that is hidden, keys and pads would have nothing to move from.
void InterfaceScript::KeepSelectionOnScreen() {
    // Nothing selected is left as it is; the repair is for a selection whose object is now hidden.
    GameObject* selected = Widgets::SelectedObject();
    if (!selected || selected->activeInHierarchy()) return;
    // Takes the first button that is both visible and marked as a starting button. If no visible
    // button carries the mark, the old selection stays.
    for (GameObject* button : Widgets::KeyNavigationObjects(gameObject()))
        if (button->activeInHierarchy() && Widgets::StartsSelected(button)) {
            // Sets the selection alone. The controller's own SetSelectedObject would also move the
            // hover and its override fields, which a mouse user would notice.
            Widgets::SetSelectedObject(button);
            return;
        }
}

// Track buttons carry the track in their name, so new tracks need no table row. The test is a
// case-sensitive search anywhere in the name.
void InterfaceScript::TrackRule(const std::string& aName) {
    if (!Contains(aName, "Track") || Contains(aName, "Back")) return;
    // Cuts the six letters of "Button" off the end: "Track3Button" has 12 characters and gives
    // "Track3". The min keeps a name shorter than six characters from wrapping the unsigned
    // length; such a name gives an empty key.
    const std::string key = aName.substr(0, aName.size() - std::min<std::size_t>(aName.size(), 6));
    Debug::Log("Trying to get track number: " + key);
    chosenRace.track = key;
    if (GameData::trackRecords) GameData::timeToBeat = (*GameData::trackRecords)[key]->f();
    // Choosing a track counts as having seen it: it leaves the list of new tracks, and the save
    // right after keeps it from being marked new again.
    Remove(GameData::newTracks, key);
    UserData::Save();
    ScreenFade::Fade("FromWhiteToZero");
    Hide(tracksPanel.get());
    Show(carsPanel.get());
    PlaySFX(kSelect);
}

// Unlike the track and kart rules, the key is the text of the button's "CarName" label, not part
// of its name. It therefore depends on aButton being the button just pressed. The fade to the race
// starts at once, without the pause that follows a kart choice.
void InterfaceScript::CarRule(const std::string& aName) {
    if (!Contains(aName, "Car") || Contains(aName, "Back")) return;
    const std::string text = Widgets::Text(Widgets::Child(aButton.get(), "CarName"));
    chosenRace.playerOne = text;
    Debug::Log("Warning!!! Getting car name from label!" + text);
    ScreenFade::Fade("FromZeroToBlackLoadTrack");
    PlaySFX(kSelect);
}

// The prefix and suffix take 4 + 6 = 10 characters: "KartRhinoButton" has 15, so 5 characters from
// position 4 give "Rhino". A name of 10 characters or fewer leaves no room for a key and gives an
// empty one.
void InterfaceScript::KartRule(const std::string& aName) {
    if (!Contains(aName, "Kart") || Contains(aName, "Back")) return;
    // "Kart" + character key + "Button".
    const std::string key = aName.size() > 10 ? aName.substr(4, aName.size() - 10) : std::string();
    // Play engaged playerTwo for a split-screen race, and that alone decides here whether one or
    // two choices are expected.
    if (chosenRace.playerTwo)
        ChooseSplitScreenKart(key);
    else
        ChooseSinglePlayerKart(key);
}

// Marks the button last pressed, so it has to run while aButton is still the chosen character. The
// negative x scale mirrors the character's picture, which turns it to face the other way.
void InterfaceScript::MarkChosenKart(const char* aPlayerSprite) {
    GameObject* selected = Widgets::Child(aButton.get(), "SelectedPlayerSprite");
    Show(selected);
    Widgets::SetSprite(selected, aPlayerSprite);
    if (GameObject* sprite = Widgets::Child(aButton.get(), "CharacterSprite"))
        sprite->transform()->setLocalScale({-1.5f, 1.5f, 1.1f});
}

void InterfaceScript::DisableCharacterButtons() {
    Widgets::DisableCharacterButtons(carsPanel.get());
}

// One choice completes the race setup. The buttons are disabled and the back button hidden
// straight away, because the fade follows only after a delay: a second press or a step back in
// that time would otherwise meet a load already on its way.
void InterfaceScript::ChooseSinglePlayerKart(const std::string& aKey) {
    Debug::Log("Warning!!! Getting kart from label!" + aKey +
               ", aButton: " + (aButton ? aButton->name() : ""));
    chosenRace.playerOne = aKey;
    Remove(GameData::newCharacters, aKey);
    UserData::Save();
    MarkChosenKart(Data::branding == "Tessaro" ? "P0Big" : "P1Big");
    DisableCharacterButtons();
    Hide(Widgets::Child(carsPanel.get(), "CarsBackButton"));
    // The music stops before the cheer starts, so the character is heard alone. The sound's name
    // repeats the key: "Rhino" gives "Characters/Rhino/RhinoCheer".
    StopAllMusic();
    PlaySFX("Characters/" + aKey + "/" + aKey + "Cheer");
    // The delay leaves time to see the mark and hear the cheer before the screen fades out.
    Invoke(
        "FromZeroToBlackLoadTrackDelayed", [this] { FromZeroToBlackLoadTrackDelayed(); },
        kCharacterChoiceSeconds);
}

// Called once per player with the same buttons on screen; playerOneSelectedKart tells the two
// calls apart. The first call returns early and leaves the other buttons usable, and only the
// second one starts the race.
void InterfaceScript::ChooseSplitScreenKart(const std::string& aKey) {
    Debug::Log("SPLITSCREEN Warning!!! Getting kart from label!" + aKey);
    if (!playerOneSelectedKart) {
        playerOneSelectedKart = true;
        chosenRace.playerOne = aKey;
        MarkChosenKart(Data::branding == "Tessaro" ? "P0Big" : "P1Big");
        Widgets::DisableButton(aButton.get());
        // Once player one has chosen there is no way back from this screen, so the flag set above
        // does not have to be undone here.
        Hide(Widgets::Child(carsPanel.get(), "CarsBackButton"));
        Remove(GameData::newCharacters, aKey);
        // The same label now asks player two to choose; changing the key rather than the text
        // keeps it translated.
        Widgets::SetLocalizationKey(Widgets::Child(carsPanel.get(), "ChooseLabel"), "PlayerTwoChooseText");
        PlaySFX("Characters/" + aKey + "/" + aKey + "Cheer");
        return;
    }
    // Two players never share a kart: the same choice gives player two the other heavy-weight.
    std::string key = aKey;
    // With player one on "Rhino", a second "Rhino" becomes "Pig", and a second "Pig" becomes
    // "Rhino". The swap happens before the key is stored, so the setup, the list of new characters
    // and the cheer below all use the swapped character.
    if (key == chosenRace.playerOne) {
        if (chosenRace.playerOne == "Rhino")
            key = "Pig";
        else if (chosenRace.playerOne == "Pig")
            key = "Rhino";
    }
    chosenRace.playerTwo = key;
    Remove(GameData::newCharacters, key);
    MarkChosenKart("P2Big");
    // Both choices are made, so the screen is locked as in the single-player case while the
    // delayed fade is pending.
    DisableCharacterButtons();
    StopAllMusic();
    Invoke(
        "FromZeroToBlackLoadTrackDelayed", [this] { FromZeroToBlackLoadTrackDelayed(); },
        kCharacterChoiceSeconds);
    PlaySFX("Characters/" + key + "/" + key + "Cheer");
}

void InterfaceScript::OnRollOver() {
    PlaySFX("Interface/ButtonRollover");
}

void InterfaceScript::OnCharacterRollOver() {
    PlaySFX("Interface/CharacterRollOver");
}

// Data::scene decides, not what is visible, so this also works while both panels are hidden behind
// another screen.
GameObject* InterfaceScript::MenuOrPausePanel() const {
    return Data::scene == "Menu" ? menuPanel.get() : pausePanel.get();
}

// The order sets the priority: on mobile the touch help is shown even if the two-player button is
// enabled.
GameObject* InterfaceScript::ChosenHelpPanel() const {
    if (isMobile) return helpMobilePanel.get();
    if (GameData::enableTwoPlayerButton) return helpTwoPlayerPanel.get();
    return helpPanel.get();
}

// =========================================================================================================
// Flow between panels and scenes
// =========================================================================================================

void InterfaceScript::StartMenu() {
    // The normal start shows the main menu and leaves the music and the fade alone.
    if (!Data::skipToTracks) {
        Show(menuPanel.get());
        return;
    }
    // The path after ContinueButton opens the track choice directly, so it has to start the menu
    // music and the fade itself.
    StopAllMusic();
    if (GlobalAudio* audio = Audio()) audio->PlayMusic("MenuMusic", GlobalAudio::ConfiguredMusicVolume(), -1);
    ScreenFade::Fade("FromBlackToMenu");
    Show(tracksPanel.get());
    // Used up here, so that the next visit to the menu opens the main menu again.
    Data::skipToTracks = false;
}

// Swaps the loading screen for the race display. It can be reached by message or from Update when
// the level reports itself loaded; the flag set here keeps Update from doing it again each frame.
void InterfaceScript::StartGame() {
    Hide(loaderPanel.get());
    Show(interfacePanel.get());
    pPanelActivated = true;
}

void InterfaceScript::LoadTrack() {
    // The choices are complete: the race's stores take them, the computer drivers at the level chosen in the
    // settings.
    chosenRace.difficulty = Difficulties::Current();
    // The tuning is derived from the difficulty assigned just above, so the two must stay in this
    // order, and Apply has to follow both to pass them on.
    chosenRace.tuning = DifficultyTuning::Of(chosenRace.difficulty);
    chosenRace.Apply();
    Hide(carsPanel.get());
    Hide(optionsPanel.get());
    Show(loaderPanel.get());
    // The picture is named after the track: "Track3" gives "TrackImages/Track3_Texture". It reads
    // Data::track, not chosenRace, and so comes after Apply.
    Widgets::SetTexture(Widgets::Child(loaderPanel.get(), "TrackImageTexture"),
                        Loader::LoadTexture("Shared", "TrackImages/" + Data::track + "_Texture"));
    StopAllMusic();
    // The scene change waits a moment so that the loading screen is actually seen first.
    Invoke(
        "LoadLevel", [this] { LoadLevel(); }, kLoadTrackSeconds);
}

// A newly chosen race goes through the "Loading" scene, while a retry or a quit loads "Game"
// directly. Data::scene is set before the load because the next interface reads it when it starts.
void InterfaceScript::LoadLevel() {
    Data::scene = "Level";
    LoadScene("Loading");
}

// A retry can come from the pause menu, so the time scale and the pause flag are put back before
// loading; both outlive the scene and would otherwise leave the new race frozen. The camera
// manager is reset for the same reason, as its cameras go with the old scene.
void InterfaceScript::RetryGame() {
    engine::Time::setTimeScale(1.0f);
    Data::pause = false;
    CameraManager::Reset();
    Data::scene = "Level";
    LoadScene("Game");
}

// Loads the same "Game" scene as a retry; it is Data::scene set to "Menu" that makes the next
// Start open the menu instead of waiting for a race.
void InterfaceScript::QuitGame() {
    engine::Time::setTimeScale(1.0f);
    Data::pause = false;
    Data::scene = "Menu";
    CameraManager::Reset();
    // Input is locked for the change of scene, if there is an input manager to lock.
    if (Scripts::inputManager) Scripts::inputManager->LockAllInput();
    LoadScene("Game");
}

void InterfaceScript::FromZeroToBlackLoadTrackDelayed() {
    ScreenFade::Fade("FromZeroToBlackLoadTrack");
}

// Handles just the interface side of a pause: panels, music volume and touch controls. The pause
// flag and the time scale are not touched here. Once EndRaceCommon has withdrawn pausingAllowed, a
// late call does nothing, so the pause menu cannot cover the results.
void InterfaceScript::pauseGame() {
    if (!Data::pausingAllowed) return;
    Hide(interfacePanel.get());
    Show(pausePanel.get());
    Show(optionsPanel.get());
    // The race music goes on at the lower pause volume instead of stopping, so unPauseGame only
    // has to raise it again.
    if (GlobalAudio* audio = Audio())
        audio->SetMusicVolume("GameMusic", GlobalAudio::ConfiguredMusicPauseVolume());
    InterfaceMobileScript::DisableControlScheme();
}

// Mirrors pauseGame but has no guard of its own: it puts the race display back whatever was open.
void InterfaceScript::unPauseGame() {
    Show(interfacePanel.get());
    Hide(pausePanel.get());
    Hide(optionsPanel.get());
    // The pause keys resume from the screens the pause menu opens too: none may stay over the running race.
    for (GameObject* screen :
         {settingsPanel.get(), controlsPanel.get(), achievementsPanel.get(), helpPanel.get(),
          helpTwoPlayerPanel.get(), helpMobilePanel.get(), ConfirmationPanel.get()})
        Hide(screen);
    if (GlobalAudio* audio = Audio())
        audio->SetMusicVolume("GameMusic", GlobalAudio::ConfiguredMusicVolume());
    InterfaceMobileScript::EnableControlScheme();
}

// =========================================================================================================
// End of the race
// =========================================================================================================

void InterfaceScript::EndRace(const std::string& aResult, int aPlayer) {
    EndRaceCommon(aResult, aPlayer, false);
}

void InterfaceScript::EndRaceSplitScreen(const std::string& aResult, int aPlayer) {
    EndRaceCommon(aResult, aPlayer, true);
}

// Common end for one and two players. Any result other than exactly "Victory" is treated as a
// defeat. Sounds are stopped before the jingle and the character's voice start, or they would be
// silenced too.
void InterfaceScript::EndRaceCommon(const std::string& aResult, int aPlayer, bool aSplitScreen) {
    StopAllMusicAndSFX();
    // Unlocking happens now, well before the results screen opens after the banner, so the results
    // can already show it.
    if (LevelScript* level = Scripts::levelScript.get())
        level->UnlockCharactersAndTracks(Data::track, aResult);
    const std::string& kart = Data::kartPlayerOne;
    const bool victory = aResult == "Victory";
    GlobalAudio* audio = Audio();
    if (victory) {
        Debug::LogWarning("Victory!");
        if (audio) {
            // Loops until the effects are stopped.
            audio->PlaySFX("Jingles/Win", 1.0f, -1);
            audio->PlaySFX("Characters/" + kart + "/" + kart + "Cheer");
        }
    } else {
        Debug::LogWarning("Defeat!");
        if (audio) {
            audio->PlaySFX("Jingles/Lose");
            audio->PlaySFX("Characters/" + kart + "/" + kart + "Hit");
        }
    }
    // The sequence spreads over several seconds, while the lines below take effect at once: no
    // more pausing, a free pointer for the buttons of the results, and no touch controls.
    StartSequence(EndSequence(victory, aSplitScreen, aPlayer));
    Data::pausingAllowed = false;
    engine::Cursor::setLockState(engine::CursorLockMode::None);
    InterfaceMobileScript::DisableControlScheme();
}

// A coroutine that shows the banner, waits and then opens the results. Its arguments are passed by
// value because it goes on long after the caller has returned. The panel pointer and the element
// reference are used across the wait in split screen, so the interface panel has to live until the
// end of it.
engine::Sequence InterfaceScript::EndSequence(bool aVictory, bool aSplitScreen, int aPlayer) {
    InterfacePanel* panel = interfacePanelScript.get();
    // The player number is used as an index into the panel's elements, so anything outside 0 to 2
    // ends the sequence before a widget is touched. No results screen follows in that case.
    if (!panel || aPlayer < 0 || aPlayer > 2) co_return;
    InterfacePanel::PlayerElements& element = panel->playerElement[static_cast<std::size_t>(aPlayer)];
    if (aSplitScreen) {
        Hide(panel->charactersParent.get());
    } else {
        // For a single player the whole display is cleared and just the parts needed are switched
        // on again below, starting with the panel itself. In split screen the rest must stay,
        // because the other player may still be racing.
        Widgets::DeactivateDescendants(interfacePanel.get());
        Show(interfacePanel.get());
    }
    Show(element.root.get());
    Hide(element.itemsParent.get());
    Hide(element.positionParent.get());
    Hide(element.lapParent.get());
    if (aSplitScreen) Hide(element.TimeLabel.get());
    GameObject* banner = aVictory ? element.finished.get() : element.raceOver.get();
    Show(banner);
    // The display went dark to the last widget above; the banner shows with its ribbon, text and cup.
    if (banner)
        for (engine::Transform* part : banner->transform()->children())
            Show(part->gameObject());
    // The race position is read when the banner appears; at() checks the index instead of reading
    // past the end.
    const int position =
        GameData::playerData.at(static_cast<std::size_t>(aPlayer)).playerControllerRacePosition;
    // Only the first three places win a cup; the race-over banner of a defeat shows none.
    GameObject* cup = Widgets::Child(banner, "CupSprite");
    const std::string cupSprite = ResultsPanel::CupSprite(position);
    // An empty sprite name means no cup for this place. This has to come after the loop above,
    // which has just switched on all direct children of the banner, the cup included.
    if (cupSprite.empty())
        Hide(cup);
    else
        Widgets::SetSprite(cup, cupSprite);

    // The banner stays up for this long; everything below runs in a later frame.
    co_await engine::WaitForSeconds(kEndRaceDisplaySeconds);

    if (aSplitScreen) {
        // Each player's sequence takes down its own banner and then asks for the results. The
        // first to finish gets no further, and the sequence of the second opens them.
        Hide(aVictory ? element.finished.get() : element.raceOver.get());
        ShowResultsSplitScreen();
        co_return;
    }
    Hide(interfacePanel.get());
    Show(resultsPanel.get());
    // The results sound belongs to a win; after a defeat the panel opens without it.
    if (aVictory) PlaySFX("Interface/Results");
    if (CameraScript* camera = CameraManager::ScriptOf(CameraManager::activeCamera.get()))
        camera->ShowResultsCamera();
}

void InterfaceScript::ShowResultsSplitScreen() {
    // Indices 1 and 2 are the two players. While either is still racing nothing changes, so this
    // can be called after each finish.
    if (!GameData::playerData[1].playerControllerIsFinished ||
        !GameData::playerData[2].playerControllerIsFinished)
        return;
    PlaySFX("Interface/Results");
    // The level counts as finished only now, when both players are done, not at the first finish.
    if (LevelScript* level = Scripts::levelScript.get()) level->levelState = LevelScript::FINISHED;
    Hide(interfacePanel.get());
    Show(resultsPanel.get());
}

// The button is offered only if all three conditions hold: a network connection, at least one star
// collected in the race to multiply, and a video ready to show. The log line prints them in that
// order.
void InterfaceScript::ShowRewardedVideoButton() {
    const bool online =
        engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
    const bool starsCollected = PickupsManager::starsCollected > 0;
    const bool videoReady = Advertisements::hasRewardedInterstitial;
    auto text = [](bool aValue) { return aValue ? "True" : "False"; };
    Debug::LogError(std::string(text(online)) + " - " + text(starsCollected) + " - " + text(videoReady));
    if (ResultsPanel* results = resultsPanelScript.get())
        results->SetRewardedVideoButton(online && starsCollected && videoReady);
}

void InterfaceScript::GiveReward() {
    Debug::LogWarning("GIVE REWARD");
    // The order matters: the stars are totalled and doubled first, the panel then shows the new
    // amount, and only after that are characters checked for unlocking, so the reward can count
    // towards them.
    PickupsManager::CalculateTotalStars();
    PickupsManager::MultiplyStarsCollected(2);
    if (ResultsPanel* results = resultsPanelScript.get()) {
        // The button goes away with the reward, so the same stars are not offered for doubling
        // again.
        results->SetRewardedVideoButton(false);
        results->UpdateStars(true);
    }
    if (LevelScript* level = Scripts::levelScript.get()) level->CheckUnlockCharacters();
    // Asked after the level has checked the unlocks, so the results panel can pick up a character
    // that has just been unlocked.
    if (ResultsPanel* results = resultsPanelScript.get()) results->UnlockCheck();
    // The stars the player watched a video for are kept at once, not with the next race.
    UserData::Save();
}

// =========================================================================================================
// Sound and links
// =========================================================================================================

void InterfaceScript::DisplayTrophy(int aMedal) {
    Debug::Log("DisplayTrophy called with medalnumber: " + std::to_string(aMedal));
    // Earlier popups are removed first, so two medals won in quick succession do not lie on top of
    // each other. They are found by tag, since no pointer to them is kept.
    for (GameObject* earlier : GameObject::FindGameObjectsWithTag("TrophyDynamic"))
        engine::Object::Destroy(earlier);
    GameObject* popup = Widgets::Instantiate(trophyTemplate, trophies.get());
    if (!popup) return;
    // Scale and position are set after the popup has its parent, as both are relative to it.
    popup->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
    popup->transform()->setLocalPosition({-500.0f, 0.0f, 0.0f});
    // The popup removes itself after this time; nothing here has to keep track of it.
    popup->AddComponent<AutoDestruct>()->time = kTrophySeconds;
    // The text keys are built from the number: medal 3 uses "Achievement3HeaderText" and
    // "Achievement3DescriptionText". A new medal therefore needs both texts in the localization.
    const std::string medal = "Achievement" + std::to_string(aMedal);
    Widgets::SetText(Widgets::FindDescendant(popup, "Header"),
                     engine::Localization::Get(medal + "HeaderText"));
    Widgets::SetText(Widgets::FindDescendant(popup, "Description"),
                     engine::Localization::Get(medal + "DescriptionText"));
    Widgets::SetSprite(Widgets::FindDescendant(popup, "Icon"), MedalsOverviewPanel::IconOf(aMedal));
    PlaySFX("Interface/Trophy");
}

// With an audio manager the toggle is left to it; without one the stored flag is flipped directly,
// so the setting still changes and can be saved.
void InterfaceScript::ToggleSound() {
    if (GlobalAudio* audio = Audio())
        audio->ToggleMuteAllSound();
    else
        Data::muteAllSound = !Data::muteAllSound;
}

void InterfaceScript::OpenURL(const std::string& anURL) {
    // One switch turns off the links that go through here, for builds that must not lead out of
    // the game.
    if (!Data::clickLinks) {
        Debug::Log("InterfaceScript OpenURL called. Globals ClickLinks was false!");
        return;
    }
    // A dot marks a complete address, which is used as it is. Anything else is a localization key,
    // so "BrandingURL" is looked up first; keys must therefore not contain a dot.
    const std::string url = Contains(anURL, ".") ? anURL : engine::Localization::Get(anURL);
    // In a browser the page opens it, as a pop-under, within the click that asked for it.
    if (engine::Application::platform() == engine::RuntimePlatform::WebGLPlayer) {
        Debug::Log("[Interface] OpenURL called, using HTMLHelper.OpenWindow: " + url);
        HTMLHelper::OpenWindow(url, true);
        return;
    }
    Debug::Log("[Interface] OpenURL called, using Application.OpenURL: " + url);
    engine::Application::OpenURL(url);
}

// =========================================================================================================
// Every frame and the selection
// =========================================================================================================

void InterfaceScript::Update() {
    using engine::Input;
    // In the menu the menu controller owns F (it knows when F is part of a typed code).
    if (Input::GetKeyDown(engine::KeyCode::F) && !Scripts::menuScript) Options::ToggleFullScreen();
    if (Widgets::IsActive(loaderPanel.get())) {
        // Each frame covers a tenth of the distance left: 0, 0.1, 0.19, 0.271 and so on. The bar
        // slows down towards 1 without passing it. It is not tied to real loading progress, and
        // its speed follows the frame rate.
        pLoadingBarPercentage = pLoadingBarPercentage + (1.0f - pLoadingBarPercentage) * 0.1f;
        if (GameObject* fill = Widgets::Child(loaderPanel.get(), "LoadingBar/LoadingBarFill"))
            fill->transform()->setLocalScale({pLoadingBarPercentage, 1.0f, 1.0f});
    }
    // Opens the race display as soon as the level reports itself loaded. The flag limits this to
    // once, so it does not reopen the display after a pause or the results have hidden it.
    if (LevelScript* level = Scripts::levelScript.get(); level && level->levelLoaded && !pPanelActivated)
        StartGame();
    // Touch needs none of the selection and cursor handling below, so the frame ends here with
    // pointer input switched on.
    if (isMobile) {
        Widgets::UseMouse(true);
        return;
    }
    // The hovered and selected objects are read first, because the steps below work from these
    // cached values.
    UpdateUIObjects();
    InputManager* input = Scripts::inputManager.get();
    if (input) input->UpdateMenuInput();
    UpdateCursor();
    const std::string current = input ? input->lastUsedController : std::string();
    // Compares the device of the last frame with the current one, so it reacts once, at the change
    // from mouse to keyboard. The stored value may be updated only after this test.
    if (lastUsedController == "Mouse" && current == "Keyboard") SelectOnSwitchToKeyboard();
    lastUsedController = current;
    // The submit key acts only for keyboard use and on a selection that is still visible, so a
    // button on a closed screen cannot be pressed.
    if (lastUsedController == "Keyboard" && uiSelectedObject && uiSelectedObject->activeInHierarchy() &&
        Input::GetButtonDown(InputManager::kSubmitButton))
        SubmitSelected();
}

// A panel's own buttons (the settings' choices, the controls' slots) answer to their panel: the key presses
// them as a click does. The rest come here, as their clicks do.
void InterfaceScript::SubmitSelected() {
    // A button without a receiver, or with this object as its receiver, is handled here by name;
    // any other gets a real click, which reaches its own panel.
    GameObject* receiver = Widgets::ButtonReceiver(uiSelectedObject.get());
    if (receiver && receiver != gameObject())
        Widgets::Click(uiSelectedObject.get());
    else
        OnButton(uiSelectedObject.get());
}

// When the player turns from the mouse to the keyboard, the selection starts at the button under
// the pointer, so that the keys go on from where the mouse was. Without a visible one it starts at
// a marked starting button.
void InterfaceScript::SelectOnSwitchToKeyboard() {
    // The pointer may still rest on the button that closed its screen: a shown one takes its place.
    if (uiHoverObject && uiHoverObject->activeInHierarchy())
        SetSelectedObject(uiHoverObject.get());
    else
        SelectStartsSelectedButton();
    // SelectStartsSelectedButton does not check whether its button is visible, so a hidden choice
    // is replaced here.
    KeepSelectionOnScreen();
    gameObject()->SendMessage("OnHover", true);
}

void InterfaceScript::UpdateUIObjects() {
    uiHoverObject = Widgets::HoveredObject();
    uiSelectedObject = Widgets::SelectedObject();
}

// The mouse is tested last, so it wins if both devices were used in the same frame. With no input
// detected the current mode stays.
void InterfaceScript::UpdateCursor() {
    InputManager* input = Scripts::inputManager.get();
    if (!input) return;
    if (input->keyboardUseDetected) Widgets::UseMouse(false);
    if (input->mouseUseDetected) Widgets::UseMouse(true);
}

// Moves hover and selection together, so the two do not highlight different buttons. Null is
// accepted and passed on as it is, and the log line allows for it.
void InterfaceScript::SetSelectedObject(GameObject* anObject) {
    Debug::Log(anObject ? "SetSelectedObject: " + anObject->name()
                        : std::string("SetSelectedObject: none given"));
    hoverOverrideObject = anObject;
    selectedOverrideObject = anObject;
    Widgets::SetHoveredObject(anObject);
    Widgets::SetSelectedObject(anObject);
}

// Takes the first marked button in navigation order, visible or not. If there is no button or no
// mark, the selection is left unchanged and only a log line is written.
void InterfaceScript::SelectStartsSelectedButton() {
    const std::vector<GameObject*> buttons = Widgets::KeyNavigationObjects(gameObject());
    if (buttons.empty()) {
        Debug::Log("[InterfaceScript] SelectStartsSelectedButton: There are no buttons!");
        return;
    }
    for (GameObject* button : buttons)
        if (Widgets::StartsSelected(button)) {
            SetSelectedObject(button);
            return;
        }
    Debug::Log("[InterfaceScrip] SelectStartsSelectedButton: Could not find anything");
}

// A fallback that needs no starting mark. The branding button is passed over because pressing it
// would open a link instead of going on in the game.
void InterfaceScript::SelectAnyButtonObject() {
    for (GameObject* button : Widgets::ButtonObjects(gameObject()))
        if (button->name() != "BrandingButton") {
            SetSelectedObject(button);
            return;
        }
    Debug::Log("[InterfaceScript] SelectAnyButtonObject: only the branding button was found");
}

// Works only while the main menu is open. Empty object fields are filled with the interface object
// itself and fields already set are kept, so that later reads find an object; the hovered and
// selected objects are then read again.
void InterfaceScript::ResetSelectedObject() {
    if (!Widgets::IsActive(menuPanel.get())) return;
    hoverOverrideObject = nullptr;
    for (ObjectRef* field :
         {&currentHoverObject, &oldHoverObject, &currentSelectedObject, &oldSelectedObject})
        if (!*field) *field = gameObject();
    UpdateUIObjects();
}

// Controller mode follows the settings screen: on while it is open, off otherwise. It has to be
// called again whenever that screen opens or closes.
void InterfaceScript::UpdateController() {
    Widgets::UseController(Widgets::IsActive(settingsPanel.get()));
}

// Visibility and lock change together: a visible pointer moves freely, a hidden one is held in
// place. The state is also kept in cursorState.
void InterfaceScript::SetCursor(bool aState) {
    cursorState = aState;
    engine::Cursor::setVisible(aState);
    engine::Cursor::setLockState(aState ? engine::CursorLockMode::None : engine::CursorLockMode::Locked);
}

} // namespace game
