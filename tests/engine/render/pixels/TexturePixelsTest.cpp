// Images drawn from files: their pixels leave memory once the device has them, and come back when read
// or drawn by another window.
#include "engine/render/ImageCodec.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/render/pixels/PixelTestSupport.h"

#include <fstream>
#include <unistd.h>

namespace engine {
namespace {

class TexturePixelsTest : public testing::PixelTest {
protected:
    void SetUp() override {
        PixelTest::SetUp();
        folder = std::filesystem::temp_directory_path() / ("wildkart-pixels-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const std::vector<std::uint8_t> red = {255, 0, 0, 255, 255, 0, 0, 255,
                                               255, 0, 0, 255, 255, 0, 0, 255};
        ASSERT_TRUE(ImageCodec::WritePng(folder / "red.png", 2, 2, red));
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        PixelTest::TearDown();
    }

    // A camera looking at a quad showing `texture`; the colour in the middle of the frame.
    Color Shown(const std::shared_ptr<Texture2D>& texture) {
        if (!shown) {
            AddCamera({0, 0, -3});
            shown = MakeMaterial("Unlit/Texture");
            AddMesh("Picture", Primitives::Quad(2, 2), shown);
        }
        shown->setMainTexture(texture);
        auto image = Frame();
        return image ? image->GetPixel(Width / 2, Height / 2) : Color::black();
    }

    std::filesystem::path folder;
    std::shared_ptr<Material> shown;
};

TEST_F(TexturePixelsTest, DrawnImagesLetTheirPixelsGoAndMakeThemAgainWhenNeeded) {
    for (bool deferred : {false, true}) {
        auto red =
            deferred ? Texture2D::LoadDeferred(folder / "red.png") : Texture2D::Load(folder / "red.png");
        ASSERT_TRUE(red);
        EXPECT_EQ(red->holdsPixels(), !deferred);
        EXPECT_TRUE(Near(Shown(red), Color::red())) << deferred;
        EXPECT_FALSE(red->holdsPixels()) << deferred;
        EXPECT_EQ(red->GetPixel(1, 1), Color::red()) << deferred;

        // Another window uploads it again from the file's bytes.
        red->ReleasePixels();
        ReopenWindow();
        EXPECT_TRUE(Near(Shown(red), Color::red())) << deferred;
    }
    // An edited image keeps its pixels: nothing could make the edit again.
    auto edited = Texture2D::Load(folder / "red.png");
    edited->Fill(Color::blue());
    EXPECT_TRUE(Near(Shown(edited), Color::blue()));
    EXPECT_TRUE(edited->holdsPixels());
}

// Without a window the interface's atlas is only measured; a file that then turns out damaged is said
// once, naming it, and drawn white.
TEST_F(TexturePixelsTest, ADeferredImageFoundDamagedWhenDrawnIsSaidOnceAndDrawnWhite) {
    std::ifstream in(folder / "red.png", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(folder / "cut.png", std::ios::binary) << bytes.substr(0, bytes.size() - 20);
    auto cut = Texture2D::LoadDeferred(folder / "cut.png");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width(), 2);
    testing::LogCapture captured;
    EXPECT_TRUE(Near(Shown(cut), Color::white()));
    EXPECT_TRUE(Near(Shown(cut), Color::white()));
    ASSERT_EQ(captured.errors.size(), 1u);
    EXPECT_NE(captured.errors[0].find("cut.png"), std::string::npos) << captured.errors[0];
}

} // namespace
} // namespace engine
