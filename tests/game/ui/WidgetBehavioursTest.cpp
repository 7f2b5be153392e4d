// The small widget behaviours on objects of a running menu: links, pointer-down routing, hiding by time
// or by message, and the localisation check key.
#include "MenuTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/ui/AutoHide.h"
#include "game/ui/Hide.h"
#include "game/ui/LocTest.h"
#include "game/ui/OnPointerDownRouterScript.h"
#include "game/ui/OpenURL.h"

namespace game::testing {
namespace {

// Tries each small behaviour by attaching it to a widget on the open menu and watching what a
// click, a message, a key or the passing of frames does. Widget returns its object inactive; the
// test adds and configures the behaviour, then activates it, so the behaviour starts with
// everything it reads in place. Results are read from the opened addresses, the log lines and the
// active flags. The loading-screen test loads its own scene instead.
class WidgetBehavioursTest : public MenuTest {
protected:
    // A clickable widget on the main menu, in the middle of the screen, above the menu's own.
    GameObject* Widget(const std::string& aName) {
        GameObject* menu = GameObject::Find("Interface/Camera/MenuPanel");
        GameObject* object = GameObject::Create(aName);
        object->transform()->SetParent(menu->transform(), false);
        object->setLayer(menu->layer());
        // Switched off before any component is added, and left so for the caller to switch on once
        // the last component is set up.
        object->SetActive(false);
        auto* sprite = object->AddComponent<engine::UISprite>();
        sprite->spriteName = "Button";
        sprite->width = 200;
        sprite->height = 80;
        // Well above the menu's own widgets, so that a click in the middle of the screen lands on
        // this one.
        sprite->depth = 500;
        object->AddComponent<engine::UIBoxCollider>();
        object->AddComponent<engine::UIKeyNavigation>();
        return object;
    }
};

TEST_F(WidgetBehavioursTest, LinkButtonOpensTheBrandingAddressUnlessLinksAreOff) {
    ASSERT_TRUE(OpenMenu());
    GameObject* link = Widget("Link");
    link->AddComponent<OpenURL>();
    link->SetActive(true);
    Frames(1);
    Click(link);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], engine::Localization::Get("BrandingURL"));

    // Changed before the second link exists, so that link starts with links already off. The test
    // then looks for the missing collider, without which a click has nothing to hit.
    Data::clickLinks = false;
    GameObject* silent = Widget("SilentLink");
    silent->AddComponent<OpenURL>();
    silent->SetActive(true);
    Frames(2);
    EXPECT_EQ(silent->GetComponent<engine::UIBoxCollider>(), nullptr) << "the button cannot be clicked";
}

TEST_F(WidgetBehavioursTest, PointerDownRoutesThePressAndSilencesTheClick) {
    ASSERT_TRUE(OpenMenu());
    GameObject* about = Widget("AboutButton");
    auto* message = about->AddComponent<engine::UIButtonMessage>();
    message->target = GameObject::Find("Interface");
    message->functionName = "OnButton";
    // Added after the message has its target and function name, because the router takes the name
    // over when it starts; the empty name checked below is the sign that it did.
    about->AddComponent<OnPointerDownRouterScript>();
    about->SetActive(true);
    Frames(1);
    EXPECT_TRUE(message->functionName.empty());
    Click(about);
    EXPECT_TRUE(Logged("REROUTING THROUGH OnPointerDown"));
    EXPECT_TRUE(Widgets::IsActive(Scripts::interfaceScript->aboutPanel.get()));
    // Were the name left in the message, the click that follows the press would send it again and
    // the count would be 2.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Interface OnButton received: AboutButton"), 1)
        << "the press reaches the interface once, on pointer down";
}

TEST_F(WidgetBehavioursTest, AutoHideHideAndTheLocalisationKey) {
    ASSERT_TRUE(OpenMenu());
    GameObject* note = Widget("Note");
    note->AddComponent<AutoHide>();
    note->SetActive(true);
    // At fifty frames a second 95 frames are 1.9 s and the note still shows; ten more make 2.1 s
    // and it must be gone.
    Frames(95);
    EXPECT_TRUE(note->activeSelf());
    Frames(10);
    EXPECT_FALSE(note->activeSelf()) << "off 2 s after it showed";

    GameObject* banner = Widget("Banner");
    banner->AddComponent<Hide>();
    banner->SetActive(true);
    // The message is delivered within the call, so the banner is checked without running a frame.
    banner->SendMessage("HideMe");
    EXPECT_FALSE(banner->activeSelf());

    GameObject::Create("LocTest")->AddComponent<LocTest>();
    // The key is held for one whole frame before it is released, so the component gets an update
    // in which it is down.
    input().SimulateKey(engine::KeyCode::L, true);
    Frames(1);
    input().SimulateKey(engine::KeyCode::L, false);
    Frames(1);
    EXPECT_TRUE(Logged(engine::Localization::Get("StartButtonText")));
}

TEST_F(WidgetBehavioursTest, LoadingScreenFillsItsBarAndItsBrandingButtonOpensTheAddress) {
    Load("Loading");
    // 25 frames are 0.5 s, half of a bar that takes one second. The tolerance of 0.05 allows for
    // two and a half frames either way.
    Frames(25);
    GameObject* fill = GameObject::Find("LoaderInterface/LoaderPanel/LoadingBar/LoadingBarFill");
    ASSERT_TRUE(fill);
    EXPECT_NEAR(fill->transform()->localScale().x, 0.5f, 0.05f) << "half of the second of loading";
    EXPECT_TRUE(GameObject::Find("LoaderCamera")->GetComponent<engine::Camera>());
    // Clicked while the bar is still filling, since the button belongs to the loading scene, which
    // gives way to the game later in the test.
    Click(GameObject::Find("LoaderInterface/LoaderPanel/BrandingButton"));
    EXPECT_TRUE(Logged("Interface OnButton received: BrandingButton"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], engine::Localization::Get("BrandingURL"));
    // The bar needs about 25 more frames and the pause after it 75, so 130 leave roughly 30 to
    // spare for the change of scene.
    Frames(130);
    EXPECT_EQ(runtime.sceneManager().GetActiveScene()->name(), "Game")
        << "the game 1.5 s after the bar is full";
}

} // namespace
} // namespace game::testing
