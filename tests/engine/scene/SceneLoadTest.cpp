// Scene registration, single and additive loads, streamed loads and objects kept across loads.
#include "SceneTestSupport.h"

namespace engine::testing {
namespace {

// Registers four small scenes, each with a function that fills it, and checks how loads, unloads
// and reparenting decide which objects exist. A load call only files a request; the next Tick
// carries it out, so the tests tick before they look for the result. Unlike SceneTest, this
// fixture starts with no scene loaded.
class ScenesTest : public ::testing::Test {
protected:
    ScenesTest() {
        SceneManager& scenes = runtime.sceneManager();
        // Create names no scene, yet the object ends up in the scene being filled, even when
        // another one is active; the additive test checks this with CityTrack1.
        scenes.Register("StartUp", 0, [](Scene&) { GameObject::Create("StartUpObject"); });
        scenes.Register("Loading", 1, [](Scene& scene) { scene.CreateGameObject("LoadingBar"); });
        scenes.Register("Game", 2, [](Scene&) { GameObject::Create("Interface"); });
        scenes.Register("CityTrack1", 3, [](Scene&) { GameObject::Create("CityTrack1_Prefab"); });
    }
    Runtime runtime;
};

TEST_F(ScenesTest, SingleLoadsReplaceEverythingButKeptObjects) {
    SceneManager& scenes = runtime.sceneManager();
    scenes.LoadScene(0);
    runtime.Tick(0.02f);
    GameObject* audio = GameObject::Create("GameAudio");
    // Has to be called before the next single load is carried out, or GameAudio would go with
    // StartUp.
    Object::DontDestroyOnLoad(audio);
    EXPECT_NE(GameObject::Find("StartUpObject"), nullptr);

    scenes.LoadScene("Loading");
    EXPECT_NE(GameObject::Find("StartUpObject"), nullptr); // the change happens after this frame
    runtime.Tick(0.02f);
    EXPECT_EQ(GameObject::Find("StartUpObject"), nullptr);
    EXPECT_NE(GameObject::Find("LoadingBar"), nullptr);
    EXPECT_EQ(GameObject::Find("GameAudio"), audio);
    EXPECT_EQ(scenes.GetActiveScene()->name(), "Loading");
    // Just Loading is counted, although GameAudio has survived from an earlier scene.
    EXPECT_EQ(scenes.sceneCount(), 1);
}

TEST_F(ScenesTest, AdditiveLoadsStackAndKeepTheActiveScene) {
    SceneManager& scenes = runtime.sceneManager();
    scenes.LoadScene("Game");
    runtime.Tick(0.02f);
    scenes.LoadScene("CityTrack1", LoadSceneMode::Additive);
    runtime.Tick(0.02f);
    EXPECT_EQ(scenes.sceneCount(), 2);
    EXPECT_EQ(scenes.GetActiveScene()->name(), "Game");
    EXPECT_EQ(GameObject::Find("CityTrack1_Prefab")->scene()->name(), "CityTrack1");
    // Takes away the objects of this scene alone; Interface, in Game, stays.
    scenes.UnloadSceneAsync("CityTrack1");
    runtime.Tick(0.02f);
    EXPECT_EQ(GameObject::Find("CityTrack1_Prefab"), nullptr);
    EXPECT_NE(GameObject::Find("Interface"), nullptr);
}

TEST_F(ScenesTest, StreamedLoadsReportProgressAndWaitForActivation) {
    SceneManager& scenes = runtime.sceneManager();
    auto operation = scenes.LoadSceneAsync("CityTrack1", LoadSceneMode::Additive);
    ASSERT_TRUE(operation);
    // Set before the first tick, so that the load cannot finish while the test watches its
    // progress.
    operation->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(operation->progress(), 0.0f);
    runtime.Tick(0.02f);
    EXPECT_GT(operation->progress(), 0.0f);
    runtime.Tick(0.02f);
    runtime.Tick(0.02f);
    // Loading stops at 0.9 while activation is held back. The scene's function has not run yet, so
    // its object cannot be found.
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(GameObject::Find("CityTrack1_Prefab"), nullptr);
    // This just gives permission; the scene is filled and the operation done in the next tick.
    operation->allowSceneActivation = true;
    runtime.Tick(0.02f);
    EXPECT_TRUE(operation->isDone());
    EXPECT_NE(GameObject::Find("CityTrack1_Prefab"), nullptr);
}

TEST_F(ScenesTest, OnlyRegisteredAndStreamedScenesCanBeLoaded) {
    SceneManager& scenes = runtime.sceneManager();
    EXPECT_TRUE(scenes.CanStreamedLevelBeLoaded(3));
    EXPECT_FALSE(scenes.CanStreamedLevelBeLoaded("Nowhere"));
    EXPECT_FALSE(scenes.CanStreamedLevelBeLoaded(7));
    // Marked by name and asked for by index below: both lead to the same scene, as Game was
    // registered with index 2.
    scenes.SetStreamedIn("Game", false);
    EXPECT_FALSE(scenes.CanStreamedLevelBeLoaded(2));
    // An unknown name gives a null operation, which callers have to check before using it.
    EXPECT_EQ(scenes.LoadSceneAsync("Nowhere"), nullptr);
}

TEST_F(ScenesTest, ReparentingUnderAnotherScenesObjectMovesTheChild) {
    SceneManager& scenes = runtime.sceneManager();
    scenes.LoadScene("Game");
    runtime.Tick(0.02f);
    scenes.LoadScene("CityTrack1", LoadSceneMode::Additive);
    runtime.Tick(0.02f);
    GameObject* camera = GameObject::Create("Camera"); // in the active scene, Game
    // A child belongs to its parent's scene, so the camera leaves Game here and is destroyed when
    // CityTrack1 is unloaded.
    camera->transform()->SetParent(GameObject::Find("CityTrack1_Prefab")->transform());
    EXPECT_EQ(camera->scene()->name(), "CityTrack1");
    Ref<GameObject> handle = camera;
    scenes.UnloadSceneAsync("CityTrack1");
    runtime.Tick(0.02f);
    EXPECT_TRUE(handle == nullptr);
}

} // namespace
} // namespace engine::testing
