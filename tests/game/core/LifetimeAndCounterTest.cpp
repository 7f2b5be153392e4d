// Self-destroying components, manager objects and the frame-rate counter.
#include "../support/GameTestSupport.h"
#include "engine/platform/Application.h"
#include "game/core/AutoDestruct.h"
#include "game/core/Destroy.h"
#include "game/core/FPSCounter.h"
#include "game/core/GameObjectExtensions.h"
#include "game/core/ManagerFactories.h"
#include "game/core/ManagerObjects.h"

namespace game::testing {
namespace {

// Runs self-destroying components, manager lookup, the frame counter and hierarchy helpers against
// a simulated runtime instead of the wall clock. The constructor loads an empty scene, so objects
// made by a test have no neighbours. Seconds then advances the game in steps of 0.02 s, and the
// checks look at what has happened by that moment. FPSCounter keeps its state in static members,
// so the tests that use it must reset them before Initialize.
class LifetimeTest : public GameTest {
protected:
    LifetimeTest() { LoadEmptyScene(); }
    void Seconds(float seconds) { runtime.RunFor(seconds, 0.02f); }
};

TEST_F(LifetimeTest, AutoDestructDefaultsToTwoSeconds) {
    struct Case {
        float time;
        float expectedLife;
    };
    // A time of 0 falls back to two seconds: the object still lives at 1.9 s and is gone at 2.1 s.
    // With 0.5 the same two checks fall at 0.4 s and 0.6 s.
    for (Case c : {Case{0.0f, 2.0f}, Case{0.5f, 0.5f}}) {
        auto* effect = engine::GameObject::Create("Smoke")->AddComponent<AutoDestruct>();
        effect->time = c.time;
        // Taken while the object lives, because effect dangles once the object is destroyed, while
        // the Ref then compares equal to null.
        engine::Ref<engine::GameObject> handle = effect->gameObject();
        Seconds(c.expectedLife - 0.1f);
        EXPECT_TRUE(handle != nullptr) << c.time;
        Seconds(0.2f);
        EXPECT_TRUE(handle == nullptr) << c.time;
    }
}

TEST_F(LifetimeTest, DestroyAnswersItsMessages) {
    engine::GameObject* now = engine::GameObject::Create("Now");
    engine::GameObject* later = engine::GameObject::Create("Later");
    now->AddComponent<Destroy>();
    later->AddComponent<Destroy>();
    engine::Ref<engine::GameObject> nowHandle = now, laterHandle = later;
    now->SendMessage("DestroyMe");
    later->SendMessage("DestroyMeDelayed");
    // Brackets the delay: the second object must survive 4.9 s and be gone at 5.1 s.
    Seconds(4.9f);
    EXPECT_TRUE(nowHandle == nullptr);
    EXPECT_TRUE(laterHandle != nullptr);
    Seconds(0.2f);
    EXPECT_TRUE(laterHandle == nullptr);
}

TEST_F(LifetimeTest, ManagerObjectsAreFoundOrMadeAndKept) {
    ManagerFactories::Register<FPSCounter>(FPSCounter::ClassName);
    // The flag is static and may still be set by an earlier test, in which case Initialize would
    // not set up this scene.
    FPSCounter::initialized = false;
    // Made beforehand under the manager's name, so Initialize has to adopt this object rather than
    // create another.
    engine::GameObject* existing = engine::GameObject::Create("_FPSCounter");
    FPSCounter::Initialize();
    FPSCounter::Initialize(); // once only
    EXPECT_EQ(FPSCounter::managerObject.get(), existing);
    EXPECT_EQ(existing->GetComponents<FPSCounter>().size(), 1u);
    EXPECT_EQ(FPSCounter::instance.get(), existing->GetComponent<FPSCounter>());
    EXPECT_EQ(existing->scene(), &runtime.sceneManager().dontDestroyOnLoadScene());
    EXPECT_EQ(ManagerFactories::Add("NoSuchManager", *existing), nullptr);
}

TEST_F(LifetimeTest, FrameCounterMeasuresPeriodsOfHalfASecond) {
    FPSCounter::ResetCounters();
    ManagerFactories::Register<FPSCounter>(FPSCounter::ClassName);
    FPSCounter::initialized = false;
    FPSCounter::Initialize();
    EXPECT_EQ(FPSCounter::now, 0);
    Seconds(0.7f); // the first period ends: max set, min still unmeasured
    EXPECT_GT(FPSCounter::max, 0);
    EXPECT_EQ(FPSCounter::min, INT_MAX);
    EXPECT_NE(FPSCounter::ToFullString().find("MIN: Calculating..."), std::string::npos);
    EXPECT_NE(FPSCounter::ToFullString().find("AVG: Calculating..."), std::string::npos);
    // Brings the total to 2.7 s, enough periods for an average; 1 / 0.02 gives the expected 50.
    Seconds(2.0f);
    EXPECT_NEAR(FPSCounter::now, 50, 2); // frames of 0.02 s
    EXPECT_NEAR(FPSCounter::avg, 50, 2);
    EXPECT_NE(FPSCounter::ToFullString().find(".00 MAX: "), std::string::npos);
    engine::Application::SetFocused(false);
    int frames = FPSCounter::frameCount;
    Seconds(0.2f);
    EXPECT_EQ(FPSCounter::frameCount, frames); // stands still without focus
    // Focus belongs to the whole application, so it is given back for the tests that follow.
    engine::Application::SetFocused(true);
}

TEST_F(LifetimeTest, ChildAndLayerHelpers) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* child = engine::GameObject::Create("Child");
    engine::GameObject* grandchild = engine::GameObject::Create("Grandchild");
    child->transform()->SetParent(root->transform());
    grandchild->transform()->SetParent(child->transform());
    grandchild->SetActive(false);
    SetChildrenActiveRecursively(*root, true);
    EXPECT_FALSE(grandchild->activeSelf()); // direct children only
    SetChildrenActiveRecursively(*root, false);
    EXPECT_FALSE(child->activeSelf());
    SetLayerRecursively(*root, GameLayers::Kart);
    EXPECT_EQ(grandchild->layer(), GameLayers::Kart);
}

} // namespace
} // namespace game::testing
