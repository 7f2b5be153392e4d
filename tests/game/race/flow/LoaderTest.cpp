// The asset loader by bundle and kind, and the loading screen on the way into a race.
#include "game/core/Loader.h"

#include "RaceFlowSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "game/startup/LoaderScript.h"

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
