// The glTF loader: the space conversion on an asymmetric model, materials, extras handlers, animations,
// cameras and lights, the cache, and files that are missing, truncated, corrupt or reach outside.
#include "engine/render/GltfLoader.h"

#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/render/GltfTestFile.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace engine {
namespace {

using testing::GltfTestFile;

// Views the string's own storage without copying it, so the string has to outlive the span. A call
// such as Bytes(AsymmetricModel()) works because the temporary string lives until the whole load
// expression has ended.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Matches a substring within a single line and stops at the first hit. With nothing captured the
// result is false, which the tests also use to show that an error has not been logged yet.
bool Contains(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& line : lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// Gives each test the shared kart model, a folder on disk for tests that load by path, and a clean
// loader afterwards. Tests either pass JSON straight to LoadFromMemory or put it on disk with
// Write and go through Load or LoadScene.
class GltfLoaderTest : public testing::SceneTest {
protected:
    // The cache and both kinds of handler are static state of the loader and would leak into the
    // next test. The handlers are lambdas that capture a test's local vectors by reference, so
    // leaving one registered would let a later Instantiate write into a dead vector.
    ~GltfLoaderTest() override {
        GltfLoader::ClearCache();
        // Runs after each test, including those that never registered this key. A test that
        // registers another key has to unregister it too.
        GltfLoader::UnregisterExtrasHandler("collider");
        GltfLoader::SetAnimationHandler(nullptr);
        // The folder member still exists here, because a destructor's body runs before the members
        // are destroyed. A test that wrote nothing has no folder, and remove_all then simply
        // removes nothing.
        std::filesystem::remove_all(folder);
    }

    // A kart body: one triangle on glTF +x (the model's left), with normals, uv and colours, in two
    // primitives (opaque red, blended), under a root translated along +x and turned about +y.
    std::string AsymmetricModel() {
        // The numbers are chosen so that mistakes show: vertex 1 is the only one off x = 0, the
        // third uv has v = 0.25 rather than a value that survives flipping, and each vertex has
        // its own colour.
        GltfTestFile file;
        const int position = file.AddFloats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3", 3);
        const int normal = file.AddFloats({0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3", 3);
        const int uv = file.AddFloats({0, 0, 1, 0, 0, 0.25f}, "VEC2", 2);
        const int color = file.AddFloats({1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1}, "VEC4", 4);
        const int indices = file.AddIndices({0, 1, 2});
        const std::string attributes =
            "{\"POSITION\":" + std::to_string(position) + ",\"NORMAL\":" + std::to_string(normal) +
            ",\"TEXCOORD_0\":" + std::to_string(uv) + ",\"COLOR_0\":" + std::to_string(color) + "}";
        // Both primitives name the same accessors and differ only in their material, so the loader
        // has to produce two submeshes from one set of data.
        const std::string primitive =
            "\"attributes\":" + attributes + ",\"indices\":" + std::to_string(indices);
        // Wing sits one unit along z under the turned Body, so its world position depends on both
        // translation and rotation being converted. Its extras mix the built-in layer and tag with
        // a key a test may register and one that has no handler here. The third material is used
        // by no primitive and is reached only through the model's materials list.
        return file.Json(
            "\"scene\":0,\"scenes\":[{\"nodes\":[0]}],"
            "\"nodes\":[{\"name\":\"Body\",\"translation\":[2,0,0],\"rotation\":[0,0.7071068,0,0.7071068],"
            "\"children\":[1]},"
            "{\"name\":\"Wing\",\"translation\":[0,0,1],\"mesh\":0,\"extras\":{\"layer\":12,\"tag\":\"Road\","
            "\"collider\":"
            "{\"type\":\"box\"},\"unknownKey\":5}}],"
            "\"meshes\":[{\"name\":\"WingMesh\",\"primitives\":[{" +
            primitive + ",\"material\":0},{" + primitive +
            ",\"material\":1}]}],"
            "\"materials\":[{\"name\":\"Red\",\"pbrMetallicRoughness\":{\"baseColorFactor\":[1,0,0,1]}},"
            "{\"name\":\"Glass\",\"alphaMode\":\"BLEND\",\"extras\":{\"properties\":{\"_RimPower\":5}}},"
            "{\"name\":\"Road\",\"extras\":{\"shader\":\"Wildkart/"
            "VertexColor\",\"floats\":{\"_VertexIntensity\":0.5},\"colors\":{\"_Color\":[0,1,0]},"
            "\"renderQueue\":2450}}]");
    }

    // Creates the folder on first use, so tests that stay in memory never touch the disk. The
    // stream is a temporary that closes at the end of its statement, which means the text is
    // complete on disk before the path is returned. Binary mode keeps the bytes exactly as given.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / name, std::ios::binary) << text;
        return folder / name;
    }

    // The process id keeps test programs running at the same time out of each other's folder.
    // Tests within one process reuse the same path, which is why the destructor empties it.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("wildkart-gltf-test-" + std::to_string(::getpid()));
};

// Follows one model through every part of the space change: node transforms, vertices, normals,
// winding, uv and submeshes, then the materials. Mirroring x alone turns the right-handed glTF
// space into the engine's left-handed one.
TEST_F(GltfLoaderTest, MirrorsXSoAnAsymmetricModelKeepsItsSides) {
    auto model = GltfLoader::LoadFromMemory(Bytes(AsymmetricModel()), "Kart.gltf");
    ASSERT_TRUE(model);
    GameObject* root = model->Instantiate();
    Transform* body = root->transform()->Find("Body");
    Transform* wing = root->transform()->Find("Body/Wing");
    ASSERT_TRUE(body && wing);
    // Translation x is negated; a glTF quarter turn about +y (z towards +x) becomes a turn of z
    // towards the engine's -x.
    EXPECT_EQ(body->localPosition(), Vector3(-2, 0, 0));
    // The file's quaternion (0, 0.707, 0, 0.707) turns +z onto +x. With x mirrored, the same turn
    // has to carry +z onto -x, so converting positions but not rotations would fail here.
    EXPECT_EQ(body->localRotation() * Vector3::forward(), Vector3(-1, 0, 0));
    // Body contributes -2, and Wing's local (0, 0, 1) turned by Body becomes (-1, 0, 0), which
    // adds up to -3. An unconverted rotation would give -1 instead.
    EXPECT_EQ(wing->position(), Vector3(-3, 0, 0));

    const Mesh& mesh = *wing->GetComponent<MeshFilter>()->sharedMesh;
    // The file's (1, 0, 0) lands at -1, while the normal along z has no x part and stays as it
    // was.
    EXPECT_EQ(mesh.vertices()[1], Vector3(-1, 0, 0));
    EXPECT_EQ(mesh.normals()[0], Vector3(0, 0, 1));
    // Winding reversed: the front the triangles show agrees with the file's normals.
    Mesh recomputed(mesh);
    // Works on a copy because the shared mesh is const. Mirroring one axis reverses a triangle's
    // orientation, so without swapped indices the recomputed normal would point along -z, against
    // the stored one.
    recomputed.RecalculateNormals();
    EXPECT_EQ(recomputed.normals()[0], Vector3(0, 0, 1));
    // The v coordinate is flipped: 1 - 0.25 = 0.75, since glTF counts v from the top of the image
    // and the engine from the bottom.
    EXPECT_EQ(mesh.uv()[2], Vector2(0, 0.75f));
    EXPECT_EQ(mesh.colors()[1], Color(0, 1, 0, 1));
    EXPECT_EQ(mesh.subMeshCount(), 2);
    // The second primitive's vertices are appended after the first one's three, so its indices 0,
    // 1, 2 become 3, 4, 5. Swapping the last two to reverse the winding gives 3, 5, 4.
    EXPECT_EQ(mesh.GetTriangles(1), (std::vector<int>{3, 5, 4}));

    const auto& materials = wing->GetComponent<MeshRenderer>()->sharedMaterials();
    ASSERT_EQ(materials.size(), 2u);
    // Without a shader named in the extras, the alpha mode decides: the plain material gets the
    // lit shader and the BLEND one the transparent shader. The order of the materials follows the
    // order of the primitives, and so of the submeshes.
    EXPECT_EQ(materials[0]->shader()->name, "Wildkart/Lit");
    EXPECT_EQ(materials[0]->color(), Color::red());
    EXPECT_EQ(materials[1]->shader()->name, "Wildkart/Transparent");
    // Comes from the "properties" object in the material's extras, a different key from the
    // "floats" object that the Road material uses.
    EXPECT_FLOAT_EQ(materials[1]->GetFloat("_RimPower"), 5.0f);
    // Material extras as the asset generator writes them.
    const Material& road = *model->materials[2];
    // A shader named in the extras takes the place of the one the alpha mode would pick. The
    // three-number _Color must still equal the opaque green, so alpha is filled in as 1.
    EXPECT_EQ(road.shader()->program, ShaderProgram::VertexLit);
    EXPECT_FLOAT_EQ(road.GetFloat("_VertexIntensity"), 0.5f);
    EXPECT_EQ(road.color(), Color::green());
    EXPECT_EQ(road.renderQueue(), 2450);
}

TEST_F(GltfLoaderTest, NodeExtrasSetLayerAndTagAndReachRegisteredHandlers) {
    std::vector<std::string> seen;
    // Records name, value and layer in one string, so a single comparison also proves the order:
    // the layer is already 12 when the handler runs, and a handler may rely on it.
    GltfLoader::RegisterExtrasHandler("collider", [&](GameObject& object, const ExtrasValue& value) {
        seen.push_back(object.name() + ":" + value.Find("type")->AsString() + ":" +
                       std::to_string(object.layer()));
    });
    auto model = GltfLoader::LoadFromMemory(Bytes(AsymmetricModel()), "Kart.gltf");
    ASSERT_TRUE(model);
    GameObject* wing = model->Instantiate()->transform()->Find("Body/Wing")->gameObject();
    EXPECT_EQ(wing->layer(), 12);
    EXPECT_EQ(wing->tag(), "Road");
    // One entry only: unknownKey has no handler and is passed over without stopping the load.
    EXPECT_EQ(seen, (std::vector<std::string>{"Wing:box:12"}));
    model->Instantiate();
    // Handlers run for each copy that is instantiated, not once per loaded model, so every copy
    // gets its own components.
    EXPECT_EQ(seen.size(), 2u);
}

// Checks that keys are converted like node transforms, and that the clip's paths match the
// hierarchy Instantiate builds. The file has no scene, yet its parentless node still ends up under
// the model's root.
TEST_F(GltfLoaderTest, AnimationsBecomeClipsInEngineSpace) {
    GltfTestFile file;
    const int times = file.AddFloats({0, 1, 2}, "SCALAR", 1);
    const int moves = file.AddFloats({0, 0, 0, 3, 0, 0, 3, 0, 0}, "VEC3", 3);
    // Identity, then a quarter turn about +y held over the last two keys. Sampling between keys 0
    // and 1 tells a stepped curve from a blended one.
    const int turns =
        file.AddFloats({0, 0, 0, 1, 0, 0.7071068f, 0, 0.7071068f, 0, 0.7071068f, 0, 0.7071068f}, "VEC4", 4);
    // The translation sampler gives no interpolation and so falls back to glTF's default, LINEAR,
    // while the rotation sampler asks for STEP.
    const std::string json =
        file.Json("\"nodes\":[{\"name\":\"Kart\",\"children\":[1]},{\"name\":\"Wheel\"}],"
                  "\"animations\":[{\"name\":\"Drive\",\"extras\":{\"wrapMode\":\"Loop\"},\"samplers\":["
                  "{\"input\":" +
                  std::to_string(times) + ",\"output\":" + std::to_string(moves) +
                  "},"
                  "{\"input\":" +
                  std::to_string(times) + ",\"output\":" + std::to_string(turns) +
                  ",\"interpolation\":\"STEP\"}],"
                  "\"channels\":[{\"sampler\":0,\"target\":{\"node\":1,\"path\":\"translation\"}},"
                  "{\"sampler\":1,\"target\":{\"node\":1,\"path\":\"rotation\"}}]}]");
    auto model = GltfLoader::LoadFromMemory(Bytes(json), "Drive.gltf");
    ASSERT_TRUE(model);
    ASSERT_EQ(model->animations.size(), 1u);
    const AnimationClip& clip = *model->animations[0];
    EXPECT_EQ(clip.name, "Drive");
    EXPECT_EQ(clip.wrapMode, WrapMode::Loop);
    // The length is the time of the last key.
    EXPECT_FLOAT_EQ(clip.length, 2.0f);
    // Two channels drive the same node and are merged into one curve entry. Its path starts below
    // the model's root, so the root's own name is not part of it.
    ASSERT_EQ(clip.curves.size(), 1u);
    EXPECT_EQ(clip.curves[0].path, "Kart/Wheel");

    std::vector<std::string> handed;
    // Set after the model was loaded and still called, so the handler is looked up when a copy is
    // made. In "Drive:Drive" the first name is the root's, taken from the file name, and the
    // second is the clip's.
    GltfLoader::SetAnimationHandler(
        [&](GameObject& root, const auto& clips) { handed.push_back(root.name() + ":" + clips[0]->name); });
    GameObject* root = model->Instantiate();
    EXPECT_EQ(handed, (std::vector<std::string>{"Drive:Drive"}));
    clip.Sample(0.5f, *root->transform());
    Transform* wheel = root->transform()->Find("Kart/Wheel");
    // Halfway between the keys at 0 s and 1 s the file's x is 1.5, negated for the engine.
    EXPECT_EQ(wheel->localPosition(), Vector3(-1.5f, 0, 0));
    // Step keys hold until the next key.
    EXPECT_EQ(wheel->localRotation(), Quaternion::identity());
    clip.Sample(1.5f, *root->transform());
    // At 1.5 s the key from 1 s holds. Mirroring x negates the quaternion's y and keeps w, the
    // same rule as for node rotations.
    EXPECT_EQ(wheel->localRotation(), Quaternion(0, -0.7071068f, 0, 0.7071068f));
}

// glTF cameras and directional lights look along their node's -z, the engine's along +z, so the
// loader has to turn those nodes half round without moving what hangs below them.
TEST_F(GltfLoaderTest, CamerasAndSunLookAlongTheirNodesMinusZ) {
    GltfTestFile file;
    const std::string json = file.Json("\"extensionsUsed\":[\"KHR_lights_punctual\"],"
                                       "\"extensions\":{\"KHR_lights_punctual\":{\"lights\":[{\"type\":"
                                       "\"directional\",\"color\":[1,0.9,0.8],\"intensity\":1.5}]}},"
                                       "\"cameras\":[{\"type\":\"perspective\",\"perspective\":{\"yfov\":0."
                                       "7853982,\"znear\":0.5,\"zfar\":500}}],"
                                       "\"nodes\":[{\"name\":\"IntroCamera\",\"camera\":0,\"children\":[2]},"
                                       "{\"name\":\"Sun\",\"rotation\":[-0.3826834,0,0,0.9238795],"
                                       "\"extensions\":{\"KHR_lights_punctual\":{\"light\":0}}},"
                                       "{\"name\":\"Marker\",\"translation\":[0,0,-2]}]");
    auto model = GltfLoader::LoadFromMemory(Bytes(json), "Track.gltf");
    ASSERT_TRUE(model);
    GameObject* root = model->Instantiate();
    Transform* cameraNode = root->transform()->Find("IntroCamera");
    auto* camera = cameraNode->GetComponent<Camera>();
    ASSERT_TRUE(camera);
    // A camera from a file arrives switched off, so placing a model in a scene does not change the
    // view by itself.
    EXPECT_FALSE(camera->enabled());
    // glTF gives the vertical field of view in radians: 0.7853982 is a quarter of pi, or 45
    // degrees.
    EXPECT_NEAR(camera->fieldOfView, 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 500.0f);
    // Proof of the half turn: the node has no rotation in the file, so without it forward would be
    // +z.
    EXPECT_EQ(cameraNode->forward(), Vector3(0, 0, -1));
    // The child keeps its place in front of the camera.
    EXPECT_EQ(root->transform()->Find("IntroCamera/Marker")->position(), Vector3(0, 0, -2));
    auto* sun = root->transform()->Find("Sun")->GetComponent<Light>();
    ASSERT_TRUE(sun);
    EXPECT_EQ(sun->type, LightType::Directional);
    EXPECT_FLOAT_EQ(sun->intensity, 1.5f);
    // Pitched 45 degrees down from looking along -z.
    EXPECT_EQ(sun->transform()->forward(), Vector3(0, -0.7071068f, -0.7071068f));
}

// Three images take three paths: a good one, one that cannot be recognised at load, and one whose
// damage shows only on decoding. Image, texture and material share the same index throughout.
TEST_F(GltfLoaderTest, EmbeddedImagesDecodeTopRowFirstAndBadOnesAreLoggedNotFatal) {
    const auto png = folder / "pixels.png";
    std::filesystem::create_directories(folder);
    // Bottom row first for the writer: bottom red, top blue.
    const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    // The folder has to exist before this call. The 16 bytes are 2 x 2 pixels of four channels.
    ASSERT_TRUE(ImageCodec::WritePng(png, 2, 2, rgba));
    std::ifstream in(png, std::ios::binary);
    std::vector<std::uint8_t> encoded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Its header whole, its compressed pixels not: found out when the pixels are first wanted.
    std::vector<std::uint8_t> damagedPixels = encoded;
    // A PNG has 8 bytes of signature, 25 of header chunk, then 8 for the next chunk's length and
    // type, so its data starts at byte 41. Two 0xff bytes there cannot open a zlib stream, while
    // size and format stay readable.
    damagedPixels[41] = damagedPixels[42] = 0xff;
    GltfTestFile file;
    const std::string json =
        file.Json("\"images\":[{\"uri\":\"data:image/png;base64," + testing::Base64(encoded) +
                  "\"},"
                  "{\"uri\":\"data:image/png;base64," +
                  testing::Base64({1, 2, 3, 4, 5, 6, 7, 8}) +
                  "\"},"
                  "{\"uri\":\"data:image/png;base64," +
                  testing::Base64(damagedPixels) +
                  "\"}],"
                  "\"textures\":[{\"source\":0},{\"source\":1},{\"source\":2}],"
                  "\"materials\":[{\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":0}}},"
                  "{\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":1}}},"
                  "{\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":2}}}]");
    // Has to exist before the load, because image 1 is reported during it.
    testing::LogCapture captured;
    auto model = GltfLoader::LoadFromMemory(Bytes(json), "Textured.gltf");
    ASSERT_TRUE(model);
    auto texture = std::dynamic_pointer_cast<Texture2D>(model->materials[0]->mainTexture());
    ASSERT_TRUE(texture);
    // Pixel (0, 0) is the bottom left. PNG stores the top row first, so the loader has to turn the
    // rows over to get red here and blue at (1, 1).
    EXPECT_EQ(texture->GetPixel(0, 0), Color::red());
    EXPECT_EQ(texture->GetPixel(1, 1), Color::blue());
    // The material survives without a texture, and the error gives the file and the image's index
    // so the asset can be found.
    EXPECT_FALSE(model->materials[1]->mainTexture());
    EXPECT_TRUE(Contains(captured.errors, "Textured.gltf image 1"));
    auto damaged = std::dynamic_pointer_cast<Texture2D>(model->materials[2]->mainTexture());
    ASSERT_TRUE(damaged);
    // The order of these checks matters: the error must be absent until GetPixel asks for pixels.
    // Reading any pixel of this texture earlier would break the check. After the failure the
    // texture answers with white.
    EXPECT_FALSE(Contains(captured.errors, "Textured.gltf image 2"));
    EXPECT_EQ(damaged->GetPixel(0, 0), Color::white());
    EXPECT_TRUE(Contains(captured.errors, "Textured.gltf image 2"));
}

