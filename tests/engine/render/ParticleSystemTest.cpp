// Particles headless: bursts, rates and lifetimes, the emission switch, stopping, and the two spaces.
#include "engine/render/ParticleSystem.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace engine {
namespace {

// Provides a silent system: it does not start by itself, has no rate, and its particles stand
// still for one second of life. Whatever a test counts was therefore asked for by that test.
class ParticleSystemTest : public testing::SceneTest {
protected:
    ParticleSystemTest() {
        object = GameObject::Create("Smoke_PS");
        system = object->AddComponent<ParticleSystem>();
        system->main.playOnAwake = false;
        system->main.startLifetime = 1.0f;
        system->main.startSpeed = 0.0f;
        system->emission.rateOverTime = 0.0f;
    }
    GameObject* object;
    ParticleSystem* system;
};

TEST_F(ParticleSystemTest, RateAndLifetimeSettleOnAsteadyCount) {
    system->emission.rateOverTime = 50.0f;
    system->Play();
    Frames(25); // 0.5 s
    // Each frame lasts 0.02 s, so 25 frames at 50 per second give 25 particles, with one to spare
    // for rounding.
    EXPECT_NEAR(system->particleCount(), 25, 1);
    Frames(100);
    // Each particle lives one second: about one second's worth is alive.
    EXPECT_NEAR(system->particleCount(), 50, 2);
    EXPECT_TRUE(system->isEmitting());
    // Switching emission off does not stop the system. The 55 frames are 1.1 s, longer than the
    // one-second lifetime, so the last particle has died by then.
    system->emission.enabled = false;
    EXPECT_TRUE(system->isPlaying());
    Frames(55);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesAndRepeatEachLoop) {
    system->main.duration = 1.0f;
    // Each burst is time, count, cycles and interval: the second one fires 5 at 0.5 s and 5 more
    // at 0.6 s. The lifetime of 10 s keeps all particles alive, so the count is a running total.
    system->emission.bursts = {{0.0f, 10, 1, 0.0f}, {0.5f, 5, 2, 0.1f}};
    system->main.startLifetime = 10.0f;
    system->Play();
    // No frame has run yet, so Play itself fires the burst at time zero.
    EXPECT_EQ(system->particleCount(), 10);
    Frames(30); // 0.6 s: the 0.5 s burst, once
    EXPECT_EQ(system->particleCount(), 15);
    Frames(10); // 0.8 s: its second cycle at 0.6 s
    EXPECT_EQ(system->particleCount(), 20);
    Frames(15); // past 1 s: the loop starts again with the time-zero burst
    // At 1.1 s the second loop has added its opening 10; its next burst is not due before 1.5 s.
    EXPECT_EQ(system->particleCount(), 30);
}

TEST_F(ParticleSystemTest, AOneShotStopsWhenItsParticlesDieAndStopCanClear) {
    system->main.loop = false;
    system->main.duration = 0.2f;
    system->emission.bursts = {{0.0f, 8, 1, 0.0f}};
    system->Play();
    Frames(12);
    // After 0.24 s the 0.2 s duration is over and emission has ended, but the eight particles keep
    // the system playing. They die at 1 s, and after 1.24 s in all it counts as stopped.
    EXPECT_TRUE(system->isPlaying());
    EXPECT_FALSE(system->isEmitting());
    Frames(50);
    EXPECT_TRUE(system->isStopped());
    EXPECT_EQ(system->particleCount(), 0);

    system->main.loop = true;
    system->emission.rateOverTime = 100.0f;
    system->Play();
    Frames(10);
    system->Stop();
    // A plain Stop ends isPlaying at once even though particles remain, unlike a one-shot that
    // runs out.
    EXPECT_FALSE(system->isPlaying());
    const int left = system->particleCount();
    EXPECT_GT(left, 0);
    Frames(5);
    // Only 0.3 s have passed since Play, so no particle has reached its one-second lifetime and
    // the count must be exactly the same.
    EXPECT_EQ(system->particleCount(), left); // no new ones, the old ones live on
    system->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system->particleCount(), 0);
    // Emit works on a stopped system and adds its particles immediately.
    system->Emit(7);
    EXPECT_EQ(system->particleCount(), 7);
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindAMovingEmitterLocalOnesFollowIt) {
    system->main.startLifetime = 10.0f;
    // With the shape off and no start speed, a particle appears exactly at the emitter, so the
    // expected positions are exact.
    system->shape.enabled = false;
    system->Emit(1);
    object->transform()->setPosition({5, 0, 0});
    // Still in the default space, where the stored position is relative to the emitter and moves
    // along with it.
    EXPECT_EQ(system->WorldPosition(system->particles()[0]), Vector3(5, 0, 0));
    system->Clear();
    system->main.simulationSpace = ParticleSystemSimulationSpace::World;
    system->Emit(1);
    object->transform()->setPosition({9, 0, 0});
    // Emitted while the object stood at x = 5 and left there when it moved to 9.
    EXPECT_EQ(system->WorldPosition(system->particles()[0]), Vector3(5, 0, 0));

    // Gravity pulls world particles down at 9.81 × modifier.
    system->Clear();
    system->main.gravityModifier = 1.0f;
    system->Emit(1);
    // One second of gravity from a speed of zero. The 10 s lifetime set above keeps the particle
    // alive, so there is still an entry to read.
    system->Simulate(1.0f);
    EXPECT_NEAR(system->particles()[0].velocity.y, -9.81f, 1e-3f);
}

TEST_F(ParticleSystemTest, PlayStartsChildSystemsAndQuadsFaceTheCamera) {
    GameObject* child = GameObject::Create("Sparks");
    child->transform()->SetParent(object->transform());
    auto* sparks = child->AddComponent<ParticleSystem>();
    sparks->main.playOnAwake = false;
    system->Play();
    EXPECT_TRUE(sparks->isPlaying());
    system->Stop();
    // Stop reaches the children too, and no frame has run since Play.
    EXPECT_TRUE(sparks->isStopped());

    system->shape.enabled = false;
    system->main.startSize = 2.0f;
    system->Emit(1);
    auto* renderer = object->AddComponent<ParticleSystemRenderer>();
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->setPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    std::vector<ParticleVertex> quads;
    // Each particle yields four corners, so one particle gives four vertices.
    renderer->BuildQuads(*camera, quads);
    ASSERT_EQ(quads.size(), 4u);
    // Size 2 reaches 1 to each side of the particle at the origin. The unturned camera looks along
    // +z, so the quad lies in the xy plane, with corner 0 at the lower left and corner 2
    // diagonally opposite.
    EXPECT_EQ(quads[0].position, Vector3(-1, -1, 0));
    EXPECT_EQ(quads[2].position, Vector3(1, 1, 0));
    EXPECT_EQ(renderer->bounds().center, Vector3::zero());
}

} // namespace
} // namespace engine
