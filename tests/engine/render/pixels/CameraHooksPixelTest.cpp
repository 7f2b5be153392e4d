// Components that take over a camera's image: a smaller off-screen target stretched onto the screen
// (dynamic resolution), and image effects that land in the camera's own viewport.
#include "engine/render/CameraHooks.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/render/pixels/PixelTestSupport.h"

namespace engine {
namespace {

using testing::PixelTest;

// Draws the camera at half size and stretches it over the window afterwards.
class HalfResolution : public Component, public CameraListener {
public:
    void OnPreRender(Camera& camera) override {
        target = RenderTexture::GetTemporary(Screen::width() / 2, Screen::height() / 2, 24);
        camera.targetTexture = target;
    }
    void OnPostRender(Camera& camera) override {
        camera.targetTexture = nullptr;
        Graphics::Blit(*target, nullptr);
        RenderTexture::ReleaseTemporary(target);
        ++frames;
    }
    std::shared_ptr<RenderTexture> target;
    int frames = 0;
};

// Blurs the image radially through the game's blur shader.
class Blur : public Component, public ImageEffect {
public:
    void OnRenderImage(RenderTexture& source, RenderTexture* destination) override {
        if (!material) material = std::make_shared<Material>(Shader::Find("Hidden/RadialBlur"));
        material->SetFloat("_BlurStrength", 2.2f);
        material->SetFloat("_iHeight", static_cast<float>(source.width()));
        material->SetFloat("_iWidth", static_cast<float>(source.height()));
        Graphics::Blit(source, destination, material.get());
    }
    std::shared_ptr<Material> material;
};

TEST_F(PixelTest, DynamicResolutionTargetIsStretchedOverTheScreen) {
    Camera* camera = AddCamera({0, 0, -5}, Color::blue());
    auto* half = camera->gameObject()->AddComponent<HalfResolution>();
    AddMesh("Quad", Primitives::Quad(2, 2), MakeMaterial("Unlit/Color", Color::red()));
    auto image = Frame();
    ASSERT_TRUE(image);
    Keep(*image);
    EXPECT_EQ(half->frames, 1);
    EXPECT_EQ(half->target->width(), Width / 2);
    EXPECT_TRUE(Near(image->GetPixel(Width / 2, Height / 2), Color::red()));
    EXPECT_TRUE(Near(image->GetPixel(3, 3), Color::blue()));
    EXPECT_TRUE(Near(image->GetPixel(Width - 3, Height - 3), Color::blue()));
}

TEST_F(PixelTest, ImageEffectsWorkOnTheCameraViewportOnly) {
    Camera* camera = AddCamera({0, 0, -5}, Color::green());
    camera->setRect(Rect(0.5f, 0, 0.5f, 1));
    camera->gameObject()->AddComponent<Blur>();
    AddMesh("Quad", Primitives::Quad(1, 1), MakeMaterial("Unlit/Color", Color::white()));
    auto image = Frame();
    ASSERT_TRUE(image);
    Keep(*image);
    EXPECT_TRUE(Near(image->GetPixel(Width / 4, Height / 2), Color::black()));
    EXPECT_TRUE(Near(image->GetPixel(Width / 2 + 3, 3), Color::green(), 0.1f));
    // The middle of the quad stays white; the blur smears its edge outwards.
    const Vector3 middle = camera->WorldToScreenPoint(Vector3::zero());
    EXPECT_TRUE(
        Near(image->GetPixel(static_cast<int>(middle.x), static_cast<int>(middle.y)), Color::white(), 0.1f));
}

} // namespace
} // namespace engine
