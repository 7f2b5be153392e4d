// Making, finding, shaking and clearing race cameras; the split screen's halves; the ground clearance.
#include "CameraTestSupport.h"
#include "engine/render/Screen.h"
#include "engine/scene/Layers.h"
#include "game/camera/CameraRescaleScript.h"

namespace game::testing {
namespace {

// The tests call CameraManager directly in a small scene of their own, without running a race.
// AddCamera makes a numbered camera object and ScriptOf leads from it to the CameraScript whose
// fields are checked. The camera list and the split-screen flags are static, so a test that goes
// from one player to two first calls Reset and then sets the flag before adding cameras. The base
// class clears the same state around each test.
class CameraFixtureTest : public RaceCameraTest {
protected:
    CameraFixtureTest() {
        runtime.sceneManager().Register("Fixture", 99, nullptr);
        Load("Fixture");
    }
};

TEST_F(CameraFixtureTest, ASinglePlayerRaceKeepsOnlyTheFirstCameraActive) {
    // The audio object is made before the cameras, so it is there for the script to pick up.
    GameObject* audio = GameObject::Create("GameAudio");
    GameObject* first = CameraManager::AddCamera();
    GameObject* second = CameraManager::AddCamera();
    EXPECT_EQ(first->name(), "Camera1");
    EXPECT_EQ(second->name(), "Camera2");
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(CameraManager::activeCamera.get(), first);
    EXPECT_EQ(CameraManager::GetActiveCamera(), first);
    CameraScript* script = CameraManager::ScriptOf(first);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->audio.get(), audio);
    // The engine camera waits for the intro; the race view is drawn at the dynamic resolution.
    ASSERT_NE(script->cameraComponent.get(), nullptr);
    EXPECT_FALSE(script->cameraComponent->enabled());
    EXPECT_NE(first->GetComponent<CameraRescaleScript>(), nullptr);
    // A layer is hidden when its bit in the camera's culling mask is zero.
    const auto hidden = [&](const char* aLayer) {
        return (script->cameraComponent->cullingMask & (1u << engine::LayerMask::NameToLayer(aLayer))) == 0;
    };
    EXPECT_TRUE(hidden("Interface"));
    EXPECT_TRUE(hidden("Skybox"));

