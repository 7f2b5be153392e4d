// The interface tree of the scene "Game" and its scene references.
#include "game/ui/InterfaceScene.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRoot.h"
#include "game/core/GameLayers.h"
#include "game/ui/InterfaceMobileScript.h"
#include "game/ui/InterfacePanel.h"
#include "game/ui/InterfaceScript.h"
#include "game/ui/ResultsFailedPanel.h"
#include "game/ui/ResultsPanel.h"
#include "game/ui/Widgets.h"

namespace game {

namespace {

using engine::GameObject;
using Widgets::Child;

void SetLayerBelow(GameObject* anObject, int aLayer) {
    anObject->setLayer(aLayer);
    for (engine::Transform* child : anObject->transform()->children())
        SetLayerBelow(child->gameObject(), aLayer);
}

void BindRaceDisplay(InterfaceScript& anInterface, GameObject* aPanel) {
    if (!aPanel) return;
    auto* panel = aPanel->AddComponent<InterfacePanel>();
    anInterface.interfacePanel = aPanel;
    anInterface.interfacePanelScript = panel;
    panel->brandingButton = Child(aPanel, "BrandingButton");
    panel->controlButtons = Child(aPanel, "ControlButtons");
    panel->soundButtonSprite = Child(aPanel, "ControlButtons/SoundButton");
    panel->countDown = Child(aPanel, "Player0/Countdown");
}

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

void BindFailedResults(InterfaceScript& anInterface, GameObject* aPanel) {
    if (!aPanel) return;
    auto* failed = aPanel->AddComponent<ResultsFailedPanel>();
    anInterface.resultsFailedPanel = aPanel;
    failed->targetTime = Child(aPanel, "Window/TargetTime");
    failed->time = Child(aPanel, "Window/Time");
}

} // namespace

GameObject* InterfaceScene::Build(engine::Scene& aScene) {
    GameObject* root = aScene.CreateGameObject("Interface");
    root->AddComponent<engine::UIRoot>();
    // Active while the layouts load, so that their buttons find the root by name.
    GameObject* camera = engine::UILayout::Load("Interface", root->transform());
    for (const char* layout : kPanelLayouts)
        engine::UILayout::Load(layout, camera ? camera->transform() : root->transform());
    SetLayerBelow(root, GameLayers::Interface);

    // The controller and the panels wake once their references are in place.
    root->SetActive(false);
    auto* interface = root->AddComponent<InterfaceScript>();
    interface->fadePanel = Child(root, "Camera/FadePanel");
    interface->trophiesPanel = Child(root, "Camera/TrophiesPanel");
    interface->cinematicPanel = Child(root, "Camera/CinematicPanel");
    interface->timeToBeat = Child(root, "Camera/CinematicPanel/TimeToBeat");
    interface->pausePanel = Child(root, "Camera/PausePanel");
    interface->optionsPanel = Child(root, "Camera/OptionsPanel");
    interface->ConfirmationPanel = Child(root, "Camera/ConfirmationPanel");
    // The touch controls: the race display and the pause call on them in every edition.
    if (GameObject* mobile = Child(root, "Camera/InterfaceMobile"))
        mobile->AddComponent<InterfaceMobileScript>();
    BindRaceDisplay(*interface, Child(root, "Camera/InterfacePanel"));
    BindResults(*interface, Child(root, "Camera/ResultsPanel"));
    BindFailedResults(*interface, Child(root, "Camera/ResultsFailedPanel"));
    root->SetActive(true);
    return root;
}

} // namespace game
