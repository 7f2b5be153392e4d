// The race seen through the race cameras in an offscreen window: the split screen's two halves at a
// reduced resolution, and the views of a race kept as pictures in the build tree (render-artifacts) for
// looking at: the intro flight, the chase, look-back, nitro, the results camera and a split-screen race.
#include "../CameraTestSupport.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "game/camera/CameraRescaleScript.h"
#include "game/core/FPSCounter.h"

#include <cstdlib>
#include <filesystem>

namespace game::testing {
namespace {

class RaceViewsTest : public RaceCameraTest {
protected:
    void Open(int aWidth, int aHeight) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::WindowSettings settings;
        settings.width = aWidth;
        settings.height = aHeight;
        settings.vsync = false;
        render = &engine::RenderSystem::Instance();
        ASSERT_TRUE(render->OpenWindow(settings)) << "no offscreen OpenGL 3.3 window";
        // A steady measured frame rate keeps the views at full size unless a test asks otherwise.
        FPSCounter::now = 60;
    }
    ~RaceViewsTest() override { FPSCounter::now = 0; }

    // Draws the frame, keeps it as <test>.<aView>.png and hands it back.
    std::shared_ptr<engine::Texture2D> Keep(const std::string& aView) {
        ShowRaceCameras(true);
        render->DrawFrame();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::filesystem::path folder = std::filesystem::path(WK_BUILD_DIR) / "render-artifacts";
        std::filesystem::create_directories(folder);
        render->SaveScreenshot(
            folder / (std::string(info->test_suite_name()) + "." + info->name() + "." + aView + ".png"));
        return render->ReadPixels();
    }
    // Game time in which the race cameras follow as ever but draw nothing, which keeps the test quick.
    void Seconds(float aSeconds) {
        for (int i = 0; i < static_cast<int>(aSeconds / 0.02f); ++i) {
            Frames(1);
            ShowRaceCameras(false);
        }
    }
    // Outside the intro, where the camera switches itself, every race camera is on.
    static void ShowRaceCameras(bool aValue) {
        const LevelScript* level = Scripts::levelScript.get();
        if (aValue && level && level->levelState == LevelScript::INTRO) return;
        for (std::size_t i = 0; i < CameraManager::cameraList.size(); ++i)
            if (CameraScript* camera = Camera(i)) camera->cameraComponent->setEnabled(aValue);
    }
    // The kart is in the camera's picture, in front of it.
    static bool InView(const CameraScript& aCamera, const KartScript& aKart) {
        const Vector3 seen = aCamera.cameraComponent->WorldToViewportPoint(aKart.transform()->position() +
                                                                           Vector3::up() * 0.5f);
        return seen.z > 0.0f && seen.x > 0.0f && seen.x < 1.0f && seen.y > 0.0f && seen.y < 1.0f;
    }
    // The mean colour of rows [aFrom, aTo) of an image.
    static engine::Color MeanOfRows(const engine::Texture2D& anImage, int aFrom, int aTo) {
        engine::Color sum(0.0f, 0.0f, 0.0f, 0.0f);
        int count = 0;
        for (int y = aFrom; y < aTo; y += 4)
            for (int x = 0; x < anImage.width(); x += 4, ++count)
                sum = sum + anImage.GetPixel(x, y);
        return sum * (1.0f / static_cast<float>(count));
    }

