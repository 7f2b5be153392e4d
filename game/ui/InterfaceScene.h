// Builds the interface of the scene "Game" from its layouts (assets/ui): the root "Interface" with the
// interface controller, its event camera "Camera", and under it the fade and trophy layers, the menu,
// selection, settings, controls, help and medal screens and the race panels, with the controller's and the
// panels' scene references set.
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
    static constexpr const char* kPanelLayouts[] = {
        "MenuPanel",       "TracksPanel",        "CarsPanel",     "CinematicPanel",     "InterfacePanel",
        "ResultsPanel",    "ResultsFailedPanel", "PausePanel",    "OptionsPanel",       "ConfirmationPanel",
        "InterfaceMobile", "AboutPanel",         "HelpPanel",     "HelpTwoPlayerPanel", "HelpMobilePanel",
        "PatreonPanel",    "SettingsPanel",      "ControlsPanel", "AchievementsPanel",  "OverlayPanel",
        "LoaderPanel"};
    // The narrowest virtual screen the layouts are made for: a narrower or taller window shows them
    // smaller instead of cutting them off.
    static constexpr int kMinimumWidth = 1024;

    // The interface root, switched on once every reference is set.
    static engine::GameObject* Build(engine::Scene& aScene);
};

} // namespace game
