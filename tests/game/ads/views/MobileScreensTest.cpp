// The mobile edition seen as a player sees it, in an offscreen window, with the pictures kept in the build
// tree (render-artifacts) for looking at: the mid-roll test ad before a race, the race display with each
// touch control scheme, the rewarded video offered on the results, the video, and the stars doubled.
#include "../AdsTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UILabel.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraScript.h"
#include "game/items/PickupsManager.h"
#include "game/ui/InterfaceScript.h"
#include "game/ui/Widgets.h"

#include <cstdlib>
#include <filesystem>

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vector2;

class MobileScreensTest : public AdsTest {
protected:
    MobileScreensTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::WindowSettings settings;
        settings.width = 1280;
        settings.height = 720;
        settings.vsync = false;
        render = &engine::RenderSystem::Instance();
        opened = render->OpenWindow(settings);
        FPSCounter::now = 60;
        engine::MobileAdNetworkSettings& network = engine::MobileAdNetwork::defaults();
        network.interstitialSeconds = 3.0f;
        network.rewardedSeconds = 3.0f;
    }
    ~MobileScreensTest() override { FPSCounter::now = 0; }

    // Draws the frame and keeps it as MobileScreensTest.<aView>.png.
    void Keep(const std::string& aView) {
        ShowRaceCameras(true);
        render->DrawFrame();
        ShowRaceCameras(false);
        const std::filesystem::path folder = std::filesystem::path(WK_BUILD_DIR) / "render-artifacts";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(render->SaveScreenshot(folder / ("MobileScreensTest." + aView + ".png")));
    }
    // Between the pictures the race cameras follow as ever but draw nothing, which keeps the test quick.
    static void ShowRaceCameras(bool aValue) {
        for (const auto& camera : CameraManager::cameraList)
            if (CameraScript* script = CameraManager::ScriptOf(camera.get()))
                if (script->cameraComponent) script->cameraComponent->setEnabled(aValue);
    }
    void Frames(int aCount) override {
        for (int i = 0; i < aCount; ++i) {
            AdsTest::Frames(1);
            ShowRaceCameras(false);
        }
    }
    static GameObject* Interface(const std::string& aPath) {
        GameObject* root = GameObject::Find("Interface");
        return root ? Widgets::Child(root, aPath) : nullptr;
    }
    GameObject* AdPart(const std::string& aPath) const {
        engine::Transform* part = Network() ? Network()->transform()->Find("TestAd/" + aPath) : nullptr;
        return part ? part->gameObject() : nullptr;
    }
    // Holds the mouse down at a pixel for some seconds of the race.
    void Hold(Vector2 aPixel, float aSeconds) {
        Input().SimulateMousePosition(aPixel);
        Frames(1);
        Input().SimulateMouseButton(0, true);
        Seconds(aSeconds);
    }
    void Release() {
        Input().SimulateMouseButton(0, false);
        Frames(2);
    }

    engine::RenderSystem* render = nullptr;
    bool opened = false;
};

TEST_F(MobileScreensTest, AdsControlsAndTheRewardAsThePlayerSeesThem) {
    ASSERT_TRUE(opened) << "no offscreen OpenGL 3.3 window";
    StartEdition(GameData::Clients::VeltoGames, true);
    EnterRaceScene();
    Seconds(1.0f);
    ASSERT_TRUE(Network()->isShowing());
    Keep("MidRollAd");
    Seconds(2.5f);
    ASSERT_TRUE(AdPart("CloseButton")->activeInHierarchy());
    Keep("MidRollAdCanClose");
    Click(AdPart("CloseButton"));
    ASSERT_TRUE(WaitForRacing());
    Frames(2);

    const Vector2 stick = PixelOf(Interface("Camera/InterfaceMobile/JoystickScheme/Stick"));
    Hold(stick, 0.1f);
    Input().SimulateMousePosition(stick + Vector2{40.0f, 90.0f});
    Seconds(2.0f);
    Keep("JoystickScheme");
    Release();

    Click(Interface("Camera/InterfaceMobile/JoystickScheme/SchemeButton"));
    Hold(PixelOf(Interface("Camera/InterfaceMobile/TouchScheme/SteerRightButton")), 1.0f);
    Keep("TouchScheme");
    Release();

    Click(Interface("Camera/InterfaceMobile/TouchScheme/SchemeButton"));
    Input().SimulateMousePosition({900.0f, 400.0f});
    Seconds(1.0f);
    Keep("TiltScheme");

    // The debug win brings ten stars to the results.
    Scripts::levelScript->CheatWin();
    Seconds(InterfaceScript::kEndRaceDisplaySeconds + 1.0f);
    GameObject* offer = Interface("Camera/ResultsPanel/RewardedVideoButton");
    ASSERT_TRUE(Widgets::IsActive(offer));
    Keep("ResultsRewardOffered");

    Click(offer);
    Seconds(1.0f);
    ASSERT_TRUE(Network()->isShowing());
    Keep("RewardedVideo");
    Seconds(2.5f);
    EXPECT_EQ(PickupsManager::starsCollected, 20);
    Click(AdPart("CloseButton"));
    Seconds(0.5f);
    EXPECT_FALSE(Widgets::IsActive(offer));
    EXPECT_EQ(Widgets::Text(Interface("Camera/ResultsPanel/CollectedStarsBox/CollectedStars")), "20");
    // The doubled stars bought a racer: its news stands alone, in place of the race's.
    EXPECT_TRUE(Widgets::IsActive(Interface("Camera/ResultsPanel/UnlockedWindowCenter")));
    EXPECT_FALSE(Widgets::IsActive(Interface("Camera/ResultsPanel/UnlockedWindowLeft")));
    Keep("ResultsStarsDoubled");
    PickupsManager::starsCollected = 0;
    GameData::stars = 0;
}

} // namespace
} // namespace game::testing
