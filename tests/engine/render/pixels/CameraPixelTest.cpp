// Viewports, render textures and cube maps: each camera lands where it should.
#include "engine/render/RenderTexture.h"
#include "tests/engine/render/pixels/PixelTestSupport.h"

namespace engine {
namespace {

using testing::PixelTest;

TEST_F(PixelTest, SplitScreenViewportsFillTheirHalves) {
    struct Case {
        const char* name;
        Rect first, second;
        int firstX, firstY, secondX, secondY;
    };
    // The second row is the vertical split the race camera sets, with rectangles that reach past the
    // screen edge and are clipped to it.
    const Case cases[] = {
        {"stacked", Rect(0, 0.5f, 1, 1), Rect(0, 0, 1, 0.5f), Width / 2, Height * 3 / 4, Width / 2,
         Height / 4},
        {"side by side", Rect(0.5f, 0, 1, 1), Rect(0, 0, 0.5f, 1), Width * 3 / 4, Height / 2, Width / 4,
         Height / 2},
    };
    Camera* one = AddCamera({0, 0, -5}, Color::red());
    Camera* two = AddCamera({0, 0, -5}, Color::blue());
    two->depth = 1;
    for (const Case& c : cases) {
        one->setRect(c.first);
        two->setRect(c.second);
        auto image = Frame();
        ASSERT_TRUE(image);
        EXPECT_TRUE(Near(image->GetPixel(c.firstX, c.firstY), Color::red())) << c.name;
        EXPECT_TRUE(Near(image->GetPixel(c.secondX, c.secondY), Color::blue())) << c.name;
        EXPECT_EQ(one->pixelWidth() + two->pixelWidth(), c.first.x > 0 ? Width : 2 * Width) << c.name;
    }
    // A disabled camera leaves its half black.
    two->setEnabled(false);
    auto image = Frame();
    Keep(*image);
    EXPECT_TRUE(Near(image->GetPixel(Width / 4, Height / 2), Color::black()));
}

TEST_F(PixelTest, CameraRendersIntoATextureThatAnotherCameraShows) {
    auto target = std::make_shared<RenderTexture>(64, 64);
    Camera* offscreen = AddCamera({100, 0, -5}, Color::green(), {100, 0, 0});
    offscreen->targetTexture = target;
    offscreen->cullingMask = 1u << 5;
    GameObject* seen =
        AddMesh("Seen", Primitives::Quad(2, 2), MakeMaterial("Unlit/Color", Color::red()), {100, 0, 0});
    seen->setLayer(5);

    Camera* main = AddCamera({0, 0, -3}, Color::black());
    main->cullingMask = 1u;
    auto screen = MakeMaterial("Unlit/Texture");
    screen->setMainTexture(target);
    AddMesh("Screen", Primitives::Quad(2, 2), screen);

    auto image = Frame();
    ASSERT_TRUE(image);
    Keep(*image);
    auto texture = render->ReadPixels(target.get());
    ASSERT_TRUE(texture);
    EXPECT_TRUE(Near(texture->GetPixel(32, 32), Color::red()));
    EXPECT_TRUE(Near(texture->GetPixel(1, 1), Color::green()));
    // The screen quad shows the texture: red in the middle, green around it; the main camera does not see
    // the layer-5 quad itself.
    Vector3 middle = main->WorldToScreenPoint({0, 0, 0});
    Vector3 corner = main->WorldToScreenPoint({-0.95f, -0.95f, 0});
    EXPECT_TRUE(Near(image->GetPixel(static_cast<int>(middle.x), static_cast<int>(middle.y)), Color::red()));
    EXPECT_TRUE(
        Near(image->GetPixel(static_cast<int>(corner.x), static_cast<int>(corner.y)), Color::green()));
}

TEST_F(PixelTest, CubeMapFacesShowTheirDirectionsUnmirrored) {
    // Red straight along +x, yellow along +x a little towards -z, blue along +y.
    AddMesh("East", Primitives::Cube(2), MakeMaterial("Unlit/Color", Color::red()), {10, 0, 0});
    AddMesh("EastSouth", Primitives::Cube(2), MakeMaterial("Unlit/Color", Color::yellow()), {10, 0, -5});
    AddMesh("Up", Primitives::Cube(4), MakeMaterial("Unlit/Color", Color::blue()), {0, 10, 0});
    Camera* probe = AddCamera({0, 0, 0}, Color::gray());
    probe->setEnabled(false);
    auto cube = std::make_shared<RenderTexture>(64, 64, 16);
    cube->setIsCubemap(true);
    ASSERT_TRUE(probe->RenderToCubemap(*cube));

    // Look at the cube map through a sky: it must match what a camera looking the same way sees.
    auto sky = MakeMaterial("Skybox/Cubemap");
    sky->SetTexture("_Tex", cube);
    RenderSettings::skybox = sky;
    Camera* viewer = AddCamera({0, 0, 0}, Color::black(), {1, 0, 0});
    viewer->clearFlags = CameraClearFlags::Skybox;
    viewer->cullingMask = 0;
    viewer->fieldOfView = 90;
    auto image = Frame();
    ASSERT_TRUE(image);
    Keep(*image);
    auto at = [&](Vector3 direction) {
        Vector3 p = viewer->WorldToScreenPoint(direction * 10.0f);
        return image->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    EXPECT_TRUE(Near(at(Vector3(1, 0, 0)), Color::red()));
    // Seen looking along +x, -z is to the right.
    EXPECT_GT(viewer->WorldToScreenPoint({10, 0, -5}).x, Width / 2.0f);
    EXPECT_TRUE(Near(at(Vector3(10, 0, -5).normalized()), Color::yellow()));
    EXPECT_TRUE(Near(at(Vector3(1, 0, 0.6f).normalized()), Color::gray()));
    viewer->transform()->LookAt({0, 1, 0}, Vector3::forward());
    image = Frame();
    EXPECT_TRUE(Near(image->GetPixel(Width / 2, Height / 2), Color::blue()));
}

// A gradient sky with its sun: the disc where the material points it, in its colour; the sky elsewhere.
TEST_F(PixelTest, TheGradientSkyShowsItsSunWhereItsMaterialPutsIt) {
    auto sky = MakeMaterial("Skybox/Procedural");
    sky->SetColor("_SkyTint", Color(0.2f, 0.4f, 0.9f));
    sky->SetColor("_HorizonColor", Color(0.2f, 0.4f, 0.9f));
    sky->SetColor("_GroundColor", Color(0.2f, 0.4f, 0.9f));
    const Vector3 toSun = Vector3(1, 0.2f, 0.3f).normalized();
    sky->SetColor("_SunDirection", Color(toSun.x, toSun.y, toSun.z, 0));
    sky->SetColor("_SunColor", Color(1.0f, 0.9f, 0.2f, 1.0f));
    RenderSettings::skybox = sky;
    Camera* viewer = AddCamera({0, 0, 0}, Color::black(), toSun);
    viewer->clearFlags = CameraClearFlags::Skybox;
    viewer->cullingMask = 0;
    auto image = Frame();
    ASSERT_TRUE(image);
    Keep(*image);
    const Vector3 centre = viewer->WorldToScreenPoint(toSun * 10.0f);
    // The disc in its colour, brightened by its own glow.
    const Color sun = image->GetPixel(static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_GT(sun.r, 0.95f);
    EXPECT_GT(sun.g, 0.85f);
    EXPECT_LT(sun.b, 0.5f);
    EXPECT_TRUE(Near(image->GetPixel(2, 2), Color(0.2f, 0.4f, 0.9f), 0.08f)) << "the sky away from the sun";
    // Without a sun colour the sky is the gradient alone.
    sky->SetColor("_SunColor", Color(1, 1, 1, 0));
    auto plain = Frame();
    EXPECT_TRUE(Near(plain->GetPixel(static_cast<int>(centre.x), static_cast<int>(centre.y)),
                     Color(0.2f, 0.4f, 0.9f), 0.03f));
}

} // namespace
} // namespace engine
