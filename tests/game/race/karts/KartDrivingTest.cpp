// The driving model on the flat test pad: top speeds, reverse, steering rates, the drift snap and the hop.
#include "KartTestSupport.h"

namespace game::testing {
namespace {

// Computer drivers without a track path keep whatever inputs the test gives them.
KartScript* Driver(const std::string& aCharacter, float aX, float aZ) {
    KartScript* kart = AddKart(aCharacter, {aX, 0.0f, aZ});
    kart->controller->inputVerAxis = 1.0f;
    return kart;
}

// Seven karts share one run of 150 steps, apart from each other so that none disturbs another. The
// cap is 40 plus the handicap: 70 in a turbo, 10 in a puddle. From rest, gaining one unit a step
// less one percent, 40 takes about 51 steps and 70 about 120, so both are reached.
TEST_F(PadTest, TopSpeedLevelsOffAtTheCapOfEachSurfaceAndState) {
    struct Case {
        const char* name;
        float x, z;
        std::function<void(KartScript&)> setUp;
        float cap;
    };
    const Case cases[] = {
        {"full throttle on asphalt", -170, -290, [](KartScript&) {}, 40},
        {"turbo handicap", -130, -290, [](KartScript& k) { k.controller->pSpeedHandicap = 30; }, 70},
        {"puddle handicap", -70, -290, [](KartScript& k) { k.controller->pSpeedHandicap = -30; }, 10},
        {"reverse", -40, -200, [](KartScript& k) { k.controller->inputVerAxis = -1; }, -10},
        {"slow ground", 0, 5, [](KartScript&) {}, 20},
        {"slow ground in a turbo", 40, 5,
         [](KartScript& k) {
             k.controller->controllerState = ControllerState::HITTURBOPAD;
             // The timer of 1000 seconds keeps the turbo state from ending during the run. While
             // it lasts, slow ground does not lower the cap, which stays at the 70 of asphalt.
             k.controller->pStateTurboPadTime = 1000;
             k.controller->pSpeedHandicap = 30;
             k.currentSpeed = 65;
         },
         70},
        {"tank on slow ground", 70, 5,
         [](KartScript& k) {
             k.kartState = KartState::TANK;
             k.controller->pStateEquipTankTime = 1000;
         },
         40},
    };
    // Matched to the cases by index, so a new case needs another name here.
    const char* characters[] = {"Croc", "Cat", "Dog", "Pig", "Parrot", "Baboon", "Flamingo"};
    std::vector<KartScript*> karts;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        karts.push_back(Driver(characters[i], cases[i].x, cases[i].z));
        cases[i].setUp(*karts.back());
    }
    Seconds(3.0f);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const KartScript& kart = *karts[i];
        EXPECT_NEAR(kart.currentSpeed, cases[i].cap, 0.05f);
        // The body really moves at that speed (the road's friction takes a little within each step).
        EXPECT_NEAR(HorizontalSpeed(kart), std::abs(cases[i].cap), 1.0f);
        EXPECT_TRUE(kart.isGrounded);
    }
    // Index 4 is the plain slow-ground row and 0 the asphalt row; these checks depend on the order
    // of the table.
    EXPECT_EQ(karts[4]->pCurrentStreetMaterial, "OffroadGrass");
    EXPECT_TRUE(karts[4]->controller->pDrivingOffTrack);
    EXPECT_EQ(karts[0]->pCurrentStreetMaterial, "CityAsphalt");
    EXPECT_FALSE(karts[0]->controller->pDrivingOffTrack);
}

TEST_F(PadTest, FullThrottleGainsOneUnitAStepLessOnePercentUntilTheCap) {
    KartScript* kart = Driver("Croc", 0, -290);
    Frames(2); // settles on the road
    // Starts from the measured speed, so the steps spent settling do not have to be predicted.
    float expected = kart->currentSpeed;
    for (int step = 0; step < 80; ++step) {
        Frames(1);
        // One percent comes off before the unit is added: from 10 the next step gives 9.9 + 1 =
        // 10.9. Without the cap the speed would go on towards 100, where gain and loss balance.
        expected = std::min(expected * 0.99f + 1.0f, 40.0f);
        ASSERT_NEAR(kart->currentSpeed, expected, 1e-3f) << "step " << step;
    }
    EXPECT_FLOAT_EQ(kart->currentSpeed, 40.0f);
}

