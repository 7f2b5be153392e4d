// The asset loader by bundle and kind, and the loading screen on the way into a race.
#include "game/core/Loader.h"

#include "RaceFlowSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "game/startup/LoaderScript.h"

#include <filesystem>
#include <fstream>

namespace game::testing {
namespace {

TEST_F(FixtureTest, TemplatesAreNewInstancesNamedAfterTheirTemplate) {
    GameObject* kart = Loader::LoadInstance("Shared", "Karts/Kart_Prefab");
    ASSERT_NE(kart, nullptr);
    EXPECT_EQ(kart->name(), "Kart_Prefab(Clone)");
    EXPECT_EQ(kart->layer(), 10);
    EXPECT_NE(kart->transform()->Find("Kart"), nullptr);
    EXPECT_TRUE(kart->activeInHierarchy());
    EXPECT_EQ(kart->scene(), runtime.sceneManager().GetActiveScene());
    GameObject* second = Loader::LoadInstance("Shared", "Karts/Kart_Prefab");
    EXPECT_NE(second, kart);
}

// Later instances come from the kept template: changing one instance leaves the next one as the template is.
TEST_F(FixtureTest, InstancesOfAKeptTemplateAreIndependent) {
    GameObject* first = Loader::LoadInstance("Shared", "Karts/Kart_Prefab");
    ASSERT_NE(first, nullptr);
    const Vector3 pose = first->transform()->position();
    const int children = first->transform()->childCount();
    first->transform()->setPosition(pose + Vector3(5.0f, 1.0f, 0.0f));
    first->transform()->Find("Kart")->gameObject()->setName("Renamed");
    first->setName("Changed");
    GameObject* second = Loader::LoadInstance("Shared", "Karts/Kart_Prefab");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name(), "Kart_Prefab(Clone)");
    EXPECT_EQ(second->transform()->position(), pose);
    EXPECT_EQ(second->transform()->childCount(), children);
    EXPECT_NE(second->transform()->Find("Kart"), nullptr);
    EXPECT_EQ(second->transform()->Find("Renamed"), nullptr);
    runtime.DestroyImmediate(first);
    EXPECT_NE(Loader::LoadInstance("Shared", "Karts/Kart_Prefab"), nullptr);
}

// A template is kept for one scene only: the next scene reads its file again, and a damaged file is refused
// with one line naming it, however often it is asked for, until it is gone.
TEST_F(FixtureTest, ANewSceneReadsItsTemplatesAgain) {
    ASSERT_NE(Loader::LoadInstance("Shared", "Karts/Kart_Prefab"), nullptr);
    const std::string kart = "BundleAssets/Shared/Prefabs/Karts/Kart_Prefab.gltf";
    const std::filesystem::path root = saveFolder.string() + "-assets";
    std::filesystem::create_directories((root / kart).parent_path());
    std::ofstream(root / kart, std::ios::binary) << "{\"asset\": {\"version\": ";
    std::vector<std::filesystem::path> roots = engine::Resources::DefaultRoots();
    roots.insert(roots.begin(), root);
    engine::Resources::SetRoots(roots);
    Load("Fixture");
    lines.clear();
    EXPECT_EQ(Loader::LoadInstance("Shared", "Karts/Kart_Prefab"), nullptr);
    EXPECT_EQ(Loader::LoadInstance("Shared", "Karts/Kart_Prefab"), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    for (const std::string& line : lines)
        EXPECT_NE(line.find((root / kart).string()), std::string::npos) << line;
    std::filesystem::remove(root / kart);
    EXPECT_NE(Loader::LoadInstance("Shared", "Karts/Kart_Prefab"), nullptr);
    engine::Resources::SetRoots(engine::Resources::DefaultRoots());
    std::filesystem::remove_all(root);
}

TEST_F(FixtureTest, MaterialsAreSharedAndAnotherKindCountsAsAbsent) {
    auto material = Loader::LoadMaterial("Shared", "Items/Item_Material");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->name, "Item_Material");
    EXPECT_EQ(Loader::LoadMaterial("Shared", "Items/Item_Material"), material);
    auto road = Loader::LoadMaterial("Shared", "Tracks/CityAsphalt_Material");
    ASSERT_NE(road, nullptr);
    ASSERT_NE(road->mainTexture(), nullptr);
    EXPECT_EQ(road->mainTexture(), Loader::LoadTexture("Shared", "Tracks/CityAsphalt_Texture"));
    // Right name, wrong kind; or no such resource at all.
    EXPECT_EQ(Loader::LoadInstance("Shared", "Items/Item_Material"), nullptr);
    EXPECT_EQ(Loader::LoadMaterial("Shared", "Karts/Kart_Prefab"), nullptr);
    EXPECT_EQ(Loader::LoadTexture("Shared", "Items/Item_Material"), nullptr);
    EXPECT_EQ(Loader::LoadInstance("Shared", "Items/NoSuchItem_Prefab"), nullptr);
    EXPECT_EQ(Loader::LoadMaterial("Elsewhere", "Items/Item_Material"), nullptr);
    EXPECT_EQ(Loader::LoadAudio("Shared", "SFX/NoSuchSound_SFX"), nullptr);
    EXPECT_TRUE(lines.empty());
}

// Notes the loading screen's bar and loader panel at the end of every frame it lives.
class BarWatch : public engine::Component {
public:
    BarWatch(std::vector<float>& aBars, std::vector<bool>& aPanels) : bars(aBars), panels(aPanels) {}
    void LateUpdate() override {
        bars.push_back(GameObject::Find("Loader")->GetComponent<LoaderScript>()->barValue());
        panels.push_back(GameObject::Find("LoaderPanel") != nullptr);
    }
    std::vector<float>& bars;
    std::vector<bool>& panels;
};

TEST_F(RaceFlowTest, TheLoadingScreenFollowsTheTrackIntoTheRace) {
    std::vector<float> bars;
    std::vector<bool> panels;
    runtime.sceneManager().SetStreamedIn("CityTrack1", false);
    Load("Loading");
    GameObject::Create("Watch")->AddComponent<BarWatch>(bars, panels);
    Frames(2);
    EXPECT_EQ(runtime.sceneManager().GetActiveScene()->name(), "Loading");
    // Streamed in: half the bar, and the race scene is asked for.
    runtime.sceneManager().SetStreamedIn("CityTrack1", true);
    Frames(1);
    EXPECT_EQ(bars, (std::vector<float>{0.0f, 0.0f, 0.5f}));
    EXPECT_EQ(panels, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(runtime.sceneManager().GetActiveScene()->name(), "Game");
    ASSERT_NE(Scripts::levelScript, nullptr);
}

} // namespace
} // namespace game::testing
