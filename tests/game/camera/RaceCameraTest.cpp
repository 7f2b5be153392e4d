// The race camera through a race on the city track: the intro flights and the hand-over to the countdown,
// the countdown's fixed spot, the chase's smoothing, look-back, nitro, the results view; and a lap of
// every track in which the camera must stay above the road with the kart in view.
#include "CameraTestSupport.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "game/core/GameLayers.h"

namespace game::testing {
namespace {

using engine::Mathf::Abs;

// Length in seconds of one simulation step, in which these tests measure time. They enter the real
// race, put the level into the state they need, run a number of steps and compare the camera with
// the spot and view worked out from the kart. Checks right after a change show whether the camera
// jumps or eases; checks a second or more later show where it settles. The value has to agree with
// the step Frames runs, or the waits and the intro's expected length would be off.
constexpr float kStep = 0.02f;

// Turns seconds into steps: 1 second is 50 and 3 seconds are 150. Callers that pass the result to
// Frames cut it to a whole number.
float Steps(float aSeconds) {
    return aSeconds / kStep;
}

TEST_F(RaceCameraTest, TheIntroRidesEachIntroCameraInTurnThenHandsOverToTheCountdown) {
    LevelScript* level = EnterRace();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(CameraManager::cameraList.size(), 1u);
    CameraScript* camera = Camera();
    EXPECT_EQ(camera->gameObject()->name(), "Camera1");
    EXPECT_EQ(camera->target.get(), PlayerKart()->gameObject());
    ASSERT_EQ(TrackData::introCameraList.size(), 3u);
    const float flight = TrackData::introCameraAnimationDuration;
    // A missing or zero clip length would make the timing check below pass without any flight, so
    // it is ruled out first.
    ASSERT_GT(flight, 1.0f);

    std::vector<engine::Transform*> ridden;
    bool facesBackward = true;
    int steps = 0;
    // The limit of 3000 steps, a minute of game time, ends the test if the intro never hands over.
    for (; steps < 3000 && level->levelState == LevelScript::INTRO; ++steps) {
        Frames(1);
        engine::Transform* parent = camera->transform()->parent();
        // The camera hangs on an intro camera only during a flight; steps without a parent have
        // nothing to compare.
        if (!parent) continue;
        // A parent is noted only when it changes, so the list holds one entry for each flight, in
        // the order ridden.
        if (ridden.empty() || ridden.back() != parent) ridden.push_back(parent);
        // The camera looks against its parent's forward axis. The flag stays false once a single
        // step fails.
        facesBackward =
            facesBackward && Vector3::Dot(camera->transform()->forward(), parent->forward()) < -0.999f;
        EXPECT_TRUE(camera->cameraComponent->enabled());
    }
    const std::vector<engine::Transform*> flights{TrackData::introCameraList[0]->transform(),
                                                  TrackData::introCameraList[1]->transform(),
                                                  TrackData::introCameraList[2]->transform()};
    EXPECT_EQ(ridden, flights);
    EXPECT_TRUE(facesBackward);
    // Three flights of the clip's length hold the countdown back.
    EXPECT_NEAR(static_cast<float>(steps), Steps(3.0f * flight), 4.0f);
    EXPECT_EQ(level->levelState, LevelScript::COUNTDOWN);

    // The countdown puts the camera straight behind the kart, at once.
    Frames(1);
    const KartScript& kart = *PlayerKart();
    // The camera must have left the last intro camera, or it would go on moving with it instead of
    // the kart.
    EXPECT_EQ(camera->transform()->parent(), nullptr);
    EXPECT_LT(Vector3::Distance(camera->transform()->position(), Behind(kart, *camera, camera->distance)),
              0.01f);
    const Vector3 lookAt = kart.transform()->position() + Vector3::up() * camera->lookatHeight;
    // For unit vectors 0.9999 allows an error of less than one degree.
    EXPECT_GT(
        Vector3::Dot(camera->transform()->forward(), (lookAt - camera->transform()->position()).normalized()),
        0.9999f);
    EXPECT_FLOAT_EQ(camera->cameraComponent->fieldOfView, camera->defaultFov);
}

TEST_F(RaceCameraTest, TheChaseEasesBackToItsSpotBehindTheKart) {
    LevelScript* level = EnterRace();
    ASSERT_NE(level, nullptr);
    // Setting the state by hand skips the intro and the countdown. The kart stands still
    // meanwhile, so the spot worked out below stays valid for the whole test.
    level->levelState = LevelScript::RACE;
    Frames(1);
    CameraScript* camera = Camera();
    const KartScript& kart = *PlayerKart();
    const Vector3 home = Behind(kart, *camera, camera->distance);
    // Ten units to the side give the easing a known distance to cover.
    camera->transform()->setPosition(home + kart.transform()->right() * 10.0f);

    Frames(1);
    const float first = Vector3::Distance(camera->transform()->position(), home);
    EXPECT_GT(first, 1.0f) << "a smoothed camera does not jump";
    EXPECT_LT(first, 9.0f) << "nor does it stand still";
    float previous = first;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        const float now = Vector3::Distance(camera->transform()->position(), home);
        // The small allowance is for rounding once the camera has all but arrived.
        EXPECT_LT(now, previous + 1e-4f);
        previous = now;
    }
    // From 10 units to under 0.01 in 21 steps means that on average less than 0.72 of the distance
    // may remain after each step.
    EXPECT_LT(previous, 0.01f);