TEST_F(PadTest, SteeringTurnsTheRootByTheInputTimesTheDriversLimitEachStep) {
    struct Case {
        const char* name;
        const char* character; // Rhino is player one
        float steering;
        bool drifting;
        float degreesPerStep;
    };
    // The limit is 1 degree a step for a player and 1.3 for a computer driver, whose input is not
    // held to 1: 3 × 1.3 = 3.9. A full drift into the turn leaves the player three quarters of a
    // degree.
    const Case cases[] = {
        {"player", "Rhino", 1, false, 1.0f},
        {"computer driver", "Croc", 1, false, 1.3f},
        {"computer driver at full lock", "Croc", 3, false, 3.9f},
        {"player drifting fully", "Rhino", 1, true, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KartScript* kart = AddKart(c.character, {0, 0, -200});
        Touch().SetAxis("Vertical", 1.0f);
        Touch().SetAxis("Horizontal", c.steering);
        Touch().SetAxis("Drift", c.drifting ? 1.0f : 0.0f);
        // Computer karts do not follow the touch axes, so the same inputs are written into their
        // controller.
        if (kart->controller->isAIController) {
            kart->controller->inputVerAxis = 1.0f;
            kart->controller->inputHorAxis = c.steering;
        }
        // The drift builds up over time; measuring starts once it and the speed have levelled off.
        Seconds(3.0f);
        const float before = Yaw(*kart);
        Frames(10);
        // Ten steps turn at most 39 degrees, far below 180, so the shortest angle is the one
        // really turned.
        const float turned = engine::Mathf::DeltaAngle(before, Yaw(*kart));
        EXPECT_NEAR(turned / 10.0f, c.degreesPerStep, 0.02f);
        if (c.drifting) {
            EXPECT_NEAR(kart->pDriftDirection, 1.0f, 0.02f);
        }
        Touch().Clear();
        engine::Object::Destroy(kart->gameObject());
        Frames(1);
    }
}

TEST_F(PadTest, LettingGoOfAFullDriftSnapsTheHeadingByFifteenDegrees) {
    KartScript* kart = AddKart("Rhino", {0, 0, -200});
    Touch().SetAxis("Vertical", 1.0f);
    Touch().SetAxis("Horizontal", 1.0f);
    Touch().SetAxis("Drift", 1.0f);
    Seconds(3.0f);
    ASSERT_TRUE(kart->returnFromDrift);
    Touch().SetAxis("Drift", 0.0f);
    // The release reaches the physics in the step after the frame that read it.
    float yaw = Yaw(*kart);
    float drift = kart->pDriftDirection;
    // Keeps the heading and drift from just before the step that ends the drift, since that step
    // sets the drift to 0 and the snap is measured from these values. Five frames are the limit,
    // and the check after the loop tells a finished drift from a loop that ran out.
    for (int frame = 0; frame < 5 && kart->returnFromDrift; ++frame) {
        drift = kart->pDriftDirection;
        yaw = Yaw(*kart);
        Frames(1);
    }
    ASSERT_FALSE(kart->returnFromDrift);
    EXPECT_NEAR(drift, 1.0f, 0.02f);
    const float snap = engine::Mathf::DeltaAngle(yaw, Yaw(*kart));
    // The snap plus this step's own full steering of one degree, no longer held back by the drift.
    EXPECT_NEAR(snap, 15.0f * drift + 1.0f, 0.1f);
    EXPECT_FLOAT_EQ(kart->pDriftDirection, 0.0f);
}

TEST_F(PadTest, TheHopRisesAboutHalfAUnitAndOnePressHopsOnce) {
    KartScript* kart = AddKart("Rhino", {0, 0, -200});
    Frames(5);
    ASSERT_TRUE(kart->isGrounded);
    const float ground = kart->transform()->position().y;
    Touch().SetAxis("Drift", 1.0f);
    float highest = ground;
    int hops = 0;
    bool wasUp = false;
    for (int frame = 0; frame < 75; ++frame) { // 1.5 s holding the button
        Frames(1);
        highest = std::max(highest, kart->transform()->position().y);
        const bool up = kart->transform()->position().y > ground + 0.1f;
        // Counts only the change from low to high, so one long hop is one hop. The margin of 0.1
        // keeps small movements on the ground from counting.
        if (up && !wasUp) ++hops;
        wasUp = up;
    }
    // √(2 × 1.5 × 60) × 0.65 ≈ 8.72 units per second up against 60 down. Stepped at 50 Hz the speed loses
    // 1.2 before each move, so the kart climbs (8.72 - 1.2 k) × 0.02 in steps k = 1..7: 0.549.
    float climb = 0.0f;
    // The steps are summed because the smooth formula v² / 2g gives 0.63, well outside the
    // tolerance of 0.01 around the stepped 0.549.
    for (float speed = 0.65f * std::sqrt(180.0f) - 1.2f; speed > 0.0f; speed -= 1.2f)
        climb += speed * 0.02f;
    EXPECT_NEAR(highest - ground, climb, 0.01f);
    EXPECT_EQ(hops, 1);
    EXPECT_TRUE(kart->isGrounded);
    EXPECT_FALSE(kart->canJump);
    EXPECT_FLOAT_EQ(kart->controller->inputDrift, 1.0f);

    Touch().SetAxis("Drift", 0.0f);
    Frames(2);
    // Landing alone does not allow a new hop, as the checks above show with the button still held;
    // letting go does.
    EXPECT_TRUE(kart->canJump);
    EXPECT_FLOAT_EQ(kart->controller->inputDrift, 0.0f);
    Touch().SetAxis("Drift", 1.0f);
    Frames(3);
    EXPECT_FALSE(kart->isGrounded) << "a new press hops again";
}

TEST_F(PadTest, ADriftButtonHeldThroughTheCountdownHopsInTheFirstFrameOfTheRace) {
    level->levelState = LevelScript::COUNTDOWN;
    KartScript* kart = AddKart("Rhino", {0, 0, -200});
    Touch().SetAxis("Drift", 1.0f);
    Seconds(1.0f);
    EXPECT_TRUE(kart->isGrounded) << "standing on the grid";
    // The held button has not used up the hop, so the first racing frame takes it as a new press.
    EXPECT_TRUE(kart->canJump);
    EXPECT_FLOAT_EQ(kart->controller->inputDrift, 0.0f) << "no hop before the race";
    level->levelState = LevelScript::RACE;
    Frames(1);
    EXPECT_FALSE(kart->canJump);
    EXPECT_FALSE(kart->isGrounded);
    // The launch speed is 8.72 and one step of gravity would leave 7.52, so this holds only right
    // after the frame that starts the hop.
    EXPECT_GT(kart->rigidBody->velocity().y, 8.0f);
}

TEST_F(PadTest, KartsStandStillBeforeTheRaceStarts) {
    level->levelState = LevelScript::COUNTDOWN;
    KartScript* kart = Driver("Croc", 0, -200);
    // Two units up, with the throttle already on, so that either gravity or drive would show as
    // movement. Once the race starts the fall takes about √(2 × 2 / 60) = 0.26 s, which leaves
    // most of the second for driving.
    kart->transform()->setPosition({0, 2, -200});
    Seconds(1.0f);
    EXPECT_EQ(kart->transform()->position(), (Vector3{0, 2, -200})) << "no gravity, no drive";
    EXPECT_TRUE(kart->hitResult) << "the road ray runs in every state";
    level->levelState = LevelScript::RACE;
    Seconds(1.0f);
    EXPECT_LT(kart->transform()->position().y, 0.1f);
    EXPECT_GT(kart->transform()->position().z, -190.0f);
}

} // namespace
} // namespace game::testing
