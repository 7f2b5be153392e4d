// Materials, textures, frame times, the temporary-target pool and window listeners.
#include "engine/render/FrameTimeRecorder.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullWindow.h"
#include "engine/render/Primitives.h"
#include "engine/render/TemporaryTexturePool.h"
#include "engine/render/Texture2D.h"
#include "engine/render/sdl/SdlEvents.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace engine {
namespace {

// Exercises materials, image loading, frame statistics, pooled render targets and window listeners
// through their return values, without comparing a rendered picture. A shader or image file that
// cannot be loaded has to give a fallback or an empty result plus exactly one logged error, which
// a LogCapture counts while it is in scope. The recorder, pool and window tests depend on call
// order, because each expectation follows from what was recorded, released, ended or removed
// before it.
TEST(MaterialTest, PropertiesReadShaderDefaultsUntilSet) {
    Material material(Shader::Find("Wildkart/VertexLit"));
    EXPECT_TRUE(material.HasProperty("_VertexIntensity"));
    EXPECT_FALSE(material.HasProperty("_Cube"));
    EXPECT_FLOAT_EQ(material.GetFloat("_VertexIntensity"), 1.0f);
    EXPECT_EQ(material.color(), Color::white());
    material.SetFloat("_VertexIntensity", 0.25f);
    material.setMainTextureOffset({0.1f, -0.4f});
    material.setMainTextureScale({2, 2});
    EXPECT_FLOAT_EQ(material.GetFloat("_VertexIntensity"), 0.25f);
    EXPECT_EQ(material.mainTextureOffset(), Vector2(0.1f, -0.4f));
    // Written through the main-texture setter and read back by property name, so both routes must
    // reach the same stored value.
    EXPECT_EQ(material.GetTextureScale("_MainTex"), Vector2(2, 2));
    EXPECT_EQ(material.renderQueue(), RenderQueue::Geometry);
    material.setRenderQueue(3100);
    EXPECT_EQ(material.renderQueue(), 3100);
    // The capture starts just before the failing lookup, so the single error counted below belongs
    // to that lookup.
    testing::LogCapture log;
    Material fallback(Shader::Find("No/Such/Shader"));
    EXPECT_EQ(fallback.shader()->name, "Unlit/Color");
    EXPECT_EQ(log.errors.size(), 1u);
}

// Adds nothing to SceneTest; the derived name only gives the renderer tests a suite of their own.
class RendererMaterialTest : public testing::SceneTest {};

TEST_F(RendererMaterialTest, InstanceMaterialsAreCopiesMadeOnce) {
    auto shared = std::make_shared<Material>(Shader::Find("Wildkart/Lit"));
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->setSharedMaterial(shared);
    rb->setSharedMaterial(shared);
    // The first call to material() makes the copy and later calls return it. Colouring the copy
    // red must therefore leave the shared material white and the other renderer still pointing at
    // it.
    const auto own = ra->material();
    own->setColor(Color::red());
    EXPECT_NE(own, shared);
    EXPECT_EQ(ra->material(), own);
    EXPECT_EQ(shared->color(), Color::white());
    EXPECT_EQ(rb->sharedMaterial(), shared);
    // A mesh filter's own mesh is a copy too.
    auto* filter = a->AddComponent<MeshFilter>();
    auto cube = Primitives::Cube();
    filter->sharedMesh = cube;
    EXPECT_NE(filter->mesh(), cube);
    EXPECT_EQ(filter->mesh()->vertexCount(), cube->vertexCount());
}

TEST(TextureTest, LoadsPngsAndRefusesMissingTruncatedOrCorruptFiles) {
    // The process id in the folder name keeps test runs going on at the same time from overwriting
    // each other's files.
    const auto folder =
        std::filesystem::temp_directory_path() / ("wildkart-texture-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Four RGBA pixels of a 2 x 2 image. The first must come back at (0, 0) and the last, with
    // alpha 128, at (1, 1), which shows that pixel order and partial alpha survive the round trip.
    const std::vector<std::uint8_t> rgba = {255, 0, 0,   255, 0,   255, 0,   255,
                                            0,   0, 255, 255, 255, 255, 255, 128};
    ASSERT_TRUE(ImageCodec::WritePng(folder / "good.png", 2, 2, rgba));
    auto good = Texture2D::Load(folder / "good.png");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->GetPixel(0, 0), Color::red());
    EXPECT_NEAR(good->GetPixel(1, 1).a, 128.0f / 255.0f, 1e-6f);

    std::ifstream in(folder / "good.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Each temporary stream closes at the end of its statement, so the bytes are on disk before
    // the loop loads the file.
    std::ofstream(folder / "truncated.png", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::ofstream(folder / "corrupt.png", std::ios::binary) << "this is not an image";
    for (const char* name : {"missing.png", "truncated.png", "corrupt.png"}) {
        // A fresh capture for each file keeps the count at one per failure and lets the message be
        // matched to that file's name.
        testing::LogCapture log;
        EXPECT_FALSE(Texture2D::Load(folder / name)) << name;
        ASSERT_EQ(log.errors.size(), 1u) << name;
        EXPECT_NE(log.errors[0].find(name), std::string::npos) << log.errors[0];
    }
    std::filesystem::remove_all(folder);
}

// A few header bytes may ask for any size; what a texture of this game can be is decided before decoding.
TEST(TextureTest, ImagesAboveTheSizeLimitAreRefusedFromTheirHeader) {
    // Builds the 8-byte signature, the chunk length and type, and the header fields, but no pixel
    // data. Width and height go in with the highest byte first, so 8192 becomes 0, 0, 32, 0.
    auto header = [](std::uint32_t width, std::uint32_t height) {
        std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                         0,    0,   0,   13,  'I',  'H',  'D',  'R'};
        for (std::uint32_t value : {width, height})
            for (int shift = 24; shift >= 0; shift -= 8)
                png.push_back(static_cast<std::uint8_t>(value >> shift));
        for (std::uint8_t byte : {8, 6, 0, 0, 0, 0, 0, 0, 0}) // 8-bit RGBA, then a CRC nobody checks
            png.push_back(byte);
        return png;
    };
    struct Case {
        std::uint32_t width, height;
    };
    // The cases cover large squares, one long side with few pixels (9000 x 10 is 90,000) and a
    // 20-million-pixel rectangle.
    for (const Case c : {Case{12000, 12000}, Case{8192, 8192}, Case{9000, 10}, Case{5000, 4000}}) {
        std::string error;
        EXPECT_FALSE(ImageCodec::Decode(header(c.width, c.height), error));
        // The wording matters: these images have no pixel data and would fail to decode anyway, so
        // only this text shows that the size was the reason.
        EXPECT_NE(error.find("out of range"), std::string::npos)
            << c.width << "x" << c.height << ": " << error;
    }
}

TEST(FrameTimeRecorderTest, ReportsMeanNinetyNinthPercentileAndFps) {
    FrameTimeRecorder recorder;
    // With nothing recorded, the rate and the percentile are zero rather than the result of a
    // division by zero.
    EXPECT_EQ(recorder.fps(), 0.0);
    EXPECT_EQ(recorder.percentileMilliseconds(), 0.0);
    for (int i = 0; i < 98; ++i)
        recorder.Record(0.010);
    recorder.Record(0.110);
    recorder.Record(0.400); // past the buckets: kept exactly
    // The sum is 980 + 110 + 400 = 1490 ms over 100 frames, so the mean is 14.9 ms and the rate
    // about 67.1 fps.
    EXPECT_NEAR(recorder.meanMilliseconds(), (98 * 10.0 + 110.0 + 400.0) / 100.0, 1e-9);
    // Read to the upper edge of the 10-microsecond bucket the time falls in.
    EXPECT_NEAR(recorder.percentileMilliseconds(0.98), 10.0, 0.011);
    // With 100 samples the fraction gives the rank: 0.98 lands on the last 10 ms frame, 0.99 on
    // the 110 ms one and 1.0 on the 400 ms one.
    EXPECT_NEAR(recorder.percentileMilliseconds(0.99), 110.0, 0.011);
    EXPECT_NEAR(recorder.percentileMilliseconds(1.0), 400.0, 1e-9);
    EXPECT_NEAR(recorder.fps(), 1000.0 / recorder.meanMilliseconds(), 1e-9);
    recorder.Reset();
    EXPECT_EQ(recorder.count(), 0u);
    EXPECT_EQ(recorder.percentileMilliseconds(), 0.0);
}

TEST(TemporaryTexturePoolTest, ReusesFreeTargetsOfTheSameSizeAndDropsIdleOnes) {
    TemporaryTexturePool pool;
    auto a = pool.Get(320, 240, 24);
    auto b = pool.Get(320, 240, 24);
    EXPECT_NE(a, b);
    pool.Release(a);
    EXPECT_EQ(pool.Get(320, 240, 24), a);
    // Depth bits are part of the match, so a request for 0 bits gets a target other than the
    // 24-bit one.
    EXPECT_NE(pool.Get(320, 240, 0), a);
    pool.Release(a);
    for (int i = 0; i < 6; ++i)
        pool.EndFrame();
    // Three targets were made. Only the released one is dropped after six idle frames; the other
    // two were never given back and still count.
    EXPECT_EQ(pool.size(), 2u);
}

// Dynamic resolution asks for a new size: the old one, free since an earlier frame, goes at once, while
// targets given back this frame stay for the passes still to come.
TEST(TemporaryTexturePoolTest, ANewSizeDropsTargetsFreeSinceAnEarlierFrame) {
    TemporaryTexturePool pool;
    auto old = pool.Get(320, 240, 24);
    pool.Release(old);
    auto other = pool.Get(300, 200, 24);
    // The first target was released in this same frame, so asking for another size does not drop
    // it yet.
    EXPECT_EQ(pool.size(), 2u);
    pool.Release(other);
    pool.EndFrame();
    pool.Get(280, 180, 24);
    // Both earlier targets were free before this frame began, so the third size removes them and
    // leaves only itself.
    EXPECT_EQ(pool.size(), 1u);
}

// A window whose events come from the test.
class ScriptedWindow : public NullWindow {
public:
    // The event is zeroed and only its type is set, so listeners can rely on no other field.
    // Dispatch runs them before Send returns.
    void Send(Uint32 type) {
        NativeEvent event{};
        event.sdl.type = type;
        Dispatch(event);
    }
};

TEST(WindowTest, ListenersHearEventsInOrderAndMayRemoveThemselves) {
    ScriptedWindow window;
    std::vector<std::string> heard;
    int second = 0;
    window.AddEventListener([&](const NativeEvent& e) { heard.push_back("a" + std::to_string(e.sdl.type)); });
    // The id is known only after registration returns, so the listener captures the variable by
    // reference and reads it when the event arrives. It then removes itself while dispatch is
    // still running, which must neither disturb that event nor let it hear the next one.
    second = window.AddEventListener([&](const NativeEvent& e) {
        heard.push_back("b" + std::to_string(e.sdl.type));
        window.RemoveEventListener(second);
    });
    window.Send(SDL_KEYDOWN);
    window.Send(SDL_KEYUP);
    const std::string down = std::to_string(SDL_KEYDOWN), up = std::to_string(SDL_KEYUP);
    EXPECT_EQ(heard, (std::vector<std::string>{"a" + down, "b" + down, "a" + up}));
}

} // namespace
} // namespace engine