    // A paused game holds the camera where it is.
    camera->transform()->setPosition(home + Vector3::up() * 5.0f);
    Data::pause = true;
    Frames(5);
    // An exact comparison fits here, since a held camera is not moved at all.
    EXPECT_EQ(camera->transform()->position(), home + Vector3::up() * 5.0f);
    Data::pause = false;
}

TEST_F(RaceCameraTest, ATrackWithoutIntroFlightsStartsTheCountdownAtOnceWithTheViewOn) {
    LevelScript* level = EnterRace();
    ASSERT_NE(level, nullptr);
    // The list is emptied only after the race is entered, because loading the track fills it. The
    // level is still in its intro at this point, and one step has to end it.
    TrackData::introCameraList.clear();
    Frames(1);
    EXPECT_EQ(level->levelState, LevelScript::COUNTDOWN);
    EXPECT_TRUE(Camera()->cameraComponent->enabled());
}

TEST_F(RaceCameraTest, HitsOnThePlayersKartShakeTheCameraAndTheShakeDiesAway) {
    LevelScript* level = EnterRace();
    ASSERT_NE(level, nullptr);
    level->levelState = LevelScript::RACE;
    Frames(1);
    CameraScript* camera = Camera();
    // The first kart in the list is a computer driver's, so its hit must not reach the player's
    // camera.
    TrackData::kartList.front()->hitItemRocket();
    EXPECT_FLOAT_EQ(camera->shakeAmount, 0.0f) << "a computer driver's hit";
    PlayerKart()->hitItemRocket();
    EXPECT_FLOAT_EQ(camera->shakeAmount, 0.75f);
    Frames(1);
    // Each step keeps 0.95 of the shake, here 0.7125.
    EXPECT_NEAR(camera->shakeAmount, 0.75f * 0.95f, 1e-4f);
    // Each of the three axes may move by at most the shake amount, so the whole offset can be no
    // longer than that times the square root of three.
    EXPECT_LE(camera->shakeVector.magnitude(), camera->shakeAmount * std::sqrt(3.0f));
    EXPECT_GT(camera->shakeVector.magnitude(), 0.0f);
    // After 150 more steps about 0.0003 of the shake is left.
    Frames(static_cast<int>(Steps(3.0f)));
    EXPECT_LT(camera->shakeAmount, 0.01f);
}

TEST_F(RaceCameraTest, LookingBackTurnsTheViewAtOnceAndReleasingSnapsItForward) {
    LevelScript* level = EnterRace();
    ASSERT_NE(level, nullptr);
    level->levelState = LevelScript::RACE;
    // A second lets the camera settle behind the kart before the view is turned.
    Frames(50);
    CameraScript* camera = Camera();
    const KartScript& kart = *PlayerKart();
    auto& input = runtime.EnsureSubsystem<engine::InputSystem>();
    engine::InputBinding lookBack;
    // The binding takes its name from the player's own controller, so the simulated key reaches
    // the axis that this kart reads.
    lookBack.name = kart.controller->playerInputLookBackAxis;
    lookBack.positive = engine::KeyCode::Q;
    input.SetBindings({lookBack});
    const Vector3 forward = kart.transform()->forward();
    auto facing = [&] { return Vector3::Dot(camera->transform()->forward(), forward); };
    ASSERT_GT(facing(), 0.9f);

    input.SimulateKey(engine::KeyCode::Q, true);
    Frames(2);
    // The wanted direction flips within two steps, while the camera itself needs the following
    // second to come round.
    EXPECT_LT(Vector3::Dot(camera->targetForward, forward), -0.999f);
    Frames(static_cast<int>(Steps(1.0f)));
    EXPECT_LT(facing(), -0.9f);
    // A negative distance turns the spot behind the kart into the one the same distance in front
    // of it.
    EXPECT_LT(Vector3::Distance(camera->transform()->position(), Behind(kart, *camera, -camera->distance)),
              0.05f)
        << "the camera has eased round to the front of the kart";

    input.SimulateKey(engine::KeyCode::Q, false);
    Frames(2);
    EXPECT_GT(Vector3::Dot(camera->targetForward, forward), 0.999f);
    Frames(static_cast<int>(Steps(1.0f)));
    EXPECT_GT(facing(), 0.9f);
    EXPECT_LT(Vector3::Distance(camera->transform()->position(), Behind(kart, *camera, camera->distance)),
              0.05f);
}

TEST_F(RaceCameraTest, NitroPullsTheCameraBackAndWidensTheViewOverSeveralSteps) {
    LevelScript* level = EnterRace();
    ASSERT_NE(level, nullptr);
    level->levelState = LevelScript::RACE;
    Frames(50);
    CameraScript* camera = Camera();
    KartScript& kart = *PlayerKart();
    // Were the nitro values no larger than the normal ones, the checks below would say nothing.
    ASSERT_LT(camera->defaultFov, camera->nitroFov);
    ASSERT_LT(camera->distance, camera->nitroDistance);
    // Measures the gap along the kart's forward axis only, so the camera's height and any sideways
    // offset do not count.
    auto behind = [&] {
        const Vector3 gap = kart.transform()->position() - camera->transform()->position();
        return Vector3::Dot(gap, kart.transform()->forward());
    };
    EXPECT_NEAR(behind(), camera->distance, 0.05f);

    kart.controller->hitTurboPad();
    Frames(2);
    ASSERT_TRUE(GameData::playerData[0].playerControllerNitroEnabled);
    // A tenth of the way to the nitro view each step: not there at once, there within a second.
    const float widening = camera->cameraComponent->fieldOfView;
    EXPECT_GT(widening, camera->defaultFov);
    // Two steps of a tenth cover 1 - 0.9 * 0.9 = 0.19 of the way, which leaves room under the 0.3
    // allowed here.
    EXPECT_LT(widening, camera->defaultFov + 0.3f * (camera->nitroFov - camera->defaultFov));
    Frames(static_cast<int>(Steps(1.0f)));
    EXPECT_NEAR(camera->cameraComponent->fieldOfView, camera->nitroFov, 0.1f);
    // Only a lower bound is checked, so a camera trailing somewhat farther behind the kart passes
    // as well.
    EXPECT_GT(behind(), camera->nitroDistance - 0.05f);

    // By now the nitro has run out, and the view has had time to narrow again.
    Frames(static_cast<int>(Steps(4.0f)));
    ASSERT_FALSE(GameData::playerData[0].playerControllerNitroEnabled);
    EXPECT_NEAR(camera->cameraComponent->fieldOfView, camera->defaultFov, 0.1f);
}

TEST_F(RaceCameraTest, TheResultsCameraWatchesFromTheLastTvCameraInReach) {
    LevelScript* level = EnterRace();
    ASSERT_NE(level, nullptr);
    level->levelState = LevelScript::FINISHED;
    CameraScript* camera = Camera();
    const Vector3 kart = PlayerKart()->transform()->position();
    camera->ShowResultsCamera();
    EXPECT_EQ(camera->transform()->position(), TrackData::tvCameraList[0]->transform()->position());

    const Vector3 fartherSpot = kart + Vector3(0.0f, 6.0f, 40.0f);
    const Vector3 laterSpot = kart + Vector3(20.0f, 8.0f, 0.0f);
    // Dummies and TV cameras are matched by their place in the two lists, so each pair must be
    // added together. The dummy's distance to the kart decides whether its camera may be used; the
    // camera itself may stand elsewhere.
    for (const auto& [dummyOffset, spot] : {std::pair{Vector3(0.0f, 0.0f, 20.0f), fartherSpot},
                                            std::pair{Vector3(10.0f, 0.0f, 0.0f), laterSpot}}) {
        GameObject* dummy = GameObject::Create("CameraTVTestDummy");
        dummy->transform()->setPosition(kart + dummyOffset);
        GameObject* tv = GameObject::Create("CameraTVTest");
        tv->transform()->setPosition(spot);
        TrackData::tvCameraDummyList.emplace_back(dummy);
        TrackData::tvCameraList.emplace_back(tv);
    }
    // Both new dummies are in reach; another one a good way off the grid lends its camera to nobody.
    GameObject* away = GameObject::Create("CameraTVAwayDummy");
    away->transform()->setPosition(kart + Vector3(0.0f, 0.0f, 300.0f));
    TrackData::tvCameraDummyList.emplace_back(away);
    TrackData::tvCameraList.emplace_back(GameObject::Create("CameraTVAway"));

    Frames(1);
    EXPECT_LT(Vector3::Distance(camera->transform()->position(), laterSpot), 0.01f);
    const Vector3 view = PlayerKart()->transform()->position() - camera->transform()->position();
    EXPECT_GT(Vector3::Dot(camera->transform()->forward(), view.normalized()), 0.99f);
    // The farther the kart, the narrower the view: from the chase's 60 degrees down to 4 at 100 units.
    const float reach = std::sqrt(20.0f * 20.0f + 8.0f * 8.0f);
    EXPECT_NEAR(camera->cameraComponent->fieldOfView, 60.0f - 56.0f * reach / 100.0f, 0.05f);
}

// Takes the track's name as its parameter, so each track runs and fails as a test of its own.
class RaceCameraLapTest : public RaceCameraTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RaceCameraLapTest, ThroughALapTheCameraStaysAboveTheRoadAndKeepsTheKartInView) {
    // The track, the lap count and the autopilot are set before the race is entered, as the race
    // is built from them.
    Data::track = GetParam();
    GameData::raceLaps = 1;
    KartPlayer::autopilot = true;
    LevelScript* level = EnterRace();
    ASSERT_NE(level, nullptr);
    level->levelState = LevelScript::COUNTDOWN;
    Frames(1);
    level->StartRace();
    CameraScript* camera = Camera();
    const KartScript& kart = *PlayerKart();
    // Starts far above any real clearance, so the first road hit replaces it.
    float lowest = 1e9f;
    int outOfView = 0;
    int steps = 0;
    // 6000 steps are two minutes of game time; a kart that has not finished by then fails the
    // check after the loop.
    for (; steps < 6000 && !kart.controller->isFinished; ++steps) {
        Frames(1);
        const Vector3 at = camera->transform()->position();
        engine::RaycastHit ground;
        // The ray starts 4 units above the camera, so the road is still found when the camera has
        // sunk a little below it, and the clearance then comes out negative. Steps in which no
        // road lies within the ray's 20 units are left out.
        if (engine::Physics::Raycast(at + Vector3::up() * 4.0f, Vector3::down(), ground, 20.0f,
                                     1u << GameLayers::Road))
            lowest = std::min(lowest, at.y - ground.point.y);
        // In the picture x and y run from 0 to 1, and z is positive in front of the camera. The
        // point half a unit above the kart's origin stands for the kart.
        const Vector3 seen = camera->cameraComponent->WorldToViewportPoint(kart.transform()->position() +
                                                                           Vector3::up() * 0.5f);
        if (seen.z <= 0.0f || seen.x < 0.0f || seen.x > 1.0f || seen.y < 0.0f || seen.y > 1.0f) ++outOfView;
    }
    ASSERT_TRUE(kart.controller->isFinished);
    // The smoothed camera may lag a little under its wanted height where the road rises sharply (a ramp's
    // top passing beneath it); it must stay well clear of the 0.3 near plane, so the road never clips.
    EXPECT_GT(lowest, 0.5f) << "the camera came within " << lowest << " of the road";
    EXPECT_EQ(outOfView, 0) << "of " << steps << " steps";
}

