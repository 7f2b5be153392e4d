// The one controller of the interface, on the interface root "Interface" of the scene "Game" (menu and
// race). It holds the panels, takes every button press by the button's object name, switches panels,
// plays the interface sounds, starts fades, changes scenes, pauses and resumes the race display, runs the
// end-of-race display sequences, keeps the keyboard selection in step with the mouse and opens links.
// Registered as Scripts.interfaceScript.
//
// Buttons reach it through the message "OnButton" with the pressed object (engine::GameObject*) or a
// button name (std::string); fades call back with the messages "StartGame", "LoadTrack", "RetryGame" and
// "QuitGame".
#pragma once

#include "engine/scene/Component.h"
#include "game/race/RaceSetup.h"

#include <string>
#include <string_view>

namespace game {

class InterfacePanel;
class ResultsPanel;

class InterfaceScript : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    // Seconds of the end-of-race display before the results.
    static constexpr float kEndRaceDisplaySeconds = 5.0f;
    // Seconds between the loading screen and the scene change.
    static constexpr float kLoadTrackSeconds = 3.0f;
    // Seconds between a character choice and the fade to the loading screen.
    static constexpr float kCharacterChoiceSeconds = 1.0f;
    // Seconds a medal pop-up stays.
    static constexpr float kTrophySeconds = 3.0f;

    // Panels, set by the scene.
    ObjectRef aboutPanel;
    ObjectRef achievementsPanel;
    ObjectRef fadePanel;
    ObjectRef helpPanel;
    ObjectRef helpTwoPlayerPanel;
    ObjectRef helpMobilePanel;
    ObjectRef patreonPanel;
    ObjectRef interfacePanel;
    engine::Ref<InterfacePanel> interfacePanelScript;
    ObjectRef tracksPanel;
    ObjectRef carsPanel;
    ObjectRef loaderPanel;
    ObjectRef menuPanel;
    ObjectRef overlayPanel;
    ObjectRef optionsPanel;
    ObjectRef pausePanel;
    ObjectRef resultsPanel;
    engine::Ref<ResultsPanel> resultsPanelScript;
    ObjectRef resultsFailedPanel;
    ObjectRef settingsPanel;
    ObjectRef controlsPanel;
    ObjectRef trophiesPanel;
    ObjectRef trophies;                    // parent of the medal pop-ups
    std::string trophyTemplate = "Trophy"; // the pop-up's layout
    ObjectRef ConfirmationPanel;
    ObjectRef cinematicPanel; // the intro caption
    ObjectRef timeToBeat;     // label: the chosen track's best time

    // State.
    ObjectRef aButton; // the button of the press being handled
    bool isMobile = false;
    ObjectRef uiHoverObject;
    ObjectRef uiSelectedObject;
    ObjectRef currentHoverObject;
    ObjectRef oldHoverObject;
    ObjectRef currentSelectedObject;
    ObjectRef oldSelectedObject;
    ObjectRef hoverOverrideObject;
    ObjectRef selectedOverrideObject;
    std::string lastUsedController; // "Mouse" or "Keyboard", as seen last frame
    bool cursorState = true;
    bool pPanelActivated = false; // the race display is on
    bool carUnlocked = false;     // set by the race flow, read and cleared by the results
    bool trackUnlocked = false;
    float pLoadingBarPercentage = 0.0f; // shown fill of the loading bar, 0..1
    bool playerOneSelectedKart = false; // split screen: the next character choice is player two's
    // The race being chosen in the menus, from the last race's set-up: the play buttons give the mode and
    // whether two play, the track and character choices fill it, and the loading screen applies it.
    RaceSetup chosenRace;

    InterfaceScript();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    // --- buttons -------------------------------------------------------------------------------------------
    void OnButton(engine::GameObject* aButtonObject);
    void OnButton(const std::string& aName);
    void OnRollOver();
    void OnCharacterRollOver();

    // --- flow ----------------------------------------------------------------------------------------------
    void StartMenu();
    void StartGame();
    void LoadTrack();
    void LoadLevel();
    void RetryGame();
    void QuitGame();
    void FromZeroToBlackLoadTrackDelayed();
    void pauseGame();
    void unPauseGame();

    // --- end of the race -----------------------------------------------------------------------------------
    // aResult is "Victory" or "Defeat"; aPlayer the player's element (0 single view, 1 and 2 split).
    void EndRace(const std::string& aResult, int aPlayer);
    void EndRaceSplitScreen(const std::string& aResult, int aPlayer);
    // The results, once both split-screen players are in.
    void ShowResultsSplitScreen();
    void ShowRewardedVideoButton();
    void GiveReward();

    // The pop-up of a medal just obtained (an earlier one goes), for 3 s.
    void DisplayTrophy(int aMedal);

    void ToggleSound();
    // A link address, or a localization key (no ".") whose text is the address.
    void OpenURL(const std::string& anURL);

    // --- selection -----------------------------------------------------------------------------------------
    void SetSelectedObject(engine::GameObject* anObject);
    void SelectStartsSelectedButton();
    void SelectAnyButtonObject();
    void ResetSelectedObject();
    void UpdateUIObjects();
    void UpdateCursor();
    void UpdateController();
    void SetCursor(bool aState);

    // The panel the settings, achievements and help screens return to: the menu in the menu, else the pause
    // panel.
    engine::GameObject* MenuOrPausePanel() const;
    // The help panel of this edition: mobile, two-player, or the plain one.
    engine::GameObject* ChosenHelpPanel() const;

private:
    bool DispatchTableButton(const std::string& aName);
    void TrackRule(const std::string& aName);
    void CarRule(const std::string& aName);
    void KartRule(const std::string& aName);
    void ChooseSinglePlayerKart(const std::string& aKey);
    void ChooseSplitScreenKart(const std::string& aKey);
    void MarkChosenKart(const char* aPlayerSprite);
    void DisableCharacterButtons();
    engine::Sequence EndSequence(bool aVictory, bool aSplitScreen, int aPlayer);
    void EndRaceCommon(const std::string& aResult, int aPlayer, bool aSplitScreen);
    void SelectOnSwitchToKeyboard();
    void SubmitSelected();
    void KeepSelectionOnScreen();

    friend struct InterfaceButtonTable;
};

} // namespace game