TEST_F(GltfLoaderTest, LoadsFilesOnceAndSharesMeshesBetweenCopies) {
    const auto path = Write("Kart.gltf", AsymmetricModel());
    auto first = GltfLoader::Load(path);
    // A different spelling of the same path has to reach the same cache entry, so the key cannot
    // be the raw path text.
    auto second = GltfLoader::Load(folder / "." / "Kart.gltf");
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->name, "Kart");
    GameObject* a = first->Instantiate();
    GameObject* b = first->Instantiate();
    // Copies are separate objects, both named after the file without its extension, but they point
    // at one mesh. Changing sharedMesh through one copy would therefore change the other.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "Kart");
    EXPECT_EQ(a->transform()->Find("Body/Wing")->GetComponent<MeshFilter>()->sharedMesh,
              b->transform()->Find("Body/Wing")->GetComponent<MeshFilter>()->sharedMesh);
}

// A track raced again comes from memory; the track before lets its model go once nothing uses it, while
// templates stay for the run.
TEST_F(GltfLoaderTest, OnlyTheLatestSceneIsKept) {
    const auto city = Write("City.gltf", AsymmetricModel());
    const auto beach = Write("Beach.gltf", AsymmetricModel());
    const auto kart = Write("Kart.gltf", AsymmetricModel());
    // Weak pointers watch the models without keeping them alive. A shared pointer held here would
    // stop the city from expiring below.
    std::weak_ptr<const ModelAsset> cityModel = GltfLoader::LoadScene(city);
    std::weak_ptr<const ModelAsset> kartModel = GltfLoader::Load(kart);
    ASSERT_FALSE(cityModel.expired());
    // Another spelling of the scene's path gives the model already in memory. The returned pointer
    // is a temporary and is gone by the next statement, so it does not prolong the city's life.
    EXPECT_EQ(GltfLoader::LoadScene(folder / "." / "City.gltf"), cityModel.lock());
    ASSERT_TRUE(GltfLoader::LoadScene(beach));
    // Loading the beach replaces the single scene kept by the loader, and with no other owner the
    // city is freed at once.
    EXPECT_TRUE(cityModel.expired());
    // A file already loaded as a template is reused when asked for as a scene, not read a second
    // time.
    EXPECT_EQ(GltfLoader::LoadScene(kart), kartModel.lock());
    EXPECT_FALSE(kartModel.expired());
    EXPECT_EQ(GltfLoader::LoadScene(kart), GltfLoader::Load(kart));
}