INSTANTIATE_TEST_SUITE_P(Tracks, RaceCameraLapTest,
                         ::testing::Values("CityTrack1", "BeachTrack1", "ForestTrack1", "SnowTrack1",
                                           "DesertTrack1", "VolcanoTrack1"));

TEST_F(RaceCameraTest, OnASplitScreenPlayerTwoStaysDarkThroughTheIntroThenEachFollowsTheirOwnKart) {
    // Set before the race is entered, so that two cameras and two human karts are made.
    GameData::splitScreen = true;
    LevelScript* level = EnterRace();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(CameraManager::cameraList.size(), 2u);
    CameraScript* one = Camera(0);
    CameraScript* two = Camera(1);
    EXPECT_EQ(two->gameObject()->name(), "Camera2");
    EXPECT_TRUE(two->gameObject()->activeSelf());
    EXPECT_EQ(one->target.get(), PlayerKart(1)->gameObject());
    EXPECT_EQ(two->target.get(), PlayerKart(2)->gameObject());
    // Two seconds in, the intro is still running: only the first camera draws, although the second
    // one's object is active.
    Frames(static_cast<int>(Steps(2.0f)));
    EXPECT_TRUE(one->cameraComponent->enabled());
    EXPECT_FALSE(two->cameraComponent->enabled());

    ASSERT_TRUE(RunWhile(*level, LevelScript::INTRO, 3000));
    Frames(1);
    // Both cameras must now be on and behind their own karts, player one in the upper half, whose
    // rectangle starts at y 0.5.
    for (const auto& [camera, player, top] : {std::tuple{one, 1, true}, std::tuple{two, 2, false}}) {
        EXPECT_TRUE(camera->cameraComponent->enabled());
        EXPECT_EQ(camera->cameraComponent->rect().y, top ? 0.5f : 0.0f);
        EXPECT_LT(Vector3::Distance(camera->transform()->position(),
                                    Behind(*PlayerKart(player), *camera, camera->distance)),
                  0.01f);
    }

    // A finished player's own view turns to the roadside; the other player races on in theirs.
    level->levelState = LevelScript::RACE;
    // Only this kart is marked as finished while the level stays in the race, so the switch to the
    // results view has to be decided for each camera on its own.
    PlayerKart(2)->controller->isFinished = true;
    Frames(1);
    EXPECT_TRUE(two->showResultsCamera);
    EXPECT_FALSE(one->showResultsCamera);
}

} // namespace
} // namespace game::testing
