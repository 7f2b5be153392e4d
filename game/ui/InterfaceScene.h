// Builds the interface of the scene "Game" from its layouts (assets/ui): the root "Interface" with the
// interface controller, its event camera "Camera", and under it the fade and trophy layers and the race
// panels, with the controller's and the panels' scene references set.
#pragma once

namespace engine {
class Scene;
class GameObject;
} // namespace engine

namespace game {

class InterfaceScene {
public:
    InterfaceScene() = delete;

    // The layouts loaded under "Interface/Camera", in drawing and hierarchy order.
    static constexpr const char* kPanelLayouts[] = {"CinematicPanel",     "InterfacePanel", "ResultsPanel",
                                                    "ResultsFailedPanel", "PausePanel",     "OptionsPanel",
                                                    "ConfirmationPanel",  "InterfaceMobile"};

    // The interface root, switched on once every reference is set.
    static engine::GameObject* Build(engine::Scene& aScene);
};

} // namespace game
