// What a camera is given to draw: culling by layer and frustum, chunks of large meshes, sorting, streams.
#include "engine/render/Camera.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace engine {
namespace {

// Places objects in front of one camera, runs DrawListBuilder over the render system's registered
// renderers and lights, and inspects the lists it fills. Add creates an object with a mesh and a
// material, and Build produces a fresh CameraDraw for an 800 by 600 target. From these the tests
// check culling, chunking, sort order, vertex streams and sun shadows. Objects stay in the scene
// between Build calls, so later builds in a test also see the earlier ones.
class DrawListTest : public testing::SceneTest {
protected:
    DrawListTest() {
        GameObject* object = GameObject::Create("Camera");
        object->transform()->setPosition({0, 0, -10});
        camera = object->AddComponent<Camera>();
        camera->farClipPlane = 100.0f;
    }
    MeshRenderer* Add(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                      Vector3 at) {
        GameObject* object = GameObject::Create(name);
        object->transform()->setPosition(at);
        object->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->setSharedMaterial(std::move(material));
        return renderer;
    }
    CameraDraw Build(QualityProfile quality = {}) {
        CameraDraw draw;
        // Reset on each call, so the counters describe the latest build only.
        stats.Reset();
        RenderSystem& system = RenderSystem::Instance();
        DrawListBuilder(system.renderers(), system.lights())
            .Build(*camera, {nullptr, 800, 600, -1}, quality, 1, draw, stats);
        return draw;
    }
    // Makes a new material on every call, so two results count as different materials although
    // they share a shader.
    std::shared_ptr<Material> Lit() { return std::make_shared<Material>(Shader::Find("Wildkart/Lit")); }
    Camera* camera;
    RenderStats stats;
};

TEST_F(DrawListTest, DrawsOnlyWhatTheCameraSeesOnItsLayers) {
    Add("InFront", Primitives::Cube(), Lit(), {0, 0, 0});
    Add("Behind", Primitives::Cube(), Lit(), {0, 0, -20});
    // At z = 200 the cube is 210 units from the camera, well past the far plane at 100.
    Add("TooFar", Primitives::Cube(), Lit(), {0, 0, 200});
    MeshRenderer* hidden = Add("OtherLayer", Primitives::Cube(), Lit(), {1, 0, 0});
    hidden->gameObject()->setLayer(5);
    // Clears bit 5 alone, so layer 5 is hidden and every other layer stays visible.
    camera->cullingMask = ~(1u << 5);
    CameraDraw draw = Build();
    ASSERT_EQ(draw.opaque.size(), 1u);
    // Counts the cubes behind the camera and beyond the far plane. The one on the masked layer is
    // not included, so a layer mismatch does not count as culled.
    EXPECT_EQ(stats.culledRenderers, 2);
    // A renderer on an inactive object is not drawn at all.
    GameObject::Find("InFront")->SetActive(false);
    EXPECT_TRUE(Build().opaque.empty());
}

TEST_F(DrawListTest, LargeMeshesDrawOnlyTheirVisibleChunks) {
    // A 400-unit ground under a camera looking along it: chunks behind the camera are dropped.
    Add("Ground", Primitives::Plane(400, 80), Lit(), {0, -1, 0});
    camera->transform()->setPosition({0, 1, -150});
    // Three indices per triangle, to match the unit of indexCount.
    const int all = Primitives::Plane(400, 80)->triangleCount() * 3;
    int drawn = 0;
    // Binding the loop to a member of the returned CameraDraw keeps the whole temporary alive
    // until the loop ends.
    for (const DrawItem& item : Build().opaque)
        drawn += item.indexCount;
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, all * 3 / 4);
}

TEST_F(DrawListTest, OpaqueDrawsGroupByMaterialAndTransparentOnesGoFarthestFirst) {
    auto a = Lit(), b = Lit();
    auto glass = std::make_shared<Material>(Shader::Find("Wildkart/Transparent"));
    Add("A1", Primitives::Cube(), a, {0, 0, 0});
    Add("B1", Primitives::Cube(), b, {1, 0, 0});
    Add("A2", Primitives::Cube(), a, {2, 0, 0});
    // The near pane is added first, so the order of creation would be the wrong one and only
    // sorting can pass the check below. From the camera at z = -10 the panes are 12 and 30 units
    // away.
    Add("NearGlass", Primitives::Cube(), glass, {0, 0, 2});
    Add("FarGlass", Primitives::Cube(), glass, {0, 0, 20});
    CameraDraw draw = Build();
    ASSERT_EQ(draw.opaque.size(), 3u);
    EXPECT_EQ(draw.opaque[0].material, draw.opaque[1].material);
    ASSERT_EQ(draw.transparent.size(), 2u);
    EXPECT_GT(draw.transparent[0].distance, draw.transparent[1].distance);
}

TEST_F(DrawListTest, StreamsOfTheWrongSizeAreIgnoredAndSunShadowsFollowQuality) {
    auto mesh = Primitives::Quad();
    MeshRenderer* renderer =
        Add("Road", mesh, std::make_shared<Material>(Shader::Find("Wildkart/VertexLit")), {0, 0, 0});
    // A copy of the quad, so it starts with the same vertex count; four colours match its four
    // vertices.
    auto stream = std::make_shared<Mesh>(*mesh);
    stream->setColors(std::vector<Color>(4, Color::red()));
    renderer->additionalVertexStreams = stream;
    EXPECT_EQ(Build().opaque.at(0).stream, stream.get());
    // The renderer shares this mesh, so the change reaches it without a new assignment. Three
    // colours for four vertices no longer fit, and the draw goes on without the stream.
    stream->setColors(std::vector<Color>(3, Color::red()));
    EXPECT_EQ(Build().opaque.at(0).stream, nullptr);

    GameObject* sun = GameObject::Create("Sun");
    // A quarter turn about x tips the light's forward axis to point straight down, which the
    // direction check below relies on.
    sun->transform()->setEulerAngles({90, 0, 0});
    sun->AddComponent<Light>()->intensity = 2.0f;
    Add("Kart", Primitives::Cube(), Lit(), {0, 1, 0});
    // A default profile has shadows off; the second profile differs from it in that one setting,
    // so the change in sun.shadows comes from there.
    QualityProfile fastest;
    CameraDraw cheap = Build(fastest);
    EXPECT_TRUE(cheap.sun.present);
    EXPECT_EQ(cheap.sun.direction, Vector3::down());
    EXPECT_FALSE(cheap.sun.shadows);
    QualityProfile fantastic;
    fantastic.shadows = true;
    CameraDraw rich = Build(fantastic);
    EXPECT_TRUE(rich.sun.shadows);
    // Only lit opaque surfaces cast: the kart, not the baked road.
    ASSERT_EQ(rich.shadowCasters.size(), 1u);
}

} // namespace
} // namespace engine
