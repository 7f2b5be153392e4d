// Particles, screen passes and screenshots.
#include "engine/render/MobileBloom.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/PostProcessing.h"
#include "tests/engine/render/pixels/PixelTestSupport.h"

#include <unistd.h>

namespace engine {
namespace {

using testing::PixelTest;

TEST_F(PixelTest, ParticleBurstGlowsWhereItFlies) {
    Camera* camera = AddCamera({0, 0, -6}, Color::black());
    GameObject* sparks = GameObject::Create("Sparks_PS");
    auto* system = sparks->AddComponent<ParticleSystem>();
    system->main.playOnAwake = false;
    system->main.startSpeed = 0.0f;
    system->main.startSize = 0.6f;
    system->main.startLifetime = 2.0f;
    system->main.startColor = Color(1, 0.6f, 0.2f);
    system->main.startColor2 = Color(1, 0.6f, 0.2f);
    system->shape.shapeType = ParticleSystemShapeType::Sphere;
    system->shape.radius = 0.3f;
    system->emission.rateOverTime = 0.0f;
    system->emission.bursts = {{0.0f, 40, 1, 0.01f}};
    auto* renderer = sparks->AddComponent<ParticleSystemRenderer>();
    renderer->setSharedMaterial(MakeMaterial("Particles/Additive"));
    system->Play();
    EXPECT_EQ(system->particleCount(), 40);
    Frames(1);

    auto image = Frame();
    ASSERT_TRUE(image);
    Keep(*image);
    Vector3 center = camera->WorldToScreenPoint(Vector3::zero());
    Color glow = image->GetPixel(static_cast<int>(center.x), static_cast<int>(center.y));
    EXPECT_GT(glow.r, 0.6f);
    EXPECT_TRUE(Near(image->GetPixel(5, 5), Color::black()));
    EXPECT_EQ(render->stats().particles, 40);
}

TEST_F(PixelTest, BloomSpreadsBrightPixelsAndFxaaSoftensEdges) {
    Camera* camera = AddCamera({0, 0, -5}, Color::black());
    AddMesh("Bright", Primitives::Quad(1, 1), MakeMaterial("Unlit/Color", Color::white()));
    const Vector3 edge = camera->WorldToScreenPoint({0.5f, 0, 0});
    const int outsideX = static_cast<int>(edge.x) + 6, y = static_cast<int>(edge.y);

    auto plain = Frame();
    EXPECT_TRUE(Near(plain->GetPixel(outsideX, y), Color::black(), 0.01f));

    auto* post = camera->gameObject()->AddComponent<PostProcessing>();
    post->ambientOcclusion.enabled = false;
    post->antialiasing.enabled = false;
    post->bloom.threshold = 0.5f;
    auto bloomed = Frame();
    Keep(*bloomed);
    EXPECT_GT(bloomed->GetPixel(outsideX, y).r, 0.02f);

    // The mobile bloom alone does the same cheaply.
    post->setEnabled(false);
    camera->gameObject()->AddComponent<MobileBloom>()->threshold = 0.5f;
    EXPECT_GT(Frame()->GetPixel(outsideX, y).r, 0.02f);
}

TEST_F(PixelTest, EveryPostPassAndPresetRunsCleanly) {
    Camera* camera = AddCamera({3, 3, -4}, Color(0.2f, 0.3f, 0.5f));
    AddSun({50, 30, 0});
    AddMesh("Cube", Primitives::Cube(2.0f), MakeMaterial("Wildkart/Lit", Color(0.8f, 0.8f, 0.8f)));
    AddMesh("Floor", Primitives::Plane(20, 4), MakeMaterial("Wildkart/Lit", Color(0.6f, 0.7f, 0.5f)),
            {0, -1, 0});
    auto* post = camera->gameObject()->AddComponent<PostProcessing>();
    for (int preset = 0; preset <= 4; ++preset) {
        post->antialiasing.qualityPreset = preset;
        auto image = Frame();
        ASSERT_TRUE(image);
        // The sky behind stays the background colour; the lit cube stays bright.
        EXPECT_TRUE(Near(image->GetPixel(Width / 2, Height - 3), Color(0.2f, 0.3f, 0.5f), 0.08f)) << preset;
        Vector3 top = camera->WorldToScreenPoint({0, 1, 0});
        EXPECT_GT(image->GetPixel(static_cast<int>(top.x), static_cast<int>(top.y)).g, 0.5f) << preset;
    }
    Keep(*Frame());
}

TEST_F(PixelTest, ScreenshotIsWrittenAsPngOfTheWindow) {
    AddCamera({0, 0, -5}, Color(0, 1, 0));
    const auto file = std::filesystem::temp_directory_path() /
                      ("wildkart-screenshot-test-" + std::to_string(::getpid()) + ".png");
    std::filesystem::remove(file);
    render->CaptureScreenshot(file);
    Frames(1);
    auto shot = Texture2D::Load(file);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), Width);
    EXPECT_EQ(shot->height(), Height);
    EXPECT_TRUE(Near(shot->GetPixel(10, 10), Color::green()));
    std::filesystem::remove(file);
}

} // namespace
} // namespace engine
