// Fixed steps, time scale, and the clocks.
#include "SceneTestSupport.h"

namespace engine::testing {
namespace {

// Counts fixed steps and frames while the tests tick a runtime with chosen frame lengths, time
// scales and hitches, and compares the counts with the game time that went by. FixedUpdate also
// checks that the delta it sees is the step length, whatever the frame length is. The last test
// leaves time alone and checks that service lookups stay right as services are added.
class StepCounter : public Component {
public:
    void FixedUpdate() override {
        ++steps;
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
    }
    void Update() override { ++frames; }
    int steps = 0;
    int frames = 0;
};

TEST_F(SceneTest, FixedStepsFollowGameTime) {
    auto* counter = GameObject::Create("Counter")->AddComponent<StepCounter>();
    struct Case {
        float frameSeconds;
        int frames;
        int expectedSteps;
    };
    // Each case adds up to one second of game time, for example 20 frames of 0.05 s, which is 50
    // steps of 0.02 s. The check allows one step either way for rounding and for time left over
    // from the case before.
    const Case cases[] = {{0.02f, 50, 50}, {0.01f, 100, 50}, {0.05f, 20, 50}, {1.0f / 60.0f, 60, 50}};
    for (const Case& c : cases) {
        counter->steps = 0;
        Frames(c.frames, c.frameSeconds);
        EXPECT_NEAR(counter->steps, c.expectedSteps, 1) << "frame " << c.frameSeconds;
    }
}

TEST_F(SceneTest, TimeScaleZeroStopsStepsButNotFrames) {
    auto* counter = GameObject::Create("Counter")->AddComponent<StepCounter>();
    Frames(1);
    Time::setTimeScale(0.0f);
    int steps = counter->steps;
    int frames = counter->frames;
    float gameTime = Time::time();
    Frames(30);
    EXPECT_EQ(counter->steps, steps);
    EXPECT_EQ(counter->frames, frames + 30);
    EXPECT_FLOAT_EQ(Time::time(), gameTime);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_GT(Time::unscaledDeltaTime(), 0.0f);
    Time::setTimeScale(2.0f);
    Frames(10);
    // Ten frames of 0.02 s at double speed make 0.4 s of game time, hence 20 steps.
    EXPECT_EQ(counter->steps, steps + 20);
}

TEST_F(SceneTest, LongFramesAreCappedAndCatchUpIsBounded) {
    auto* counter = GameObject::Create("Counter")->AddComponent<StepCounter>();
    Frames(1);
    counter->steps = 0;
    runtime.Tick(5.0f); // a hitch: delta is capped at a third of a second
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6f);
    EXPECT_LE(counter->steps, runtime.maxFixedStepsPerFrame);
    // Real time is not capped: 0.02 s from the first frame plus the full 5 s.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 5.02f, 1e-4f);
    EXPECT_EQ(Time::frameCount(), 2);
}

struct Mixer : Subsystem {};
struct Clock : Subsystem {
    int order() const override { return -1; }
};

// Lookups are remembered, and a service added later is found, also by a runtime made after it.
TEST(SubsystemLookup, FindsServicesAddedAfterALookupMissedThem) {
    Runtime first;
    EXPECT_EQ(first.GetSubsystem<Mixer>(), nullptr);
    auto& mixer = static_cast<Mixer&>(first.AddSubsystem(std::make_unique<Mixer>()));
    EXPECT_EQ(first.GetSubsystem<Mixer>(), &mixer);
    EXPECT_EQ(first.GetSubsystem<Clock>(), nullptr);
    Clock& clock = first.EnsureSubsystem<Clock>();
    EXPECT_EQ(first.GetSubsystem<Clock>(), &clock);
    // Adding Clock must not upset the answer already remembered for Mixer.
    EXPECT_EQ(first.GetSubsystem<Mixer>(), &mixer);
    Runtime second;
    EXPECT_EQ(second.GetSubsystem<Mixer>(), nullptr);
    // Services belong to one runtime, so the second makes its own Mixer while the first still
    // holds another.
    EXPECT_NE(&second.EnsureSubsystem<Mixer>(), &mixer);
}

} // namespace
} // namespace engine::testing
