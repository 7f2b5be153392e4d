// The interface tree of the scene "Game" and its scene references.
#include "game/ui/InterfaceScene.h"

#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRoot.h"
#include "game/core/Data.h"
#include "game/core/FPSScript.h"
#include "game/core/GameData.h"
#include "game/core/GameLayers.h"
#include "game/input/KeyButton.h"
#include "game/ui/CarsPanel.h"
#include "game/ui/ControlHints.h"
#include "game/ui/ControlsPanel.h"
#include "game/ui/DeveloperConsole.h"
#include "game/ui/InterfaceMobileScript.h"
#include "game/ui/InterfacePanel.h"
#include "game/ui/InterfaceScript.h"
#include "game/ui/MedalsOverviewPanel.h"
#include "game/ui/MenuPanel.h"
#include "game/ui/OnPointerDownRouterScript.h"
#include "game/ui/OptionsPanel.h"
#include "game/ui/ResultsFailedPanel.h"
#include "game/ui/ResultsPanel.h"
#include "game/ui/Settings.h"
#include "game/ui/TracksPanel.h"
#include "game/ui/Widgets.h"

namespace game {

namespace {

using engine::GameObject;
using Widgets::Child;

// The buttons that open a web address.
constexpr const char* kLinkButtons[] = {"BrandingButton", "DalveroBrandingButton", "Branding2Button",
                                        "DiscordButton", "ItchButton"};

// Sets the object itself and then, by recursion, everything beneath it. Objects attached
// afterwards are not covered, so Build calls it once all layouts are loaded. The object must not
// be null.
void SetLayerBelow(GameObject* anObject, int aLayer) {
    anObject->setLayer(aLayer);
    for (engine::Transform* child : anObject->transform()->children())
        SetLayerBelow(child->gameObject(), aLayer);
}

// Like the other Bind functions, does nothing if the layout has no such panel, which leaves the
// controller's references unset. The component is added while the root is inactive, so
// InterfacePanel::Awake finds these references filled in.
void BindRaceDisplay(InterfaceScript& anInterface, GameObject* aPanel) {
    if (!aPanel) return;
    auto* panel = aPanel->AddComponent<InterfacePanel>();
    anInterface.interfacePanel = aPanel;
    anInterface.interfacePanelScript = panel;
    panel->brandingButton = Child(aPanel, "BrandingButton");
    panel->controlButtons = Child(aPanel, "ControlButtons");
    // InterfacePanel::Update swaps this object's sprite between sound on and sound off.
    panel->soundButtonSprite = Child(aPanel, "ControlButtons/SoundButton");
    panel->countDown = Child(aPanel, "Player0/Countdown");
}

// The frame-rate readout is a developer's tool: it shows when the game's log is switched on.
void BindFrameRate(GameObject* aReadout) {
    if (!aReadout) return;
    aReadout->AddComponent<FPSScript>();
    // Decided once, while the interface is built; a later change of enableLogging does not reach
    // the readout from here.
    aReadout->SetActive(GameData::enableLogging);
}

// Paths are relative to the panel and have to match the layout's names exactly.
void BindResults(InterfaceScript& anInterface, GameObject* aPanel) {
    if (!aPanel) return;
    auto* results = aPanel->AddComponent<ResultsPanel>();
    anInterface.resultsPanel = aPanel;
    anInterface.resultsPanelScript = results;
    results->unlockedWindowCenter = Child(aPanel, "UnlockedWindowCenter");
    results->unlockedWindowCenterLabel = Child(aPanel, "UnlockedWindowCenter/Label");
    results->unlockedWindowLeft = Child(aPanel, "UnlockedWindowLeft");
    results->unlockedWindowRight = Child(aPanel, "UnlockedWindowRight");
    results->Header = Child(aPanel, "Header");
    results->HeaderShadow = Child(aPanel, "HeaderShadow");
    results->CollectedStars = Child(aPanel, "CollectedStarsBox/CollectedStars");
    results->cup = Child(aPanel, "Cup/CupSprite");
    results->cupShadow = Child(aPanel, "Cup/CupShadow");
}

// Unlike the other results panel, only the object is stored in the controller here, not the
// script.
void BindFailedResults(InterfaceScript& anInterface, GameObject* aPanel) {
    if (!aPanel) return;
    auto* failed = aPanel->AddComponent<ResultsFailedPanel>();
    anInterface.resultsFailedPanel = aPanel;
    failed->targetTime = Child(aPanel, "Window/TargetTime");
    failed->time = Child(aPanel, "Window/Time");
}

// Connects the menu script to direct children of the panel, so moving one of them into a group
// means changing its path here too.
void BindMenu(InterfaceScript& anInterface, GameObject* aPanel) {
    if (!aPanel) return;
    anInterface.menuPanel = aPanel;
    auto* menu = aPanel->AddComponent<MenuPanel>();
    menu->background = Child(aPanel, "Background");
    menu->brandingBadge = Child(aPanel, "BrandingBadge");
    menu->brandingButton = Child(aPanel, "BrandingButton");
    menu->branding2Button = Child(aPanel, "Branding2Button");
    menu->mainMenuBackgroundTexture = Child(aPanel, "MainMenuBackgroundTexture");
    menu->menuButtons = Child(aPanel, "MenuButtons");
    menu->social = Child(aPanel, "Social");
}

// The panel's direct children named prefix + ... + "Button" without the excluded word, in display order.
std::vector<engine::Ref<GameObject>> Buttons(GameObject* aPanel, std::string_view aPrefix,
                                             std::string_view anExcluded) {
    // A name has to pass all three tests: with "Kart" and "Back", "KartRedButton" is kept, while
    // "KartBackButton" and "KartRed" are not. The excluded word must not be empty, since an empty
    // word is found in every name and the list would have no entries. The panel must not be null.
    std::vector<engine::Ref<GameObject>> buttons;
    // Looks at direct children only and keeps their order, so reordering the layout changes which
    // index a button gets.
    for (engine::Transform* child : aPanel->transform()->children()) {
        const std::string& name = child->gameObject()->name();
        if (name.starts_with(aPrefix) && name.ends_with("Button") &&
            name.find(anExcluded) == std::string::npos)
            buttons.emplace_back(child->gameObject());
    }
    return buttons;
}

// The two panels are bound independently, so either may be missing without affecting the other.
void BindSelection(InterfaceScript& anInterface, GameObject* aTracks, GameObject* aCars) {
    if (aTracks) {
        anInterface.tracksPanel = aTracks;
        // Leaving out "Back" keeps the panel's back button from being counted as a track.
        aTracks->AddComponent<TracksPanel>()->TrackButton = Buttons(aTracks, "", "Back");
    }
    if (aCars) {
        anInterface.carsPanel = aCars;
        auto* cars = aCars->AddComponent<CarsPanel>();
        // The prefix limits the list to kart buttons, so other buttons can be added to the panel
        // without shifting the indexes.
        cars->CarButton = Buttons(aCars, "Kart", "Back");
        cars->CollectedStars = Child(aCars, "CollectedStarsBox/CollectedStars");
    }
}

// The buttons are direct children of the panel, each bound under the field of the same name.
void BindOptions(InterfaceScript& anInterface, GameObject* aPanel) {
    if (!aPanel) return;
    anInterface.optionsPanel = aPanel;
    auto* options = aPanel->AddComponent<OptionsPanel>();
    options->AchievementsButton = Child(aPanel, "AchievementsButton");
    options->AudioToggleButton = Child(aPanel, "AudioToggleButton");
    options->FullscreenToggleButton = Child(aPanel, "FullscreenToggleButton");
    options->HelpButton = Child(aPanel, "HelpButton");
    options->LeaderboardsButton = Child(aPanel, "LeaderboardsButton");
    options->QualityToggleButton = Child(aPanel, "QualityToggleButton");
}

// The back button belongs to the panel, while the settings themselves sit one level down in the
// window. AddCancelKeys finds the same back button by its full path, so a rename has to be made in
// both places.
void BindSettings(InterfaceScript& anInterface, GameObject* aPanel) {
    if (!aPanel) return;
    anInterface.settingsPanel = aPanel;
    auto* settings = aPanel->AddComponent<Settings>();
    settings->settingsBackButton = Child(aPanel, "SettingsBackButton");
    // The lookups below start from this window, so their names hold no path.
    GameObject* window = Child(aPanel, "SettingsWindow");
    settings->settingsWindow = window;
    settings->music = Child(window, "Music");
    settings->musicVolume = Child(window, "MusicVolume");
    settings->sound = Child(window, "Sound");
    settings->soundVolume = Child(window, "SoundVolume");
    settings->fullscreen = Child(window, "Fullscreen");
    settings->fullscreenResolution = Child(window, "FullscreenResolution");
    settings->effectsQuality = Child(window, "EffectsQuality");
    settings->invertMouse = Child(window, "InvertMouse");
    settings->mouseSensitivity = Child(window, "MouseSensitivity");
    settings->camera = Child(window, "Camera");
    settings->difficulty = Child(window, "Difficulty");
}

void BindControls(InterfaceScript& anInterface, GameObject* aPanel) {
    if (!aPanel) return;
    anInterface.controlsPanel = aPanel;
    // ControlsPanel gets only its window here; no single rows or keys are bound.
    aPanel->AddComponent<ControlsPanel>()->window = Child(aPanel, "ControlsWindow");
}

void BindAchievements(InterfaceScript& anInterface, GameObject* aPanel) {
    if (!aPanel) return;
    anInterface.achievementsPanel = aPanel;
    aPanel->AddComponent<MedalsOverviewPanel>()->trophiesOverview = Child(aPanel, "TrophiesOverview");
}

// In a browser a window opens only within the player's gesture: link buttons answer the pointer going down,
// inside the click, instead of its release.
void RouteLinksOnPointerDown(GameObject* aRoot) {
    // On other platforms the link buttons keep their usual handling and nothing is added.
    if (engine::Application::platform() != engine::RuntimePlatform::WebGLPlayer) return;
    // The root is still switched off at this point, so the search has to include inactive objects,
    // which the argument true asks for.
    for (engine::Transform* node : aRoot->GetComponentsInChildren<engine::Transform>(true)) {
        const std::string& name = node->gameObject()->name();
        // Compares whole names, and the list has no duplicates, so an object gets at most one
        // router. The same name may occur in several panels, and each of those buttons gets its
        // own.
        for (const char* link : kLinkButtons)
            if (name == link) node->gameObject()->AddComponent<OnPointerDownRouterScript>();
    }
}

// The key is attached to the button itself. A path that finds nothing is skipped, so a layout may
// leave a screen out.
void AddCancelKey(GameObject* aRoot, const char* aBackButton) {
    if (GameObject* back = Child(aRoot, aBackButton)) back->AddComponent<KeyButton>()->stringKey = false;
}

// Escape or the pad's B goes back from the menu's screens. The screens the pause menu opens too go back
// only in the menu: over a paused race Escape resumes it.
void AddCancelKeys(GameObject* aRoot) {
    for (const char* path : {"Camera/TracksPanel/TracksBackButton", "Camera/CarsPanel/CarsBackButton",
                             "Camera/AboutPanel/AboutBackButton", "Camera/PatreonPanel/PatreonBackButton"})
        AddCancelKey(aRoot, path);
    // Everything below this line is for the menu scene only. A new screen that the pause menu can
    // open too belongs in the second list; in the first, its back button would answer the key over
    // a paused race as well. Data::scene must be set before the interface is built.
    if (Data::scene != "Menu") return;
    for (const char* path :
         {"Camera/SettingsPanel/SettingsBackButton", "Camera/HelpPanel/HelpBackButton",
          "Camera/HelpTwoPlayerPanel/HelpBackButton", "Camera/HelpMobilePanel/HelpBackButton",
          "Camera/AchievementsPanel/AchievementsBackButton"})
        AddCancelKey(aRoot, path);
}

} // namespace

// Builds the tree in a fixed order: load the layouts, set the layer, switch the root off, add and
// connect the components, then switch the root on. A panel missing from the layouts is skipped by
// its Bind function, and the rest is still built.
GameObject* InterfaceScene::Build(engine::Scene& aScene) {
    GameObject* root = aScene.CreateGameObject("Interface");
    root->AddComponent<engine::UIRoot>()->minimumWidth = kMinimumWidth;
    // Active while the layouts load, so that their buttons find the root by name.
    GameObject* camera = engine::UILayout::Load("Interface", root->transform());
    // The panels hang below the object the first layout returns, and the "Camera/..." paths
    // further down count on that. If it returns nothing they go directly under the root, where
    // those paths do not lead.
    for (const char* layout : kPanelLayouts)
        engine::UILayout::Load(layout, camera ? camera->transform() : root->transform());
    // Comes after the last layout, because the layer is given only to objects that already exist.
    SetLayerBelow(root, GameLayers::Interface);

    // The controller and the panels wake once their references are in place.
    root->SetActive(false);
    // Added to an inactive root, so it does not wake before the references below are set.
    auto* interface = root->AddComponent<InterfaceScript>();
    interface->fadePanel = Child(root, "Camera/FadePanel");
    interface->trophiesPanel = Child(root, "Camera/TrophiesPanel");
    // InterfacePanel::Awake writes the track's name into this panel, and its Start fills the time
    // label below, so both references must be in place before the root is switched on.
    interface->cinematicPanel = Child(root, "Camera/CinematicPanel");
    interface->timeToBeat = Child(root, "Camera/CinematicPanel/TimeToBeat");
    // Space (on release) and the submit keys (Return, a pad's A) press the intro's Skip button.
    if (GameObject* skip = Child(root, "Camera/CinematicPanel/SkipCorner/SkipButton"))
        skip->AddComponent<KeyButton>()->inputAxis = "Submit";
    interface->pausePanel = Child(root, "Camera/PausePanel");
    interface->trophies = Child(root, "Camera/TrophiesPanel/Trophies");
    // The Bind functions fill different fields of the controller and do not rely on each other's
    // order.
    BindOptions(*interface, Child(root, "Camera/OptionsPanel"));
    BindMenu(*interface, Child(root, "Camera/MenuPanel"));
    BindSelection(*interface, Child(root, "Camera/TracksPanel"), Child(root, "Camera/CarsPanel"));
    BindSettings(*interface, Child(root, "Camera/SettingsPanel"));
    BindControls(*interface, Child(root, "Camera/ControlsPanel"));
    BindAchievements(*interface, Child(root, "Camera/AchievementsPanel"));
    interface->aboutPanel = Child(root, "Camera/AboutPanel");
    interface->helpPanel = Child(root, "Camera/HelpPanel");
    interface->helpTwoPlayerPanel = Child(root, "Camera/HelpTwoPlayerPanel");
    interface->helpMobilePanel = Child(root, "Camera/HelpMobilePanel");
    // Only these two help screens get the hints; the mobile one is bound without them.
    for (GameObject* help : {interface->helpPanel.get(), interface->helpTwoPlayerPanel.get()})
        if (GameObject* text = Child(help, "Window/Text")) text->AddComponent<ControlHints>();
    interface->patreonPanel = Child(root, "Camera/PatreonPanel");
    interface->overlayPanel = Child(root, "Camera/OverlayPanel");
    interface->loaderPanel = Child(root, "Camera/LoaderPanel");
    // Needs only the layouts and Data::scene, not the panel scripts bound above.
    AddCancelKeys(root);
    interface->ConfirmationPanel = Child(root, "Camera/ConfirmationPanel");
    // The touch controls: the race display and the pause call on them in every edition.
    if (GameObject* mobile = Child(root, "Camera/InterfaceMobile"))
        mobile->AddComponent<InterfaceMobileScript>();
    // Adds the InterfacePanel component, whose Awake and Start wait until the root is active.
    BindRaceDisplay(*interface, Child(root, "Camera/InterfacePanel"));
    BindResults(*interface, Child(root, "Camera/ResultsPanel"));
    BindFailedResults(*interface, Child(root, "Camera/ResultsFailedPanel"));
    BindFrameRate(Child(root, "Camera/FPS"));
    if (GameObject* console = Child(root, "Camera/DeveloperConsole"))
        console->AddComponent<DeveloperConsole>();
    // Goes through the whole tree, so it has to come after every layout is loaded to reach all the
    // link buttons.
    RouteLinksOnPointerDown(root);
    // From here on the components wake, so anything they read in Awake must be bound above this
    // line. A reference set later would come too late for them.
    root->SetActive(true);
    return root;
}

} // namespace game
