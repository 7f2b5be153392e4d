// A runtime with an offscreen window and helpers to build small scenes and read their pixels.
#pragma once

#include "engine/math/Color.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace engine::testing {

// Opens an offscreen window for a test, lets the test build a scene from cameras, meshes and
// lights, and compares the drawn pixels with expected colours. SetUp has to succeed first, because
// drawing and reading go through `render`, which it sets. New objects land in the scene SceneTest
// has loaded, Frame draws and reads back, and Near judges a single pixel. The render system is one
// shared instance, so the render settings are reset on both sides of a test.
class PixelTest : public SceneTest {
protected:
    static constexpr int Width = 320;
    static constexpr int Height = 240;

    void SetUp() override {
        // The final 0 keeps a driver already named in the environment. The variable has to be in
        // place before OpenWindow, or the first window would not see it.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RenderSettings::Reset();
        QualitySettings::SetQualityLevel(1);
        render = &RenderSystem::Instance();
        WindowSettings settings;
        settings.width = Width;
        settings.height = Height;
        settings.vsync = false;
        // A failed ASSERT in SetUp makes googletest skip the test body, so no test draws without a
        // window.
        ASSERT_TRUE(render->OpenWindow(settings)) << "no offscreen OpenGL 3.3 window";
    }
    void TearDown() override { RenderSettings::Reset(); }

    // The position is set before LookAt, because the view direction runs from the object's current
    // place to the target. Pixels that no mesh covers show `background`.
    Camera* AddCamera(Vector3 position, Color background = Color::black(), Vector3 lookAt = Vector3::zero()) {
        GameObject* object = GameObject::Create("Camera");
        object->transform()->setPosition(position);
        object->transform()->LookAt(lookAt);
        auto* camera = object->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = background;
        return camera;
    }

    // The material stays shared with the caller, who can go on changing it after the object
    // exists; TexturePixelsTest swaps textures that way.
    GameObject* AddMesh(const std::string& name, std::shared_ptr<Mesh> mesh,
                        std::shared_ptr<Material> material, Vector3 position = Vector3::zero()) {
        GameObject* object = GameObject::Create(name);
        object->transform()->setPosition(position);
        object->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
        object->AddComponent<MeshRenderer>()->setSharedMaterial(std::move(material));
        return object;
    }

    static std::shared_ptr<Material> MakeMaterial(const char* shader, Color color = Color::white()) {
        auto material = std::make_shared<Material>(Shader::Find(shader));
        material->setColor(color);
        return material;
    }

    // Sets neither the light's type nor its position, so both keep their defaults.
    Light* AddSun(Vector3 eulerDegrees, Color color = Color::white(), float intensity = 1.0f) {
        GameObject* object = GameObject::Create("Sun");
        object->transform()->setEulerAngles(eulerDegrees);
        auto* light = object->AddComponent<Light>();
        light->color = color;
        light->intensity = intensity;
        return light;
    }

    // Closes the window and opens another of the same size: a new device, which uploads everything again.
    void ReopenWindow() {
        render->CloseWindow();
        WindowSettings settings;
        settings.width = Width;
        settings.height = Height;
        settings.vsync = false;
        // When this ASSERT fails it leaves just this helper; the test body runs on with the
        // failure recorded.
        ASSERT_TRUE(render->OpenWindow(settings));
    }

    // Draws every camera and reads the window back.
    std::shared_ptr<Texture2D> Frame() {
        render->DrawFrame();
        return render->ReadPixels();
    }

    // Keeps the image in the build tree for looking at, named after the test.
    void Keep(const Texture2D& image) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::filesystem::path folder = std::filesystem::path(WK_BUILD_DIR) / "render-artifacts";
        std::filesystem::create_directories(folder);
        // Suite and test name form the file name, so a second call in one test writes to the same
        // path.
        render->SaveScreenshot(folder / (std::string(info->test_suite_name()) + "." + info->name() + ".png"));
        (void)image;
    }

    // Compares the largest difference among red, green and blue with the tolerance; alpha is
    // ignored. Against pure red, (0.95, 0.04, 0) differs by 0.05 and passes at the default 0.06.
    static ::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 0.06f) {
        const float d =
            Mathf::Max(Mathf::Max(Mathf::Abs(actual.r - expected.r), Mathf::Abs(actual.g - expected.g)),
                       Mathf::Abs(actual.b - expected.b));
        if (d <= tolerance) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ") expected (" << expected.r
               << ", " << expected.g << ", " << expected.b << ")";
    }

    // Borrowed from RenderSystem::Instance(), not owned, and null until SetUp has run.
    RenderSystem* render = nullptr;
};

} // namespace engine::testing
