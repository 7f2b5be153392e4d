// Loaded models made live: colliders from node extras, the engine's component types, game types through
// the registry with their settings before Awake, clips re-based onto their Animation, and instantiation.
#include "engine/content/SceneContent.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/content/ComponentFactories.h"
#include "engine/content/ExtrasRead.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/render/GltfTestFile.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace engine {
namespace {

// A game-side component that notes what it had when it woke.
class Probe : public Component {
public:
    int value = 0;
    // Stays -1 if Awake never ran, which tells that apart from waking with the default value 0.
    int valueAtAwake = -1;
    void Awake() override { valueAtAwake = value; }
};

// Builds a glTF document as text, one child node per feature under test. The buffers are added
// first because the JSON refers to them by the index each call returns. Nodes are referred to by
// their place in the list: Root is 0, Road 1, and so on to Dummies 10 and Cam 11. A node inserted
// in the middle shifts the later ones, and then the children lists and the animation's target must
// change too.
std::string TestModel() {
    testing::GltfTestFile file;
    // Two quads side by side in glTF +x (the engine's -x), one primitive each.
    const int quadA = file.AddFloats({0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1}, "VEC3", 3);
    const int quadB = file.AddFloats({2, 0, 0, 3, 0, 0, 3, 0, 1, 2, 0, 1}, "VEC3", 3);
    // Shared by both quads. Within each quad u follows x and v follows z, so a texture coordinate
    // can be worked out from a position.
    const int uv = file.AddFloats({0, 0, 1, 0, 1, 1, 0, 1}, "VEC2", 2);
    // Two triangles per quad, so the second primitive supplies the third and fourth triangles of
    // the joined mesh.
    const int indices = file.AddIndices({0, 1, 2, 0, 2, 3});
    const int times = file.AddFloats({0, 2}, "SCALAR", 1);
    // From the origin to x = -4 over two seconds, which becomes +4 in the engine's mirrored x.
    const int moves = file.AddFloats({0, 0, 0, -4, 0, 0}, "VEC3", 3);
    auto primitive = [&](int positions) {
        return "{\"attributes\":{\"POSITION\":" + std::to_string(positions) +
               ",\"TEXCOORD_0\":" + std::to_string(uv) + "},\"indices\":" + std::to_string(indices) + "}";
    };
    return file.Json(
        "\"scene\":0,\"scenes\":[{\"nodes\":[0]}],"
        "\"meshes\":[{\"name\":\"Road\",\"primitives\":[" +
        primitive(quadA) + "," + primitive(quadB) +
        "]}],"
        "\"nodes\":["
        "{\"name\":\"Root\",\"children\":[1,2,3,4,5,6,7,8,9,10]},"
        "{\"name\":\"Road\",\"mesh\":0,\"extras\":{\"layer\":12,\"static\":true,"
        "\"collider\":{\"type\":\"mesh\",\"isTrigger\":false}}},"
        "{\"name\":\"Crate\",\"extras\":{\"collider\":{\"type\":\"box\",\"center\":[1,2,3],\"size\":[2,1,1]},"
        "\"components\":[{\"type\":\"Rigidbody\",\"mass\":20,\"useGravity\":false}]}},"
        "{\"name\":\"Ball\",\"extras\":{\"collider\":{\"type\":\"sphere\",\"isTrigger\":true,\"radius\":0.7}}"
        "},"
        "{\"name\":\"Pill\",\"extras\":{\"collider\":{\"type\":\"capsule\",\"center\":[0,0.9,0],\"radius\":0."
        "4,"
        "\"height\":3,\"direction\":2}}},"
        "{\"name\":\"Path\",\"extras\":{\"components\":[{\"type\":\"Spline\",\"closed\":false,"
        "\"interpolation\":\"Centripetal\",\"knots\":[[1,0,0],[1,0,10],[5,0,10]]}]}},"
        "{\"name\":\"Sun\",\"extras\":{\"components\":[{\"type\":\"Light\",\"lightType\":\"Directional\","
        "\"color\":[1,0.5,0.25,1],\"intensity\":2,\"shadowBias\":0.15}]}},"
        "{\"name\":\"Eye\",\"extras\":{\"components\":[{\"type\":\"Camera\",\"fieldOfView\":45,"
        "\"farClipPlane\":900,\"clearFlags\":\"SolidColor\"}]}},"
        "{\"name\":\"Smoke\",\"extras\":{\"components\":[{\"type\":\"ParticleSystem\",\"rate\":12,"
        "\"lifetime\":0.7,\"startSpeed\":1.2,\"startSize\":0.25,\"sizeOverLife\":[0.5,1.5],"
        "\"colorOverLife\":[[1,1,1,1],[1,1,1,0]],\"gravity\":-0.4,\"simulationSpace\":\"World\","
        "\"material\":\"Effects/Smoke_Material\",\"looping\":true,\"playOnAwake\":true,\"burst\":5}]}},"
        "{\"name\":\"Odd\",\"extras\":{\"components\":[{\"type\":\"NoSuchThing\"},{\"type\":\"Probe\","
        "\"value\":7}]}},"
        "{\"name\":\"Dummies\",\"children\":[11],\"extras\":{\"components\":[{\"type\":\"Animation\","
        "\"clip\":\"Fly\",\"clips\":[\"Fly\"],\"playAutomatically\":true,\"wrapMode\":\"Loop\"}]}},"
        "{\"name\":\"Cam\"}"
        "],"
        "\"animations\":[{\"name\":\"Fly\",\"samplers\":[{\"input\":" +
        std::to_string(times) + ",\"output\":" + std::to_string(moves) +
        ",\"interpolation\":\"LINEAR\"}],"
        "\"channels\":[{\"sampler\":0,\"target\":{\"node\":11,\"path\":\"translation\"}}]}]");
}

// Prepares what instantiation looks up, the material lookup and the Probe factory, and then loads
// the model. Each test makes its own instances from that model.
class SceneContentTest : public testing::SceneTest {
protected:
    SceneContentTest() {
        smoke = std::make_shared<Material>(nullptr);
        smoke->name = "Smoke_Material";
        // Only the path used by the Smoke node gives a material; any other path gives null.
        SceneContent::Install(
            [this](const std::string& path) { return path == "Effects/Smoke_Material" ? smoke : nullptr; });
        ComponentFactories::Register("Probe", [](GameObject& object, const ExtrasValue& settings) {
            auto* probe = object.AddComponent<Probe>();
            // Set after AddComponent has returned, so Probe can see the value in Awake only if
            // waking is held back until the factory is done. The default 0 applies when the extras
            // have no "value".
            probe->value = Extras::Int(settings, "value", 0);
            return probe;
        });
        // Kept in a named variable because the loader is given a pointer into it and not a copy.
        const std::string text = TestModel();
        model = GltfLoader::LoadFromMemory({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                                           "content-test.gltf");
    }
    // The registry is shared by the whole program, so the entry is taken out again before the next
    // fixture registers the same name.
    ~SceneContentTest() override { ComponentFactories::Unregister("Probe"); }

    // Takes a path relative to root, such as "Dummies/Cam", and gives null when nothing is there,
    // so a test can assert on it.
    GameObject* Child(GameObject* root, const std::string& path) {
        Transform* found = root->transform()->Find(path);
        return found ? found->gameObject() : nullptr;
    }

    std::shared_ptr<Material> smoke;
    std::shared_ptr<const ModelAsset> model;
};

TEST_F(SceneContentTest, MeshCollidersKeepSubMeshesAndTextureCoordinates) {
    // The constructor does not check the load, so a model that failed to parse shows up here.
    ASSERT_NE(model, nullptr);
    GameObject* root = SceneContent::InstantiateTemplate(*model);
    GameObject* road = Child(root, "Road");
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->layer(), 12);
    auto* collider = road->GetComponent<MeshCollider>();
    ASSERT_NE(collider, nullptr);
    // One sub-mesh per glTF primitive: the quads are joined into one collider mesh but stay
    // distinguishable.
    EXPECT_EQ(collider->mesh()->subMeshes.size(), 2u);
    // The second quad lies at engine x -3..-2 (glTF mirrors x).
    RaycastHit hit;
    // The mask has only bit 12 set, the layer from the node's extras, so the hit also proves that
    // the collider is on that layer. The ray starts 5 above the road and reaches 10 down.
    ASSERT_TRUE(Physics::Raycast({-2.75f, 5, 0.25f}, Vector3::down(), hit, 10.0f, 1u << 12));
    EXPECT_EQ(hit.collider.get(), collider);
    // The second quad is sub-mesh 1; a wrong triangle index or sub-mesh range would give another
    // number.
    EXPECT_EQ(collider->mesh()->SubMeshOfTriangle(hit.triangleIndex), 1);
    // Engine x -2.75 is glTF x 2.75, which lies 0.75 into the quad that starts at 2.
    EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-3f);
    // At z 0.25 the file's v is 0.25, and flipping the rows gives 1 - 0.25 = 0.75.
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-3f); // glTF rows count from the top
    // Every instance shares one physics mesh.
    GameObject* again = SceneContent::InstantiateTemplate(*model);
    // Compares pointers: an equal copy of the mesh would fail.
    EXPECT_EQ(Child(again, "Road")->GetComponent<MeshCollider>()->mesh(), collider->mesh());
}

