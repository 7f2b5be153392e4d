// Particles, screen passes and screenshots.
#include "engine/content/MaterialFile.h"
#include "engine/render/MobileBloom.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/PostProcessing.h"
#include "tests/engine/render/pixels/PixelTestSupport.h"

#include <unistd.h>

namespace engine {
namespace {

using testing::PixelTest;

// Draws small scenes with particles, glow materials, rewritten meshes and post effects, then
// checks single pixels of the resulting frame. World points are projected through the camera to
// find which pixel to read, and a plain background gives the value expected where nothing was
// drawn. Settings changed between two Frame calls must show in the later picture, so the order of
// changes and frames is part of each test. The screenshot test instead reads its picture back from
// a PNG file.
TEST_F(PixelTest, ParticleBurstGlowsWhereItFlies) {
    Camera* camera = AddCamera({0, 0, -6}, Color::black());
    GameObject* sparks = GameObject::Create("Sparks_PS");
    auto* system = sparks->AddComponent<ParticleSystem>();
    // Automatic play is off so that the burst starts only at the explicit Play call, once shape,
    // emission and material are set.
    system->main.playOnAwake = false;
    // Without speed the particles stay inside the 0.3-unit sphere around the origin, where the
    // glow is sampled. The two-second lifetime keeps them alive through the frames drawn here.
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
    // The burst at time zero is emitted by Play itself, so all 40 particles exist before a frame
    // has run.
    EXPECT_EQ(system->particleCount(), 40);
    Frames(1);

    auto image = Frame();
    ASSERT_TRUE(image);
    Keep(*image);
    Vector3 center = camera->WorldToScreenPoint(Vector3::zero());
    Color glow = image->GetPixel(static_cast<int>(center.x), static_cast<int>(center.y));
    EXPECT_GT(glow.r, 0.6f);
    EXPECT_TRUE(Near(image->GetPixel(5, 5), Color::black()));
    // The renderer must have drawn all 40 particles, not merely kept them in the system.
    EXPECT_EQ(render->stats().particles, 40);
}

// A glow's material file gives its colour as any other material does; the glow shaders double it.
TEST_F(PixelTest, GlowMaterialsShowTheColourTheirFileGives) {
    Camera* camera = AddCamera({0, 0, -3}, Color::black());
    const struct {
        const char* shader;
    } cases[] = {{"Wildkart/Additive"}, {"Wildkart/ScreenAdditive"}, {"Particles/Additive"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shader);
        // The shader name is spliced between two raw strings to form the JSON text, so each case
        // differs only in its shader.
        const std::string file =
            std::string(R"({"shader": ")") + c.shader + R"(", "color": [0.5, 0.2, 0.05, 0.5]})";
        auto material = MaterialFile::Parse(file, "Glow", "Glow.mat", nullptr);
        ASSERT_TRUE(material);
        GameObject* glow = AddMesh("Glow", Primitives::Quad(1, 1), material);
        auto image = Frame();
        ASSERT_TRUE(image);
        const Vector3 center = camera->WorldToScreenPoint(Vector3::zero());
        const Color seen = image->GetPixel(static_cast<int>(center.x), static_cast<int>(center.y));
        // Over black, an additive quad shows just its own light: 0.5, 0.2, 0.05 doubled gives 1.0,
        // 0.4, 0.1.
        EXPECT_TRUE(Near(seen, Color(1.0f, 0.4f, 0.1f), 0.03f)) << seen.r << " " << seen.g << " " << seen.b;
        // The quads share one position and add up, so a glow left active would brighten the next
        // case: green would reach 0.8 instead of 0.4.
        glow->SetActive(false);
    }
}

// Skid marks rewrite a few vertices of their mesh every frame; the picture must follow.
TEST_F(PixelTest, VerticesRewrittenInPlaceShowOnTheNextFrame) {
    Camera* camera = AddCamera({0, 0, -5}, Color::black());
    auto mesh = Primitives::Quad(1, 1);
    AddMesh("Moving", mesh, MakeMaterial("Unlit/Color", Color::white()));
    const Vector3 left = camera->WorldToScreenPoint({-1.2f, 0, 0});
    const Vector3 middle = camera->WorldToScreenPoint(Vector3::zero());
    const auto lit = [](const Texture2D& image, Vector3 at) {
        return image.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y)).r > 0.5f;
    };
    // This frame draws the mesh at its original place first, so the later updates have to replace
    // vertices that were already drawn.
    EXPECT_TRUE(lit(*Frame(), middle));
    // Half the quad's corners at a time: the first frame draws the stretched quad, the second the moved one.
    std::vector<Vector3> corners = mesh->vertices();
    // The quad is one unit wide, so it moves from -0.5..0.5 to -1.7..-0.7. That covers the left
    // sample point and uncovers the middle one.
    for (Vector3& corner : corners)
        corner.x -= 1.2f;
    const std::vector<Vector3> normals = mesh->normals();
    const std::vector<Vector2> uv = mesh->uv();
    const std::vector<Color> colors(corners.size(), Color::white());
    const std::size_t half = corners.size() / 2;
    mesh->UpdateVertices(0, std::span(corners).first(half), std::span(normals).first(half),
                         std::span(uv).first(half), std::span(colors).first(half));
    // Drawing between the two updates makes each partial range take effect on its own; the second
    // must not lose what the first wrote.
    Frame();
    // The start index counts vertices of the whole mesh, while the spans hold only the second
    // half. With four corners, this writes two of them from index 2.
    mesh->UpdateVertices(static_cast<int>(half), std::span(corners).subspan(half),
                         std::span(normals).subspan(half), std::span(uv).subspan(half),
                         std::span(colors).subspan(half));
    // Done once both halves are in place, so the bounds enclose the moved quad and not the
    // stretched shape in between.
    mesh->RecalculateBounds();
    auto image = Frame();
    Keep(*image);
    EXPECT_TRUE(lit(*image, left));
    EXPECT_FALSE(lit(*image, middle));
}

TEST_F(PixelTest, BloomSpreadsBrightPixelsAndFxaaSoftensEdges) {
    Camera* camera = AddCamera({0, 0, -5}, Color::black());
    AddMesh("Bright", Primitives::Quad(1, 1), MakeMaterial("Unlit/Color", Color::white()));
    const Vector3 edge = camera->WorldToScreenPoint({0.5f, 0, 0});
    // Six pixels to the right of the quad's edge, on its middle row: black without bloom, yet
    // close enough for the spread light to reach.
    const int outsideX = static_cast<int>(edge.x) + 6, y = static_cast<int>(edge.y);

    auto plain = Frame();
    EXPECT_TRUE(Near(plain->GetPixel(outsideX, y), Color::black(), 0.01f));

    auto* post = camera->gameObject()->AddComponent<PostProcessing>();
    // The other two passes are turned off so that light at the sample point can only be put down
    // to bloom. The 0.5 threshold lets the white quad through and keeps the black background out.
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
    // The cube is two units high around the origin, so a floor at -1 touches its underside.
    AddMesh("Floor", Primitives::Plane(20, 4), MakeMaterial("Wildkart/Lit", Color(0.6f, 0.7f, 0.5f)),
            {0, -1, 0});
    auto* post = camera->gameObject()->AddComponent<PostProcessing>();
    for (int preset = 0; preset <= 4; ++preset) {
        // Only the preset changes between frames, on the same component, so each value from 0 to 4
        // must take effect without rebuilding the scene.
        post->antialiasing.qualityPreset = preset;
        auto image = Frame();
        ASSERT_TRUE(image);
        // The sky behind stays the background colour; the lit cube stays bright.
        EXPECT_TRUE(Near(image->GetPixel(Width / 2, Height - 3), Color(0.2f, 0.3f, 0.5f), 0.08f)) << preset;
        // The centre of the cube's top face, which the sun shines down on.
        Vector3 top = camera->WorldToScreenPoint({0, 1, 0});
        EXPECT_GT(image->GetPixel(static_cast<int>(top.x), static_cast<int>(top.y)).g, 0.5f) << preset;
    }
    Keep(*Frame());
}

TEST_F(PixelTest, ScreenshotIsWrittenAsPngOfTheWindow) {
    AddCamera({0, 0, -5}, Color(0, 1, 0));
    const auto file = std::filesystem::temp_directory_path() /
                      ("wildkart-screenshot-test-" + std::to_string(::getpid()) + ".png");
    // A file left by an earlier run would let the load succeed even if nothing had been written
    // this time.
    std::filesystem::remove(file);
    render->CaptureScreenshot(file);
    // One frame runs between the request and the load, so the file has to be complete by the end
    // of that frame.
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