// Each bad input must give a null model and an error holding both the file's name and the reason.
TEST_F(GltfLoaderTest, RefusesBadFilesWithAnErrorNamingThem) {
    GltfTestFile file;
    const int position = file.AddFloats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3", 3);
    // Index 7 points beyond the three vertices.
    const int indices = file.AddIndices({0, 1, 7});
    const std::string mesh =
        "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":" + std::to_string(position) +
        "},\"indices\":" + std::to_string(indices) + "}]}]";
    const std::string good = AsymmetricModel();
    GltfTestFile overlong;
    overlong.AddFloats({0, 0, 0}, "VEC3", 3);
    // Claims a million VEC3 entries, 12,000,000 bytes, over a buffer view of 12, while the JSON
    // itself stays well formed. A loader that trusted the count would read far outside the buffer.
    overlong.accessors()[0] = "{\"bufferView\":0,\"componentType\":5126,\"count\":1000000,\"type\":\"VEC3\"}";
    const std::string overlongMesh =
        overlong.Json("\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":0}}]}]");
    // The name serves as the file to write and as text expected in the error; the reason is a
    // fragment of the message, so wording around it may change.
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"Truncated.gltf", good.substr(0, good.size() / 2), "not a readable glTF"},
        {"Garbage.gltf", "\x01\x02 not json at all", "not a readable glTF"},
        {"BadIndex.gltf", file.Json(mesh), "index out of range"},
        {"Overlong.gltf", overlongMesh, "reaches past"},
        {"Cycle.gltf", file.Json("\"nodes\":[{\"children\":[1]},{\"children\":[0]}]"), "cycle"},
        {"Outside.gltf",
         "{\"asset\":{\"version\":\"2.0\"},\"buffers\":[{\"byteLength\":4,\"uri\":\"../outside.bin\"}]}",
         "not a readable glTF"},
    };
    std::filesystem::create_directories(folder);
    // The outside file really exists and has the four bytes the JSON declares, so the refusal can
    // only come from its location, not from an absent or short buffer.
    std::ofstream(folder.parent_path() / "outside.bin", std::ios::binary) << "abcd";
    for (const Case& c : cases) {
        // A fresh capture for each case, so that an earlier case's message cannot satisfy the
        // checks of a later one.
        testing::LogCapture captured;
        EXPECT_FALSE(GltfLoader::Load(Write(c.name, c.text))) << c.name;
        EXPECT_TRUE(Contains(captured.errors, c.name)) << c.name;
        EXPECT_TRUE(Contains(captured.errors, c.reason))
            << c.name << ": " << (captured.errors.empty() ? "" : captured.errors[0]);
    }
    // Lies beside the fixture's folder, not in it, so the destructor does not remove it.
    std::filesystem::remove(folder.parent_path() / "outside.bin");
    testing::LogCapture captured;
    EXPECT_FALSE(GltfLoader::Load(folder / "Missing.gltf"));
    EXPECT_TRUE(Contains(captured.errors, "Missing.gltf"));
}

} // namespace
} // namespace engine