TEST_F(SceneContentTest, ShapedCollidersAndBodiesTakeTheirSettings) {
    GameObject* root = SceneContent::InstantiateTemplate(*model);
    auto* box = Child(root, "Crate")->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The file says [1, 2, 3]. Positions in the extras are mirrored in x like the vertices, while
    // the size below is an extent and keeps its sign.
    EXPECT_EQ(box->center(), Vector3(-1, 2, 3));
    EXPECT_EQ(box->size(), Vector3(2, 1, 1));
    auto* body = Child(root, "Crate")->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass(), 20.0f);
    // The extras turn gravity off explicitly, and the body sits on the same node as the box
    // collider, so both kinds of extras work together.
    EXPECT_FALSE(body->useGravity());
    auto* sphere = Child(root, "Ball")->GetComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->isTrigger());
    EXPECT_FLOAT_EQ(sphere->radius(), 0.7f);
    auto* capsule = Child(root, "Pill")->GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->height(), 3.0f);
    EXPECT_FLOAT_EQ(capsule->radius(), 0.4f);
    EXPECT_EQ(capsule->direction(), 2);
    EXPECT_EQ(capsule->center(), Vector3(0, 0.9f, 0));
}

TEST_F(SceneContentTest, EngineComponentsFromTheirSettings) {
    GameObject* root = SceneContent::InstantiateTemplate(*model);
    auto* spline = Child(root, "Path")->GetComponent<Spline>();
    ASSERT_NE(spline, nullptr);
    EXPECT_FALSE(spline->curve().closed());
    ASSERT_EQ(spline->curve().knots().size(), 3u);
    // The last knot is [5, 0, 10] in the file and is mirrored like any other position.
    EXPECT_EQ(spline->curve().knots()[2], Vector3(-5, 0, 10));
    auto* light = Child(root, "Sun")->GetComponent<Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->color.g, 0.5f);
    EXPECT_FLOAT_EQ(light->intensity, 2.0f);
    EXPECT_FLOAT_EQ(light->shadowBias, 0.15f);
    auto* camera = Child(root, "Eye")->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    // The extras say nothing about being enabled: a camera from a model arrives switched off.
    EXPECT_FALSE(camera->enabled());
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::SolidColor);
    auto* particles = Child(root, "Smoke")->GetComponent<ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_FLOAT_EQ(particles->emission.rateOverTime, 12.0f);
    // A single "lifetime" number ends up in a range, whose upper end is read here.
    EXPECT_FLOAT_EQ(particles->main.startLifetime.max, 0.7f);
    EXPECT_EQ(particles->main.simulationSpace, ParticleSystemSimulationSpace::World);
    EXPECT_TRUE(particles->sizeOverLifetime.enabled);
    // The pair [0.5, 1.5] becomes a curve over the particle's life, so its end gives the second
    // number.
    EXPECT_FLOAT_EQ(particles->sizeOverLifetime.size.Evaluate(1.0f), 1.5f);
    // The last colour in the file has alpha 0: the smoke fades out completely.
    EXPECT_FLOAT_EQ(particles->colorOverLifetime.color.Evaluate(1.0f).a, 0.0f);
    // The plain number 5 in the file turns into one burst of 5 particles.
    ASSERT_EQ(particles->emission.bursts.size(), 1u);
    EXPECT_EQ(particles->emission.bursts[0].count, 5);
    // The path in the extras went through the lookup installed by the fixture, and the very same
    // material object must come out.
    EXPECT_EQ(Child(root, "Smoke")->GetComponent<ParticleSystemRenderer>()->sharedMaterial(), smoke);
}

