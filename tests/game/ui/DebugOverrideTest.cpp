// The developer's scene switch on the real interface: which objects each start-up shows or hides, and the
// F key's screen fade.
#include "game/ui/DebugOverride.h"

#include "InterfaceTestSupport.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace game::testing {
namespace {

// Builds a small scene of inactive objects around the real interface, hands it to a DebugOverride
// component and checks the active and enabled flags one frame later. A second test drives the same
// component through simulated key events and looks for the fade in the scene.
class DebugOverrideTest : public InterfaceTest {
protected:
    // The object starts inactive, so a later active flag can only come from the switch. With a
    // parent given, its local placement is kept.
    GameObject* StandIn(const char* aName, GameObject* aParent = nullptr) {
        GameObject* object = GameObject::Create(aName);
        if (aParent) object->transform()->SetParent(aParent->transform(), false);
        object->SetActive(false);
        return object;
    }
};

TEST_F(DebugOverrideTest, StartUpChoosesWhatTheSceneShows) {
    struct Case {
        const char* startUp;
        bool interface, interfaceScript, menu, menuChildren, raceDisplay, interfaceLocalization;
    };
    // The interface root and its script are expected to differ: for "Menu" the root goes inactive
    // while the script's own enabled flag stays true, and for "Race" both stay on and the rest
    // stays hidden.
    for (const Case& c : {Case{"Menu", false, true, true, true, false, false},
                          Case{"Interface", false, false, false, false, true, true},
                          Case{"Race", true, true, false, false, false, false}}) {
        InterfaceScript* interface = EnterMenu();
        ASSERT_NE(interface, nullptr);
        GameObject* root = interface->gameObject();
        GameObject* localization = StandIn("Localization", root);
        GameObject* menu = StandIn("Menu");
        GameObject* menuCamera = StandIn("Camera", menu);
        GameObject* menuLocalization = StandIn("Localization", menu);
        GameObject* camera = StandIn("RaceCamera");
        GameObject* anchor = StandIn("Anchor");
        GameObject* display = StandIn("RaceDisplay");

        GameObject* object = GameObject::Create("DebugOverride");
        // Deactivated before the component is added, so that its start-up code waits until the
        // fields below are filled in. Activating it first would run the switch without a startUp
        // value or targets.
        object->SetActive(false);
        auto* debug = object->AddComponent<DebugOverride>();
        debug->startUp = c.startUp;
        debug->myInterface = root;
        debug->myMenu = menu;
        debug->myCamera = camera;
        debug->myAnchor = anchor;
        debug->myInterfacePanel = display;
        object->SetActive(true);
        Frames(1);

        EXPECT_EQ(root->activeSelf(), c.interface) << c.startUp;
        EXPECT_EQ(interface->enabled(), c.interfaceScript) << c.startUp;
        EXPECT_EQ(menu->activeSelf(), c.menu) << c.startUp;
        EXPECT_EQ(menuCamera->activeSelf(), c.menuChildren) << c.startUp;
        EXPECT_EQ(menuLocalization->activeSelf(), c.menuChildren) << c.startUp;
        for (GameObject* shown : {camera, anchor, display})
            EXPECT_EQ(shown->activeSelf(), c.raceDisplay) << c.startUp << " " << shown->name();
        // activeSelf reads the object's own flag, not its parent's, so "Interface" can expect true
        // here although the root above it is inactive.
        EXPECT_EQ(localization->activeSelf(), c.interfaceLocalization) << c.startUp;
        EXPECT_EQ(debug->parent.get(), c.raceDisplay ? display->transform() : nullptr) << c.startUp;
    }
}

TEST_F(DebugOverrideTest, ReleasingFRunsAScreenFade) {
    ASSERT_NE(EnterMenu(), nullptr);
    GameObject::Create("DebugOverride")->AddComponent<DebugOverride>();
    Frames(1);
    // Press and release get a frame each, so the check in between proves that holding the key down
    // starts nothing.
    engine::Input::system().SimulateKey(engine::KeyCode::F, true);
    Frames(1);
    EXPECT_EQ(GameObject::Find("Fade(Clone)"), nullptr) << "only on release";
    engine::Input::system().SimulateKey(engine::KeyCode::F, false);
    Frames(1);
    GameObject* fade = GameObject::Find("Fade(Clone)");
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->transform()->parent()->gameObject()->name(), "FadePanel");
}

} // namespace
} // namespace game::testing
