// Start-up through the loading screen into the game, editions, and the run-once rule.
#include "../support/GameTestSupport.h"
#include "engine/platform/Application.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/core/FPSCounter.h"
#include "game/core/GameData.h"
#include "game/core/ManagerFactories.h"
#include "game/scenes/GameScenes.h"
#include "game/startup/LoaderScript.h"
#include "game/startup/StartUpCode.h"

namespace game::testing {
namespace {

// Registers the game's scenes with the real configuration texts, loads the first one and ticks
// until the scene a test waits for is active. Start-up keeps its results and its run-once mark in
// static state, so a further start in the same process needs ResetForNewRun first. Tests that
// compare editions do that and also make a new runtime for each one.
class StartUpTest : public GameTest {
protected:
    StartUpTest() {
        // The run-once mark outlives a test. Left set, it would make the next start-up object
        // destroy itself.
        StartUpCode::ResetForNewRun();
        FPSCounter::initialized = false;
        // Registered before any boot, because the first test expects an _FPSCounter object to
        // exist once start-up has run.
        ManagerFactories::Register<FPSCounter>(FPSCounter::ClassName);
        engine::Application::Reset();
    }
    ~StartUpTest() override { engine::Application::Reset(); }

    void Boot(bool isMobile = false, GameData::Clients client = GameData::Clients::None) {
        GameScenes::Register(runtime.sceneManager(),
                             {ReadAsset("Globals.txt"), ReadAsset("SharedData.txt"), isMobile, client});
        // LoadScene only files a request, and ProcessRequests carries it out. The scripts then do
        // their work in the ticks that follow.
        runtime.sceneManager().LoadScene(0);
        runtime.sceneManager().ProcessRequests();
    }
    std::string ActiveScene() { return runtime.sceneManager().GetActiveScene()->name(); }
    // Frames until the named scene is active; the seconds that took.
    float SecondsUntil(const std::string& scene, float limit = 20.0f) {
        // The limit keeps a scene that never comes from hanging the test. The time is returned
        // either way, so callers check the active scene themselves or compare the result with the
        // limit.
        float start = engine::Time::realtimeSinceStartup();
        while (ActiveScene() != scene && engine::Time::realtimeSinceStartup() - start < limit)
            runtime.Tick(0.01f);
        return engine::Time::realtimeSinceStartup() - start;
    }
};

TEST_F(StartUpTest, GoesFromStartUpThroughLoadingToTheGame) {
    Boot();
    EXPECT_EQ(ActiveScene(), "StartUp");
    SecondsUntil("Loading");
    EXPECT_EQ(ActiveScene(), "Loading");
    // The bar fills over one second, then the game follows 1.5 s later.
    float seconds = SecondsUntil("Game");
    EXPECT_EQ(ActiveScene(), "Game");
    // One second for the bar and 1.5 s after it. The tolerance is five ticks of 0.01 s.
    EXPECT_NEAR(seconds, 2.5f, 0.05f);
    EXPECT_TRUE(Logged("Unknown branding! Using language: English (US)"));
    // The managers and the start-up object live on.
    EXPECT_NE(engine::GameObject::Find("StartUp"), nullptr);
    EXPECT_NE(engine::GameObject::Find("_FPSCounter"), nullptr);
    EXPECT_TRUE(Logged("[FPSCounter] Available..."));
}

TEST_F(StartUpTest, WithTheSplashTheGameFollowsLater) {
    Boot();
    SecondsUntil("Loading");
    // Set once Loading is active, so start-up can no longer overwrite it, and before the bar's one
    // second is over.
    Data::splash = true;
    // A Ref turns null when its object is destroyed, so it can still be compared after the scene
    // change, where a plain pointer would dangle.
    engine::Ref<LoaderScript> loader = engine::GameObject::Find("Loader")->GetComponent<LoaderScript>();
    float seconds = SecondsUntil("Game");
    // The bar still takes its second, but 3.9 s follow it where the run without the splash has 1.5
    // s.
    EXPECT_NEAR(seconds, 1.0f + 3.9f, 0.05f);
    EXPECT_TRUE(loader == nullptr); // the loading screen went with its scene
}

// The branded editions' splash card covers the whole screen; the plain edition keeps it a card.
TEST_F(StartUpTest, TheBrandedEditionsSplashFillsTheScreen) {
    for (auto [client, fills] : {std::pair{GameData::Clients::None, false},
                                 {GameData::Clients::Lumo, true},
                                 {GameData::Clients::VeltoGames, true}}) {
        // Without this, the second and third editions would count as repeated starts and their
        // settings would never be read.
        StartUpCode::ResetForNewRun();
        // Ends with the loop's turn, so the card found below belongs to this edition and not to
        // the one before.
        engine::Runtime fresh;
        GameScenes::Register(fresh.sceneManager(),
                             {ReadAsset("Globals.txt"), ReadAsset("SharedData.txt"), false, client});
        fresh.sceneManager().LoadScene(0);
        fresh.sceneManager().ProcessRequests();
        // SecondsUntil ticks the fixture's runtime, so this one needs a loop of its own. It gives
        // up after 300 ticks, or 3 s.
        for (int i = 0; i < 300 && fresh.sceneManager().GetActiveScene()->name() != "Loading"; ++i)
            fresh.Tick(0.01f);
        Data::splash = true;
        // 1.2 s is past the bar's second and well inside the 3.9 s before the game follows, so the
        // card is still there.
        for (int i = 0; i < 120; ++i) // the bar fills in a second, then the splash shows
            fresh.Tick(0.01f);
        engine::GameObject* card = engine::GameObject::Find("BrandingSplashButton");
        ASSERT_NE(card, nullptr) << Data::branding;
        const auto* sprite = card->GetComponent<engine::UISprite>();
        ASSERT_NE(sprite, nullptr);
        // The full size is taken from the sprite's own root, so the test does not depend on one
        // resolution.
        const engine::Vector2 screen = sprite->root()->size();
        EXPECT_FLOAT_EQ(sprite->width, fills ? screen.x : 640.0f) << Data::branding;
        EXPECT_FLOAT_EQ(sprite->height, fills ? screen.y : 360.0f) << Data::branding;
    }
}

TEST_F(StartUpTest, EditionsFollowTheBuild) {
    struct Case {
        bool isMobile;
        GameData::Clients client;
        GameData::Clients expected;
        std::string branding;
        bool twoPlayerButton;
    };
    // The platform can override the edition asked for: Lumo on mobile becomes VeltoGames and loses
    // the two-player button, while on desktop it stays Lumo and keeps it.
    const Case cases[] = {
        {true, GameData::Clients::Lumo, GameData::Clients::VeltoGames, "VeltoGames", false},
        {false, GameData::Clients::Lumo, GameData::Clients::Lumo, "Lumo", true},
        {false, GameData::Clients::None, GameData::Clients::None, "None", true},
    };
    for (const Case& c : cases) {
        StartUpCode::ResetForNewRun();
        engine::Runtime fresh; // a process of its own
        GameScenes::Register(fresh.sceneManager(),
                             {ReadAsset("Globals.txt"), ReadAsset("SharedData.txt"), c.isMobile, c.client});
        fresh.sceneManager().LoadScene(0);
        fresh.sceneManager().ProcessRequests();
        // One tick is enough for start-up to read the configuration and set the edition.
        fresh.Tick(0.02f);
        EXPECT_EQ(GameData::client, c.expected);
        EXPECT_EQ(Data::branding, c.branding);
        EXPECT_EQ(GameData::enableTwoPlayerButton, c.twoPlayerButton);
    }
}

TEST_F(StartUpTest, ASecondStartUpObjectDestroysItselfWithoutReadingAgain) {
    Boot();
    runtime.Tick(0.02f);
    // A marker put in after the first start-up has read its data. A second reading would replace
    // it.
    Data::track = "Changed";
    // Builds a second start-up object straight into the active scene. The run-once mark is
    // deliberately still set.
    GameScenes::BuildStartUp(
        *runtime.sceneManager().GetActiveScene(),
        {ReadAsset("Globals.txt"), ReadAsset("SharedData.txt"), false, GameData::Clients::None});
    runtime.Tick(0.02f);
    EXPECT_EQ(Data::track, "Changed");
    EXPECT_EQ(engine::GameObject::Find("StartUp")->GetComponents<StartUpCode>().size(), 1u);
}

TEST_F(StartUpTest, StaysInStartUpWhileAFirstSceneCannotBeLoaded) {
    Boot();
    runtime.sceneManager().SetStreamedIn("CityTrack1", false); // build index 3
    // 50 ticks of 0.02 s give start-up a full second in which it must not move on.
    for (int i = 0; i < 50; ++i)
        runtime.Tick(0.02f);
    EXPECT_EQ(ActiveScene(), "StartUp");
    runtime.sceneManager().SetStreamedIn("CityTrack1", true);
    // A wait that runs out returns at least the limit, so a result below 1 means Loading really
    // came.
    EXPECT_LT(SecondsUntil("Loading", 1.0f), 1.0f);
}

TEST_F(StartUpTest, WithoutLoadUserDataTheSaveIsNeitherReadNorReset) {
    // Text that no save could hold. If start-up read it and fell back to a new save, the text
    // would be replaced.
    engine::PlayerPrefs::SetString("Save", "not a save");
    std::string globals = ReadAsset("Globals.txt");
    // 17 is the length of "LoadUserData true". If the texts no longer contain it, replace throws,
    // so the test cannot pass with the setting unchanged.
    globals.replace(globals.find("LoadUserData true"), 17, "LoadUserData false");
    // Does the work of Boot by hand, because Boot reads the unaltered Globals text.
    GameScenes::Register(runtime.sceneManager(),
                         {globals, ReadAsset("SharedData.txt"), false, GameData::Clients::None});
    runtime.sceneManager().LoadScene(0);
    runtime.sceneManager().ProcessRequests();
    SecondsUntil("Loading");
    EXPECT_EQ(engine::PlayerPrefs::GetString("Save"), "not a save");
}

} // namespace
} // namespace game::testing
