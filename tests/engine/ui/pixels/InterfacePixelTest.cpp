// The interface's overlay pass on a real GL context: widgets land where the layout puts them, over the
// cameras' image, in depth order, with text that reads crisp; a sample panel is kept as a screenshot.
#include "engine/ui/UILabel.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "tests/engine/render/pixels/PixelTestSupport.h"

#include <fstream>

namespace engine::testing {
namespace {

class InterfacePixelTest : public PixelTest {
protected:
    void SetUp() override {
        PixelTest::SetUp();
        GameObject* object = GameObject::Create("UI Root");
        root = object->AddComponent<UIRoot>();
        root->manualHeight = Height; // one unit per pixel
    }
    template <typename T>
    T* Add(const char* name, float x, float y, float width, float height, int depth) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetParent(root->transform(), false);
        object->transform()->setLocalPosition({x, y, 0});
        T* widget = object->AddComponent<T>();
        widget->width = width;
        widget->height = height;
        widget->depth = depth;
        return widget;
    }
    // The colour at a root-space point (window pixels from the centre).
    Color At(const Texture2D& image, int x, int y) const {
        return image.GetPixel(Width / 2 + x, Height / 2 + y);
    }

    UIRoot* root = nullptr;
};

TEST_F(InterfacePixelTest, WidgetsDrawOverTheCamerasInDepthOrder) {
    AddCamera({0, 0, -10}, Color::green());
    auto solid = std::make_shared<Texture2D>(4, 4, false);
    solid->Fill(Color::red());
    auto* image = Add<UITexture>("Image", -60, 0, 80, 80, 1);
    image->texture = solid;
    // A blue sprite drawn later in the hierarchy but at a lower depth goes under the red one.
    auto* under = Add<UISprite>("Under", -20, 0, 80, 80, 0);
    under->spriteName = "White";
    under->color = Color::blue();
    // Half-transparent through its panel: blends with the green behind it.
    GameObject* faded = GameObject::Create("Faded");
    faded->transform()->SetParent(root->transform(), false);
    faded->AddComponent<UIPanel>()->alpha = 0.5f;
    auto* white = Add<UISprite>("HalfWhite", 100, 0, 40, 40, 0);
    white->transform()->SetParent(faded->transform(), false);
    white->spriteName = "White";
    Frames(1);

    auto frame = Frame();
    ASSERT_NE(frame, nullptr);
    Keep(*frame);
    EXPECT_TRUE(Near(At(*frame, -90, 0), Color::red()));
    EXPECT_TRUE(Near(At(*frame, -30, 0), Color::red())) << "the higher depth covers the lower";
    EXPECT_TRUE(Near(At(*frame, 10, 0), Color::blue()));
    EXPECT_TRUE(Near(At(*frame, 100, 0), Color(0.5f, 1.0f, 0.5f, 1.0f), 0.03f));
    EXPECT_TRUE(Near(At(*frame, 0, 100), Color::green())) << "the camera's image shows around the widgets";
    // The image covers exactly its 80 × 80 pixels, from x -100 and y -40.
    EXPECT_TRUE(Near(At(*frame, -100, 39), Color::red()));
    EXPECT_TRUE(Near(At(*frame, -101, 0), Color::green()));
    EXPECT_TRUE(Near(At(*frame, -90, 40), Color::green()));
}

TEST_F(InterfacePixelTest, ATextureShowsThePartItsRectangleScrollsTo) {
    AddCamera({0, 0, -10}, Color::black());
    // Left half red, right half blue; point-sampled so the halves stay clean.
    auto halves = std::make_shared<Texture2D>(2, 1, false);
    halves->SetPixel(0, 0, Color::red());
    halves->SetPixel(1, 0, Color::blue());
    halves->Apply();
    halves->setFilterMode(FilterMode::Point);
    auto* image = Add<UITexture>("Image", 0, 0, 100, 50, 0);
    image->texture = halves;
    const struct {
        Rect uv;
        Color left, right;
    } cases[] = {
        {{0.0f, 0.0f, 1.0f, 1.0f}, Color::red(), Color::blue()},
        {{0.5f, 0.0f, 0.5f, 1.0f}, Color::blue(), Color::blue()},
        {{0.0f, 0.0f, 0.5f, 1.0f}, Color::red(), Color::red()},
    };
    for (const auto& c : cases) {
        image->uvRect = c.uv;
        auto frame = Frame();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(Near(At(*frame, -40, 0), c.left)) << c.uv.x << " " << c.uv.width;
        EXPECT_TRUE(Near(At(*frame, 40, 0), c.right)) << c.uv.x << " " << c.uv.width;
    }
}

TEST_F(InterfacePixelTest, TextIsCrispWhiteOnItsBackground) {
    AddCamera({0, 0, -10}, Color::black());
    auto* label = Add<UILabel>("Label", 0, 0, 300, 60, 0);
    label->text = "HIIIIH";
    label->fontSize = 40;
    Frames(1);
    auto frame = Frame();
    ASSERT_NE(frame, nullptr);
    Keep(*frame);
    // Vertical stems of the letters: most lit pixels are fully white, not a grey blur.
    int lit = 0, full = 0;
    for (int y = -30; y < 30; ++y)
        for (int x = -150; x < 150; ++x) {
            const float v = At(*frame, x, y).r;
            if (v > 0.1f) ++lit;
            if (v > 0.95f) ++full;
        }
    EXPECT_GT(lit, 400);
    EXPECT_GT(full, lit * 7 / 10) << "full " << full << " of " << lit;
    EXPECT_TRUE(Near(At(*frame, 0, 100), Color::black())) << "nothing outside the label";
}

TEST_F(InterfacePixelTest, ASamplePanelAtGameSize) {
    render->CloseWindow();
    WindowSettings settings;
    settings.width = 1280;
    settings.height = 720;
    settings.vsync = false;
    ASSERT_TRUE(render->OpenWindow(settings));
    root->manualHeight = 720;
    AddCamera({0, 0, -10}, Color(0.25f, 0.55f, 0.85f, 1.0f));
    GameObject::Create("Receiver");
    std::ifstream in(std::string(WK_SOURCE_DIR) + "/tests/engine/ui/data/Sample.json");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_NE(UILayout::Build(text, root->transform(), "Sample.json"), nullptr);
    Frames(2);
    auto frame = Frame();
    ASSERT_NE(frame, nullptr);
    Keep(*frame);
    // The dark panel covers the middle; the sky colour shows in its frame at the screen's edge.
    EXPECT_TRUE(Near(frame->GetPixel(20, 360), Color(0.25f, 0.55f, 0.85f, 1.0f)));
    EXPECT_FALSE(Near(frame->GetPixel(640, 200), Color(0.25f, 0.55f, 0.85f, 1.0f), 0.1f));
}

} // namespace
} // namespace engine::testing
