// A mesh that is only drawn lends its normals and colours to the device: it looks the same, gets them
// back when the window closes, and keeps lists it is given anew.
#include "tests/engine/render/pixels/PixelTestSupport.h"

namespace engine {
namespace {

class MeshListsPixelTest : public testing::PixelTest {
protected:
    // Two quads facing the camera, painted per vertex and lit by a sun behind the camera, so that both
    // their normals and their colours show: the left one readable, the right one lending its lists.
    void SetUp() override {
        PixelTest::SetUp();
        RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};
        camera = AddCamera({0, 0, -4});
        AddSun({20, 0, 0});
        auto material = MakeMaterial("Wildkart/Lit");
        material->SetColor("_RimColor", Color(1, 1, 1, 0));
        readable = Primitives::Quad(1.5f, 1.5f);
        readable->setColors(std::vector<Color>(4, kOrange));
        lent = std::make_shared<Mesh>(*readable);
        lent->MarkNoLongerReadable();
        AddMesh("Readable", readable, material, {-1, 0, 0});
        AddMesh("Lent", lent, material, {1, 0, 0});
    }

    // The colours in the middle of the readable and the lent quad.
    std::pair<Color, Color> Drawn() {
        auto image = Frame();
        if (!image) return {};
        auto at = [&](Vector3 world) {
            const Vector3 p = camera->WorldToScreenPoint(world);
            return image->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
        };
        return {at({-1, 0, 0}), at({1, 0, 0})};
    }

    static constexpr Color kOrange{1, 0.4f, 0, 1};
    Camera* camera = nullptr;
    std::shared_ptr<Mesh> readable;
    std::shared_ptr<Mesh> lent;
};

TEST_F(MeshListsPixelTest, ALentMeshLooksTheSameAndGetsItsListsBackWhenTheWindowCloses) {
    for (int window = 0; window < 2; ++window) {
        const auto [shown, fromLent] = Drawn();
        EXPECT_TRUE(Near(shown, Color(1, 0.4f * 1.14f, 0), 0.05f)) << window;
        EXPECT_TRUE(Near(fromLent, shown, 0.0f)) << window;
        EXPECT_TRUE(lent->normals().empty());
        EXPECT_TRUE(lent->colors().empty());
        ReopenWindow();
        EXPECT_EQ(lent->normals(), readable->normals());
        EXPECT_EQ(lent->colors(), readable->colors());
    }
}

TEST_F(MeshListsPixelTest, ColoursGivenAfterTheLendingAreTheOnesDrawnAndKept) {
    Drawn();
    const Color blue(0, 0.6f, 1); // on the device's byte steps, so it comes back as it went
    readable->setColors(std::vector<Color>(4, blue));
    lent->setColors(std::vector<Color>(4, blue));
    const auto [shown, fromLent] = Drawn();
    EXPECT_TRUE(Near(fromLent, shown, 0.0f));
    ReopenWindow();
    EXPECT_EQ(lent->colors(), std::vector<Color>(4, blue));
    EXPECT_EQ(lent->normals(), readable->normals());
}

} // namespace
} // namespace engine