    engine::RenderSystem* render = nullptr;
};

TEST_F(RaceViewsTest, ReducedSplitScreenViewsEachFillTheirOwnHalf) {
    Open(320, 240);
    runtime.sceneManager().Register("Fixture", 99, nullptr);
    Load("Fixture");
    GameData::splitScreen = true;
    const engine::Color colours[] = {{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
    for (int player = 1; player <= 2; ++player) {
        CameraScript* camera = CameraManager::ScriptOf(CameraManager::AddCamera());
        camera->playerID = player;
        camera->cameraComponent->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->cameraComponent->backgroundColor = colours[player - 1];
        camera->SplitScreen();
        auto* rescale = camera->GetComponent<CameraRescaleScript>();
        rescale->rescaleIterations = rescale->maxRescaleIterations;
        rescale->GetSize(CameraRescaleScript::ResizeMode::None);
    }
    const auto image = Keep("halves");
    ASSERT_NE(image, nullptr);
    for (const auto& [x, y, colour] : {std::tuple{10, 230, colours[0]}, std::tuple{310, 130, colours[0]},
                                       std::tuple{10, 10, colours[1]}, std::tuple{310, 110, colours[1]}}) {
        const engine::Color seen = image->GetPixel(x, y);
        EXPECT_NEAR(seen.r, colour.r, 0.05f) << x << ", " << y;
        EXPECT_NEAR(seen.b, colour.b, 0.05f) << x << ", " << y;
    }
}

// A view at the full screen size draws straight onto the screen (a copy of an image as large would change
// no pixel); a reduced one goes through an off-screen image stretched over the screen.
TEST_F(RaceViewsTest, OnlyAReducedViewIsDrawnOffScreen) {
    Open(320, 240);
    runtime.sceneManager().Register("Fixture", 99, nullptr);
    Load("Fixture");
    CameraScript* camera = CameraManager::ScriptOf(CameraManager::AddCamera());
    camera->cameraComponent->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->cameraComponent->backgroundColor = engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    auto* rescale = camera->GetComponent<CameraRescaleScript>();
    for (const auto& [iterations, offScreen] : {std::pair{0, false}, {1, true}}) {
        rescale->rescaleIterations = iterations;
        rescale->GetSize(CameraRescaleScript::ResizeMode::None);
        const auto image = Keep("steps" + std::to_string(iterations));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(render->temporaryTextures().size() > 0, offScreen) << iterations;
        for (const auto& [x, y] : {std::pair{1, 1}, {160, 120}, {318, 238}})
            EXPECT_NEAR(image->GetPixel(x, y).g, 1.0f, 0.05f) << iterations << ": " << x << ", " << y;
        EXPECT_EQ(camera->cameraComponent->targetTexture, nullptr);
    }
}

TEST_F(RaceViewsTest, ASinglePlayerRaceFromTheIntroToTheResults) {
    Open(1280, 720);
    KartPlayer::autopilot = true;
    LevelScript* level = EnterRace();
    ASSERT_NE(level, nullptr);
    CameraScript* camera = Camera();
    KartScript& kart = *PlayerKart();

    Frames(static_cast<int>(5.0f / 0.02f));
    Keep("intro");
    level->levelState = LevelScript::COUNTDOWN;
    Seconds(1.0f);
    Keep("countdown");
    EXPECT_TRUE(InView(*camera, kart));
    level->StartRace();
    Seconds(15.0f);
    Keep("chase");
    EXPECT_TRUE(InView(*camera, kart));

    auto& input = runtime.EnsureSubsystem<engine::InputSystem>();
    engine::InputBinding lookBack;
    lookBack.name = kart.controller->playerInputLookBackAxis;
    lookBack.positive = engine::KeyCode::Q;
    input.SetBindings({lookBack});
    input.SimulateKey(engine::KeyCode::Q, true);
    Seconds(1.0f);
    Keep("lookback");
    EXPECT_TRUE(InView(*camera, kart));
    EXPECT_LT(Vector3::Dot(camera->transform()->forward(), kart.transform()->forward()), -0.5f);
    input.SimulateKey(engine::KeyCode::Q, false);
    Seconds(1.0f);

    kart.controller->hitTurboPad();
    Seconds(0.8f);
    Keep("nitro");
    EXPECT_TRUE(InView(*camera, kart));
    EXPECT_GT(camera->cameraComponent->fieldOfView, camera->defaultFov + 10.0f);

    level->levelState = LevelScript::FINISHED;
    camera->ShowResultsCamera();
    Seconds(2.0f);
    Keep("results");
    EXPECT_TRUE(InView(*camera, kart));
}

TEST_F(RaceViewsTest, ASplitScreenRaceShowsEachPlayerTheirOwnView) {
    Open(1280, 720);
    GameData::splitScreen = true;
    KartPlayer::autopilot = true;
    LevelScript* level = EnterRace();
    ASSERT_NE(level, nullptr);
    level->levelState = LevelScript::COUNTDOWN;
    Seconds(0.5f);
    level->StartRace();
    Seconds(12.0f);
    const auto image = Keep("race");
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(InView(*Camera(0), *PlayerKart(1)));
    EXPECT_TRUE(InView(*Camera(1), *PlayerKart(2)));
    // Two views of the road, not one stretched over both halves nor a dark half.
    const engine::Color top = MeanOfRows(*image, 360, 720);
    const engine::Color bottom = MeanOfRows(*image, 0, 360);
    EXPECT_GT(top.r + top.g + top.b, 0.3f);
    EXPECT_GT(bottom.r + bottom.g + bottom.b, 0.3f);
}

} // namespace
} // namespace game::testing
