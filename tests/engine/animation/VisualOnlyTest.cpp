// Looks in a run that shows nothing: visual-only particles, animations and scripts get no frame work while
// the game's own animations and scripts run as in a shown run, and a shown run keeps every look moving.
#include "engine/animation/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// x runs 0 to 10 over 1 s, looping.
std::shared_ptr<AnimationClip> Slide() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Slide";
    clip->length = 1.0f;
    clip->wrapMode = WrapMode::Loop;
    clip->curves.push_back({"", {{0.0f, {0, 0, 0}}, {1.0f, {10, 0, 0}}}, {}, {}});
    return clip;
}

// Moves its object every frame: the looks of a wheel, or (not visual-only) a gameplay script.
class Spinner : public Component {
public:
    void FixedUpdate() override { ++steps; }
    void Update() override { transform()->Rotate({0.0f, 10.0f, 0.0f}); }
    void LateUpdate() override { ++lateFrames; }
    int steps = 0;
    int lateFrames = 0;
};

struct Scene {
    explicit Scene(Display display) : runtime(display) {
        runtime.sceneManager().Register("Main", 0, nullptr);
        runtime.sceneManager().LoadScene("Main");
        runtime.sceneManager().ProcessRequests();
        smoke = GameObject::Create("Smoke_PS")->AddComponent<ParticleSystem>();
        smoke->emission.rateOverTime = 50.0f;
        driver = Animated("Driver");
        // Marked once it is already in the frame, as the kart's looks do with their driver.
        driver->MarkVisualOnly();
        hammer = Animated("Hammer");
        wheel = GameObject::Create("Wheel")->AddComponent<Spinner>();
        wheel->MarkVisualOnly();
        crate = GameObject::Create("Crate")->AddComponent<Spinner>();
        for (int frame = 0; frame < 25; ++frame)
            runtime.Tick(0.02f);
    }
    Animation* Animated(const char* name) {
        auto* animation = GameObject::Create(name)->AddComponent<Animation>();
        animation->clip = Slide();
        return animation;
    }
    static float X(const Component* component) { return component->transform()->localPosition().x; }
    static float Yaw(const Component* component) { return component->transform()->localEulerAngles().y; }

    Runtime runtime;
    ParticleSystem* smoke;
    Animation* driver;
    Animation* hammer;
    Spinner* wheel;
    Spinner* crate;
};

TEST(VisualOnly, AHiddenRunLeavesOnlyTheLooksStillAndAShownRunMovesThemAll) {
    Scene shown(Display::Shown);
    Scene hidden(Display::Hidden);
    EXPECT_TRUE(shown.runtime.showsFrames());
    EXPECT_FALSE(hidden.runtime.showsFrames());

    // What the game reads moves alike in both: half a second of the slide, 25 turns, 25 steps.
    for (const Scene* scene : {&shown, &hidden}) {
        EXPECT_NEAR(Scene::X(scene->hammer), 5.0f, 0.5f);
        EXPECT_NEAR(Scene::Yaw(scene->crate), 250.0f, 0.01f);
        EXPECT_EQ(scene->crate->steps, 25);
    }
    EXPECT_EQ(Scene::X(hidden.hammer), Scene::X(shown.hammer));

    // The looks move only where someone sees them.
    EXPECT_NEAR(Scene::X(shown.driver), 5.0f, 0.5f);
    EXPECT_NEAR(shown.smoke->particleCount(), 25, 1);
    EXPECT_NEAR(Scene::Yaw(shown.wheel), 250.0f, 0.01f);
    EXPECT_EQ(shown.wheel->lateFrames, 25);
    EXPECT_EQ(Scene::X(hidden.driver), 0.0f);
    EXPECT_EQ(hidden.smoke->particleCount(), 0);
    EXPECT_EQ(Scene::Yaw(hidden.wheel), 0.0f);
    EXPECT_EQ(hidden.wheel->steps + hidden.wheel->lateFrames, 0);
    EXPECT_FALSE(hidden.wheel->looksShown());
    EXPECT_TRUE(hidden.crate->looksShown());
}

} // namespace
} // namespace engine::testing