    // The second camera was never activated, so this leaves the list without an active one. The
    // lookup then still returns the last entry rather than null; null comes only once the list is
    // empty.
    first->SetActive(false);
    EXPECT_EQ(CameraManager::GetActiveCamera(), second) << "none active: the last one";
    CameraManager::Reset();
    EXPECT_TRUE(CameraManager::cameraList.empty());
    EXPECT_EQ(CameraManager::GetActiveCamera(), nullptr);
}

TEST_F(CameraFixtureTest, ANewRaceAfterTheLastOnesCamerasWentStartsAtCameraOne) {
    GameObject* old = CameraManager::AddCamera();
    // The camera is destroyed without a Reset, as when a scene goes away. Its dead entry must not
    // count, or the next camera would be named Camera2 and stay inactive.
    engine::Object::Destroy(old);
    Frames(1);
    GameObject* fresh = CameraManager::AddCamera();
    EXPECT_EQ(fresh->name(), "Camera1");
    EXPECT_TRUE(fresh->activeSelf());
    EXPECT_EQ(CameraManager::activeCamera.get(), fresh);
}

TEST_F(CameraFixtureTest, TheStrongestShakeWinsOnTheHitPlayersCamera) {
    CameraScript* only = CameraManager::ScriptOf(CameraManager::AddCamera());
    // Half the strength is kept: 1.5 gives 0.75. The later 0.4 would give 0.2, which is weaker and
    // so leaves the running shake alone.
    CameraManager::ShakeCamera(1.5f, 0);
    CameraManager::ShakeCamera(0.4f, 0);
    EXPECT_FLOAT_EQ(only->shakeAmount, 0.75f);

    CameraManager::Reset();
    // The flag is set before the cameras are added, as they are now meant for two players; player
    // 2 then maps to the second camera and the first stays still.
    GameData::splitScreen = true;
    CameraScript* one = CameraManager::ScriptOf(CameraManager::AddCamera());
    CameraScript* two = CameraManager::ScriptOf(CameraManager::AddCamera());
    CameraManager::ShakeCamera(1.0f, 2);
    EXPECT_FLOAT_EQ(one->shakeAmount, 0.0f);
    EXPECT_FLOAT_EQ(two->shakeAmount, 0.5f);
}

TEST_F(CameraFixtureTest, SplitScreenGivesEachPlayerHalfTheScreenAndASinglePlayerNothing) {
    CameraScript* single = CameraManager::ScriptOf(CameraManager::AddCamera());
    single->playerID = 0;
    // With player 0 the call changes nothing: the camera stays off and keeps the whole screen.
    single->SplitScreen();
    EXPECT_FALSE(single->cameraComponent->enabled());
    EXPECT_EQ(single->cameraComponent->rect(), engine::Rect(0.0f, 0.0f, 1.0f, 1.0f));
    CameraManager::Reset();

    GameData::splitScreen = true;
    CameraScript* one = CameraManager::ScriptOf(CameraManager::AddCamera());
    CameraScript* two = CameraManager::ScriptOf(CameraManager::AddCamera());
    one->playerID = 1;
    two->playerID = 2;
    struct Case {
        bool vertical;
        engine::Rect one, two; // the share of the screen each player sees
    };
    // Rectangles start at the bottom left, so y 0.5 is the upper half. Player one gets the top in
    // the first case and the right side in the second.
    for (const Case& c : {Case{false, {0.0f, 0.5f, 1.0f, 0.5f}, {0.0f, 0.0f, 1.0f, 0.5f}},
                          Case{true, {0.5f, 0.0f, 0.5f, 1.0f}, {0.0f, 0.0f, 0.5f, 1.0f}}}) {
        // The same two cameras serve both cases, so SplitScreen has to read the flag anew on each
        // call.
        GameData::verticalSplit = c.vertical;
        for (const auto& [camera, expected] : {std::pair{one, c.one}, std::pair{two, c.two}}) {
            camera->SplitScreen();
            EXPECT_TRUE(camera->cameraComponent->enabled());
            const engine::Rect pixels = camera->cameraComponent->pixelRect();
            const float w = static_cast<float>(engine::Screen::width());
            const float h = static_cast<float>(engine::Screen::height());
            // Dividing by the screen size turns pixels back into shares, which keeps the expected
            // values free of the resolution.
            EXPECT_EQ(engine::Rect(pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h), expected)
                << "vertical " << c.vertical << ", player " << camera->playerID;
        }
    }
}

TEST_F(CameraFixtureTest, TheWantedPositionRisesToStayItsHeightAboveTheRoadTheRayFinds) {
    // The road is one unit thick around y -0.5, which puts its top at 0. The wall's top is at 20.
    Box("Road", Vector3(0.0f, -0.5f, 0.0f), Vector3(100.0f, 1.0f, 100.0f), GameLayers::Road);
    Box("Wall", Vector3(0.0f, 10.0f, 30.0f), Vector3(100.0f, 20.0f, 1.0f));
    Frames(1);
    CameraScript* camera = CameraManager::ScriptOf(CameraManager::AddCamera());
    camera->height = 2.2f;
    struct Case {
        float y; // of the wanted position; the road's top is at 0
        float lift;
    };
    // The lift is the height less the clearance, never below zero: at 1.0 it is 2.2 - 1.0 = 1.2,
    // and at -2.0 it is 2.2 + 2.0 = 4.2. At -5.0 the same sum would give 7.2, but the ray no
    // longer finds the road from so far below, and without a hit there is no lift.
    for (const Case& c : {Case{1.0f, 1.2f}, Case{3.0f, 0.0f}, Case{-2.0f, 4.2f}, Case{15.0f, 0.0f},
                          Case{25.0f, 0.0f}, Case{-5.0f, 0.0f}})
        EXPECT_NEAR(camera->GetAdditionalHeight(Vector3(0.0f, c.y, 0.0f)), c.lift, 1e-3f) << "at " << c.y;
    // Only the road counts: a wall below is no ground.
    EXPECT_NEAR(camera->GetAdditionalHeight(Vector3(0.0f, 21.0f, 30.0f)), 0.0f, 1e-3f);
    EXPECT_NEAR(camera->GetAdditionalHeight(Vector3(0.0f, 1.0f, 60.0f)), 0.0f, 1e-3f) << "off the road";
}

} // namespace
} // namespace game::testing
