// A lit cube: the sunny face is brighter than the shaded one, both carry the material colour, and the
// background shows around it; fog pulls far surfaces to the fog colour.
#include "tests/engine/render/pixels/PixelTestSupport.h"

namespace engine {
namespace {

using testing::PixelTest;

TEST_F(PixelTest, LitCubeShowsSunnyAndShadedFacesOverTheBackground) {
    RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};
    Camera* camera = AddCamera({3, 3, -4}, Color(0, 0, 0.5f));
    auto material = MakeMaterial("Wildkart/Lit", Color(1, 0.2f, 0.2f));
    material->SetColor("_RimColor", Color(1, 1, 1, 0));
    AddMesh("Cube", Primitives::Cube(2.0f), material);
    // Light travels down (60 degrees) and along +z: the top and the -z face are lit, the +x face is not.
    AddSun({60, 0, 0});
    auto image = Frame();
    ASSERT_TRUE(image);
    Keep(*image);
    EXPECT_TRUE(Near(image->GetPixel(2, 2), Color(0, 0, 0.5f)));
    auto at = [&](Vector3 world) {
        Vector3 p = camera->WorldToScreenPoint(world);
        return image->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // Top: ambient 0.2 + sin 60° ≈ 1.07, clamped; times the red material.
    EXPECT_TRUE(Near(at({0, 1, 0}), Color(1.0f, 0.21f, 0.21f), 0.08f));
    // -z face: ambient 0.2 + cos 60° = 0.7.
    EXPECT_TRUE(Near(at({0, 0, -1}), Color(0.7f, 0.14f, 0.14f), 0.04f));
    // +x face: turned away from the sun, ambient only.
    EXPECT_TRUE(Near(at({1, 0, 0}), Color(0.2f, 0.04f, 0.04f), 0.04f));
}

TEST_F(PixelTest, ExponentialFogPullsFarSurfacesToTheFogColour) {
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Exponential;
    RenderSettings::fogColor = Color(0, 0, 1);
    RenderSettings::fogDensity = 0.05f;
    Camera* camera = AddCamera({0, 0, 0}, Color::black(), {0, 0, 1});
    auto white = MakeMaterial("Unlit/Color", Color::white());
    AddMesh("Near", Primitives::Quad(1, 1), white, {-1, 0, 2});
    AddMesh("Far", Primitives::Quad(20, 20), white, {10, 0, 60});
    auto image = Frame();
    ASSERT_TRUE(image);
    Keep(*image);
    auto at = [&](Vector3 world) {
        Vector3 p = camera->WorldToScreenPoint(world);
        return image->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // Visibility e^(-0.05 d): about 0.9 at 2 units, 0.05 at 60.
    const float nearVisibility = Mathf::Exp(-0.05f * Vector3(-1, 0, 2).magnitude());
    EXPECT_TRUE(Near(at({-1, 0, 2}), Color(nearVisibility, nearVisibility, 1), 0.05f));
    const float farVisibility = Mathf::Exp(-0.05f * Vector3(10, 0, 60).magnitude());
    EXPECT_TRUE(Near(at({10, 0, 60}), Color(farVisibility, farVisibility, 1), 0.05f));
}

TEST_F(PixelTest, VertexColoursAndBakedLightStreamsTintTheSurface) {
    Camera* camera = AddCamera({0, 0, -3}, Color::black(), {0, 0, 0});
    auto mesh = Primitives::Quad(2, 2);
    mesh->setColors({Color::red(), Color::red(), Color::green(), Color::green()});
    AddMesh("Painted", mesh, MakeMaterial("Unlit/VertexColor"), {-1.2f, 0, 0});

    // The baked stream replaces the mesh colours for the vertex-lit shader, weighted by _VertexIntensity.
    auto lit = MakeMaterial("Wildkart/VertexLit", Color(1, 1, 1));
    lit->SetFloat("_VertexIntensity", 0.5f);
    GameObject* track = AddMesh("Track", Primitives::Quad(2, 2), lit, {1.2f, 0, 0});
    auto stream = std::make_shared<Mesh>(*Primitives::Quad(2, 2));
    stream->setColors(std::vector<Color>(4, Color(0, 0, 1)));
    track->GetComponent<MeshRenderer>()->additionalVertexStreams = stream;

    auto image = Frame();
    ASSERT_TRUE(image);
    Keep(*image);
    auto at = [&](Vector3 world) {
        Vector3 p = camera->WorldToScreenPoint(world);
        return image->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // Left edge red, right edge green, blended between.
    EXPECT_TRUE(Near(at({-2.1f, 0, 0}), Color(0.95f, 0.05f, 0), 0.07f));
    EXPECT_TRUE(Near(at({-0.3f, 0, 0}), Color(0.05f, 0.95f, 0), 0.07f));
    // White × lerp(white, blue, 0.5).
    EXPECT_TRUE(Near(at({1.2f, 0, 0}), Color(0.5f, 0.5f, 1), 0.03f));
}

} // namespace
} // namespace engine
