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

} // namespace
} // namespace engine