TEST_F(SceneContentTest, GameComponentsGetTheirSettingsBeforeAwakeAndUnknownTypesAreReported) {
    // Must exist before the model is instantiated, since the error is logged during that call.
    testing::LogCapture captured;
    GameObject* root = SceneContent::InstantiateTemplate(*model);
    auto* probe = Child(root, "Odd")->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    // The 7 comes from the node's extras; 0 would mean that Awake ran before the settings were
    // applied.
    EXPECT_EQ(probe->valueAtAwake, 7);
    // However waking is held back, the finished object must end up active.
    EXPECT_TRUE(Child(root, "Odd")->activeSelf());
    // Exactly one error: the unknown type is skipped, and the Probe listed after it on the same
    // node is still made.
    ASSERT_EQ(captured.errors.size(), 1u);
    EXPECT_NE(captured.errors[0].find("NoSuchThing"), std::string::npos);
}

TEST_F(SceneContentTest, ClipsPlayOnTheirAnimationRelativeToItsObject) {
    // Set up before the frames run, so that there is a system to advance the clip.
    runtime.EnsureSubsystem<AnimationSystem>();
    GameObject* root = SceneContent::InstantiateTemplate(*model);
    auto* animation = Child(root, "Dummies")->GetComponent<Animation>();
    ASSERT_NE(animation, nullptr);
    ASSERT_NE((*animation)["Fly"], nullptr);
    // The length is the time of the last key, 2 s.
    EXPECT_FLOAT_EQ((*animation)["Fly"]->length(), 2.0f);
    EXPECT_EQ((*animation)["Fly"]->wrapMode, WrapMode::Loop);
    Frames(51); // one second of playback after the first frame's start
    // Cam is looked up below Dummies, the object that holds the Animation, so the clip has to find
    // its target from there and not from the model's root.
    const float x = Child(root, "Dummies/Cam")->transform()->localPosition().x;
    // Halfway through the 2 s clip, x is half of 4. The movement is 2 units per second, or 0.04
    // per frame of 0.02 s, so the tolerance allows for about one frame.
    EXPECT_NEAR(x, 2.0f, 0.05f);
    // One second in, the looping clip is still running; it started by itself, since the test never
    // calls Play.
    EXPECT_TRUE(animation->IsPlaying("Fly"));
}

TEST_F(SceneContentTest, TemplatesAndScenesLandAtTheSceneRoot) {
    GameObject* root = SceneContent::InstantiateTemplate(*model);
    EXPECT_EQ(root->name(), "Root");
    // No wrapper object is put around the template's own root node.
    EXPECT_EQ(root->transform()->parent(), nullptr);
    const std::vector<GameObject*> roots = SceneContent::InstantiateRoots(*model);
    // The glTF scene lists a single node, so there is a single root, with everything else below
    // it.
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->name(), "Root");
    // One root from each call: the second instance is added beside the first and does not replace
    // it.
    EXPECT_EQ(runtime.sceneManager().GetActiveScene()->rootCount(), 2u);
}

} // namespace
} // namespace engine
