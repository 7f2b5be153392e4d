// A developer's scene switch: opens a test scene straight on the menu or on the race display, and lets
// the F key run the "FromWhite" screen fade.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace game {

class DebugOverride : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    std::string startUp; // "Menu", "Interface" or anything else for no change
    ObjectRef myInterface;
    ObjectRef myCamera;
    ObjectRef myAnchor;
    ObjectRef myInterfacePanel;
    ObjectRef myMenu;
    engine::Ref<engine::Transform> parent; // the race display, once started on it

    void Start() override;
    void Update() override;

private:
    void StartOnMenu();
    void StartOnInterface();
};

} // namespace game
