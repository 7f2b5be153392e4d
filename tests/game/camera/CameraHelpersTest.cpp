// The camera helpers headless: dynamic-resolution decisions and sizes, the reflection's camera and cube
// image, the radial blur's settings.
#include "../support/GameTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/camera/CameraRescaleScript.h"
#include "game/camera/CubemapScript.h"
#include "game/camera/RadialBlurDTD.h"
#include "game/core/FPSCounter.h"
#include "game/core/GameData.h"

namespace game::testing {
namespace {

using Resize = CameraRescaleScript::ResizeMode;

// Each test builds its objects in an empty scene, steps the runtime by hand and reads back the
// sizes, camera settings or material values the helpers produced. No picture is needed, because
// the results are plain fields and properties. For the rescaling tests the frame rate is not
// measured but written into FPSCounter::now, so a chosen rate leads to a known decision. That
// value and GameData::isMobile are static and outlive a test, which is why the destructor puts
// both back.
class CameraHelpersTest : public GameTest {
protected:
    CameraHelpersTest() { LoadEmptyScene(); }
    ~CameraHelpersTest() override {
        GameData::isMobile = false;
        FPSCounter::now = 0;
    }
    // The camera goes on before the script, so the script finds one on its own object.
    // GameData::isMobile must already hold the wanted value: the tests expect a target of 45
    // frames with it set and 30 without.
    CameraRescaleScript* Rescaler() {
        engine::GameObject* object = engine::GameObject::Create("RaceCamera");
        object->AddComponent<engine::Camera>();
        return object->AddComponent<CameraRescaleScript>();
    }
    // One frame of aSeconds, then the decision a rendered frame would take.
    Resize Decide(CameraRescaleScript& aScript, float aSeconds = 0.1f) {
        // The tick comes first because it runs the script's delay down; the decision is then
        // passed to GetSize, which turns it into a new width and height.
        runtime.Tick(aSeconds);
        Resize decision = aScript.ShouldResize();
        aScript.GetSize(decision);
        return decision;
    }
};

TEST_F(CameraHelpersTest, AtFortyFramesAgainstFortyFiveTheViewShrinksAStepASecondDownToHalf) {
    GameData::isMobile = true;
    CameraRescaleScript* script = Rescaler();
    ASSERT_EQ(engine::Screen::width(), 1280);
    ASSERT_EQ(engine::Screen::height(), 720);
    EXPECT_EQ(script->targetFrameRate, 45);
    FPSCounter::now = 40;
    std::vector<int> widthEachSecond;
    // Ten frames of 0.1 seconds make one second, and the width is noted at the end of each. A step
    // takes a tenth of the full width, 128 pixels, so five steps lead from 1280 to 640, where the
    // view stops shrinking although the frame rate is still too low.
    for (int second = 0; second < 8; ++second) {
        for (int frame = 0; frame < 10; ++frame)
            Decide(*script);
        widthEachSecond.push_back(script->width);
    }
    // The first decision comes once the first second is over.
    EXPECT_EQ(widthEachSecond, (std::vector<int>{1280, 1152, 1024, 896, 768, 640, 640, 640}));
    EXPECT_EQ(script->height, 360);
}

TEST_F(CameraHelpersTest, TheDecisionHasAFiveFrameBandAndWaitsThreeSecondsFirstOnDesktops) {
    CameraRescaleScript* script = Rescaler();
    EXPECT_EQ(script->targetFrameRate, 30);
    FPSCounter::now = 10;
    // 29 frames of 0.1 seconds stop at 2.9, and the longer frame after them reaches 3.1. Going
    // clearly past three seconds keeps float rounding from deciding which frame ends the delay.
    for (int frame = 0; frame < 29; ++frame)
        EXPECT_EQ(Decide(*script), Resize::None);
    EXPECT_EQ(Decide(*script, 0.2f), Resize::None) << "the frame that runs the delay out";
    EXPECT_EQ(Decide(*script), Resize::Down);
    struct Case {
        int fps;
        Resize decision;
    };
    // With a target of 30 the view still shrinks at exactly 30, keeps its size at 34 and grows
    // from 35, five above the target. Without this gap a rate near the target would make the size
    // swing back and forth.
    for (const Case& c : {Case{30, Resize::Down}, Case{34, Resize::None}, Case{35, Resize::Up}}) {
        // Clearing the delay lets each case decide on its very next frame.
        script->dynamicRescaleDelay = 0.0f;
        FPSCounter::now = c.fps;
        EXPECT_EQ(Decide(*script), c.decision) << c.fps << " frames per second";
    }
    // Grown back to the full screen it stays there.
    for (int frame = 0; frame < 40; ++frame)
        Decide(*script);
    EXPECT_EQ(script->width, 1280);
    EXPECT_EQ(script->rescaleIterations, 0);
}

TEST_F(CameraHelpersTest, FixedDownSamplingTakesItsFractionOfTheScreenAtCreation) {
    CameraRescaleScript* script = Rescaler();
    script->mode = CameraRescaleScript::Modes::DownSample;
    // The screen changes after the script was made, yet the expected sizes stay fractions of 1280
    // by 720: a quarter is 320 by 180, not 160 by 120. The Down passed to GetSize takes no further
    // step off in this mode.
    engine::Screen::SetResolution(640, 480, false);
    for (const auto& [fraction, width, height] :
         {std::tuple{CameraRescaleScript::DownSamples::Full, 1280, 720},
          std::tuple{CameraRescaleScript::DownSamples::Quarter, 320, 180},
          std::tuple{CameraRescaleScript::DownSamples::Eighth, 160, 90}}) {
        script->downSample = fraction;
        script->GetSize(Resize::Down);
        EXPECT_EQ(script->width, width);
        EXPECT_EQ(script->height, height);
    }
}

TEST_F(CameraHelpersTest, TheReflectionRendersThroughItsOwnCameraIntoTheMaterialsCube) {
    engine::GameObject* ball = engine::GameObject::Create("ChromeBall");
    ball->transform()->setPosition({3.0f, 1.0f, -2.0f});
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"));
    ball->AddComponent<engine::MeshRenderer>()->setSharedMaterial(material);
    // Adding the component is enough to create the separate camera object, the cube image and the
    // material's link to it; no tick is run before the checks.
    auto* reflection = ball->AddComponent<CubemapScript>();

    engine::GameObject* holder = engine::GameObject::Find("CubemapCamera");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(reflection->pCam.get(), holder->GetComponent<engine::Camera>());
    const engine::Camera& camera = *reflection->pCam;
    EXPECT_FALSE(camera.enabled()) << "it renders only when asked";
    // Every layer bit is set except bit 2, so objects on that layer are left out of the
    // reflection.
    EXPECT_EQ(camera.cullingMask, ~(1u << 2));
    EXPECT_FLOAT_EQ(camera.farClipPlane, 200.0f);
    EXPECT_EQ(holder->transform()->position(), ball->transform()->position());
    ASSERT_NE(reflection->rtex, nullptr);
    EXPECT_TRUE(reflection->rtex->isCubemap());
    EXPECT_EQ(reflection->rtex->width(), 256);
    EXPECT_EQ(reflection->rtex->depth(), 16);
    EXPECT_EQ(material->GetTexture("_Cube"), reflection->rtex);

    ball->transform()->setPosition({0.0f, 5.0f, 0.0f});
    runtime.Tick(0.02f);
    EXPECT_EQ(holder->transform()->position(), ball->transform()->position()) << "it follows every frame";
    // Disabling the component gives up both the camera object and the image, so nothing is left
    // behind in the scene.
    reflection->setEnabled(false);
    runtime.Tick(0.02f);
    EXPECT_EQ(engine::GameObject::Find("CubemapCamera"), nullptr);
    EXPECT_EQ(reflection->rtex, nullptr);
}

TEST_F(CameraHelpersTest, TheRadialBlurHandsTheImageSizeOverCrossedAndComplainsWithoutItsShader) {
    engine::GameObject* object = engine::GameObject::Create("Camera");
    object->AddComponent<engine::Camera>();
    auto* blur = object->AddComponent<RadialBlurDTD>();
    EXPECT_TRUE(Logged("shader missing!"));
    EXPECT_FALSE(blur->isOpenGL) << "headless the device is no OpenGL one";
    // The sides differ so that swapped width and height show up in the results.
    engine::RenderTexture image(64, 32);
    blur->OnRenderImage(image, nullptr);
    ASSERT_NE(blur->rbMaterial, nullptr);
    EXPECT_FLOAT_EQ(blur->rbMaterial->GetFloat("_iHeight"), 1.0f);

    blur->rbShader = engine::Shader::Find("Hidden/RadialBlur");
    // Dropping the material makes the next OnRenderImage build a new one from the shader just set;
    // the first was made while there was none.
    blur->rbMaterial = nullptr;
    blur->isOpenGL = true;
    blur->blurStrength = 3.0f;
    blur->deltaCenterX = 0.25f;
    blur->OnRenderImage(image, nullptr);
    const engine::Material& material = *blur->rbMaterial;
    EXPECT_EQ(material.shader(), blur->rbShader);
    EXPECT_FLOAT_EQ(material.GetFloat("_iHeight"), 64.0f) << "the width";
    EXPECT_FLOAT_EQ(material.GetFloat("_iWidth"), 32.0f) << "the height";
    EXPECT_FLOAT_EQ(material.GetFloat("_BlurStrength"), 3.0f);
    EXPECT_FLOAT_EQ(material.GetFloat("_BlurWidth"), 1.0f);
    EXPECT_FLOAT_EQ(material.GetFloat("_iDeltaCenterX"), 0.25f);
}

} // namespace
} // namespace game::testing
