// Walls, road overlays and the reactions to items, on the flat test pad.
#include "KartTestSupport.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace game::testing {
namespace {

// Builds a collision with exactly one contact by hand, so a test can call OnCollisionStay directly
// with a normal of its choice, without driving the kart into anything. The wall must carry a
// BoxCollider: it is named both by the collision and by its contact point, as the wall's side of
// the touch.
engine::Collision WallContact(GameObject& aWall, Vector3 aNormal) {
    engine::Collision collision;
    auto* collider = aWall.GetComponent<engine::BoxCollider>();
    collision.collider = collider;
    collision.gameObject = &aWall;
    engine::ContactPoint point;
    point.normal = aNormal;
    point.otherCollider = collider;
    collision.contacts.push_back(point);
    return collision;
}

// The loss is 0.3 × speed × the part of the heading that points into the wall. At 30 units per
// second that is 0.3 × 30 × 1 = 9 head-on, 0.3 × 30 × 0.707 = 6.36 at 45 degrees and 0 when
// grazing; the bounds in the table sit around these values.
TEST_F(PadTest, AWallTakesThirtyPercentOfTheHeadOnShareOfTheSpeedAndTurnsTheKartAlongIt) {
    GameObject* wall = Wall("InvisibleWall_R007", {0, 3, -150}, {20, 6, 1});
    struct Case {
        const char* name;
        Vector3 normal; // from the wall towards the kart, which heads along +z
        float lostAtLeast, lostAtMost;
        float turn; // sign of the heading change: -1 away to the left, 0 none
    };
    // About 0.707 on each of two axes keeps the diagonal normals at length one. A longer normal
    // would change the head-on share and with it the expected loss.
    const float diagonal = std::sqrt(0.5f);
    const Case cases[] = {
        {"head-on", {0, 0, -1}, 8.97f, 9.0f, -1},
        {"wall ahead on the right at 45 degrees", {-diagonal, 0, -diagonal}, 6.0f, 6.4f, -1},
        {"wall ahead on the left at 45 degrees", {diagonal, 0, -diagonal}, 6.0f, 6.4f, 1},
        {"grazing", {-1, 0, 0}, 0.0f, 0.001f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KartScript* kart = AddKart("Croc", {0, 0, -160});
        kart->currentSpeed = 30.0f;
        // No frame runs between setting the speed and this call, so neither drag nor throttle
        // mixes into the loss: what is measured belongs to this one contact.
        kart->OnCollisionStay(WallContact(*wall, c.normal));
        const float lost = 30.0f - kart->currentSpeed;
        EXPECT_GE(lost, c.lostAtLeast);
        EXPECT_LE(lost, c.lostAtMost);
        // DeltaAngle brings the difference into the range around zero, so a small turn to the left
        // reads as, say, -2 and not 358.
        const float turned = engine::Mathf::DeltaAngle(0.0f, Yaw(*kart));
        if (c.turn == 0) {
            EXPECT_NEAR(turned, 0.0f, 1e-3f);
        } else {
            // Multiplying by the expected sign makes a turn the right way positive: -2 degrees
            // with turn -1 gives 2, inside 1.5 to 3.5. A turn the wrong way comes out negative and
            // fails the lower bound.
            EXPECT_GT(turned * c.turn, 1.5f);
            EXPECT_LT(turned * c.turn, 3.5f);
        }
        EXPECT_FALSE(kart->isGrounded) << "a wall does not count as ground";
        engine::Object::Destroy(kart->gameObject());
        // The frame lets the destroyed kart go before the next case places another one on the same
        // spot.
        Frames(1);
    }

    // The pause flag is global and switches contacts off, so this part comes after the table; set
    // earlier, it would make the wall cases lose no speed at all.
    Data::pause = true;
    KartScript* paused = AddKart("Croc", {0, 0, -160});
    paused->currentSpeed = 30.0f;
    paused->OnCollisionStay(WallContact(*wall, {0, 0, -1}));
    EXPECT_FLOAT_EQ(paused->currentSpeed, 30.0f) << "nothing happens while paused";
}

TEST_F(PadTest, DrivingIntoAWallCostsEachContactStepItsShareAndThrowsSparks) {
    // The wall is 1 deep and centred on z -250, so its near face is at -250.5. The kart starts
    // 11.5 units before it and, coasting from 30, covers a little under 0.6 a step: it arrives
    // after roughly 20 of the 40 frames, still well above the speed of 10 that sparks need.
    Wall("InvisibleWall_L001", {-170, 3, -250}, {20, 6, 1});
    KartScript* kart = AddKart("Croc", {-170, 0, -262});
    kart->currentSpeed = 30.0f;
    float lowest = 1.0f;
    float previous = kart->currentSpeed;
    bool sparks = false;
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        // Compares neighbouring steps and keeps the harshest ratio, so the exact frame of the hit
        // does not matter. Below a speed of 1 the ratio is skipped, as a kart nearly at rest would
        // give meaningless or infinite values.
        if (previous > 1.0f) lowest = std::min(lowest, kart->currentSpeed / previous);
        previous = kart->currentSpeed;
        sparks = sparks || GameObject::Find("ImpactSparks_PS(Clone)");
    }
    // Without throttle a free step keeps 99 %; a head-on contact step keeps 99 % of 70 % of that.
    EXPECT_NEAR(lowest, 0.99f * 0.7f, 0.005f);
    EXPECT_TRUE(sparks) << "hit at more than 10";
    EXPECT_LT(kart->transform()->position().z, -250.0f) << "the wall holds";
    // Without throttle and with about 69 % of the speed left after a head-on contact, the kart
    // soon falls under 10 and throws no new sparks. The wait therefore only has to outlast the
    // last burst.
    Seconds(1.6f);
    EXPECT_EQ(GameObject::Find("ImpactSparks_PS(Clone)"), nullptr) << "sparks go after 1.5 s";
}

// The wall stands at 30 degrees to the heading, so the first contact has a head-on share of sin 30
// = 0.5 and costs about 15 % of the speed. As contacts turn the kart along the wall that share
// shrinks towards zero, and the held throttle wins the speed back.
TEST_F(PadTest, AKartSlidesAlongAnAngledWallInsteadOfStopping) {
    // A long wall across the lane, turned 30 degrees from the kart's heading.
    Wall("InvisibleWall_L002", {-120, 3, -200}, {1, 6, 200}, -30);
    KartScript* kart = AddKart("Croc", {-120, 0, -280});
    kart->controller->inputVerAxis = 1.0f;
    Seconds(6.0f);
    // The wall runs along yaw -30: the kart ends up driving along it, still fast.
    const float heading = engine::Mathf::DeltaAngle(-30.0f, Yaw(*kart));
    EXPECT_LT(std::abs(heading), 10.0f);
    EXPECT_GT(kart->currentSpeed, 35.0f);
    // currentSpeed is the driving model's own number and could stay high while the body pushes
    // against the wall. The body's speed shows that the kart really gets along.
    EXPECT_GT(HorizontalSpeed(*kart), 30.0f);
}

TEST_F(PadTest, RoadOverlaysBoostSlowAndSpinTheKartsThatCrossThem) {
    KartScript* turbo = AddKart("Rhino", {kTurboLane, 0, -80});
    KartScript* puddle = AddKart("Croc", {kPuddleLane, 0, -80});
    KartScript* oil = AddKart("Cat", {kOilLane, 0, -80});
    for (KartScript* kart : {puddle, oil})
        kart->controller->inputVerAxis = 1.0f;
    // Rhino is player one and takes its throttle from the touch axes; the two computer karts above
    // have no path here, so they keep the input written straight into their controllers.
    Touch().SetAxis("Vertical", 1.0f);
    Seconds(1.5f); // about 35 units per second by the overlays at z -40
    float fastest = 0.0f, slowestInPuddle = 100.0f;
    bool boosted = false, splashed = false, spun = false, heldThrottleWhileSpinning = true;
    // The karts meet their overlays at different moments and the effects last only part of these 2
    // seconds. Each flag therefore latches once seen, and the speeds keep their extremes.
    for (int frame = 0; frame < 100; ++frame) {
        Frames(1);
        fastest = std::max(fastest, turbo->currentSpeed);
        boosted = boosted || turbo->controller->controllerState == ControllerState::HITTURBOPAD;
        // Only frames in the puddle state count towards the minimum. It starts at 100, so a kart
        // that misses the puddle fails the check for 10 as well.
        if (puddle->controller->controllerState == ControllerState::HITPUDDLE) {
            slowestInPuddle = std::min(slowestInPuddle, puddle->currentSpeed);
            splashed = splashed || (puddle->controller->pPuddleSplash &&
                                    puddle->controller->pPuddleSplash->emission.enabled);
        }
        if (oil->kartState == KartState::SKID) {
            spun = true;
            // This flag starts true and can only be cleared during a skid, so it proves nothing
            // unless the kart did spin; the separate check of spun covers that. The throttle was
            // set to 1 before, so a zero means that it was taken away.
            heldThrottleWhileSpinning = heldThrottleWhileSpinning && oil->controller->inputVerAxis == 0.0f;
        }
    }
    EXPECT_TRUE(boosted);
    EXPECT_GT(fastest, 55.0f) << "past the usual top speed of 40";
    EXPECT_FLOAT_EQ(slowestInPuddle, 10.0f);
    EXPECT_TRUE(splashed);
    EXPECT_TRUE(spun);
    EXPECT_TRUE(heldThrottleWhileSpinning) << "the driver has no control while spinning";
    EXPECT_EQ(oil->kartState, KartState::DEFAULT);
    EXPECT_EQ(oil->controller->controllerState, ControllerState::RACING);
    EXPECT_GT(oil->controller->pHazardImmuneTime, 0.0f);
    EXPECT_FALSE(puddle->controller->pPuddleSplash->emission.enabled);
    EXPECT_EQ(turbo->pTexturePosition, DirectionEnum::RIGHT);
    EXPECT_EQ(oil->pTexturePosition, DirectionEnum::LEFT);
}

TEST_F(PadTest, TheSplashTakesTheMaterialOfThePuddleOrHazardByItsNameStem) {
    KartScript* kart = AddKart("Croc", {0, 0, -200});
    KartController& controller = *kart->controller;
    ASSERT_TRUE(controller.pPuddleSplash);
    // Reads the material in use at the moment of the call. A missing renderer or material comes
    // back as the word none, so the comparison fails with a readable message instead of following
    // a null pointer.
    const auto material = [&] {
        const auto* renderer = controller.pPuddleSplash->GetComponent<engine::ParticleSystemRenderer>();
        return renderer && renderer->sharedMaterial() ? renderer->sharedMaterial()->name
                                                      : std::string("none");
    };
    // The unknown puddle follows mud and the unknown hazard follows ice, so a material left over
    // from the hit before cannot pass for the fallback. Unknown puddles fall back to default
    // water, unknown hazards to oil.
    const std::pair<std::function<void()>, const char*> hits[] = {
        {[&] { controller.hitPuddle("PuddleMud002"); }, "PartMud_Material"},
        {[&] { controller.hitPuddle("PuddleUnknown001"); }, "PartWaterDefault_Material"},
        {[&] { controller.hitPuddle("PuddleWater_Prefab"); }, "PartWaterDefault_Material"},
        {[&] { controller.hitHazard("HazardIce003"); }, "PartIce_Material"},
        {[&] { controller.hitHazard("HazardGlue001"); }, "PartOil_Material"},
    };
    for (const auto& [hit, expected] : hits) {
        SCOPED_TRACE(expected);
        // No frames run between the hits, so no timer runs out by itself. Without these three
        // resets the state, the hit flag or the hazard immunity from one row could make the next
        // hit do nothing.
        controller.controllerState = ControllerState::RACING;
        controller.pGotHit = false;
        controller.pHazardImmuneTime = 0.0f;
        hit();
        EXPECT_EQ(material(), expected);
        EXPECT_TRUE(controller.pPuddleSplash->emission.enabled);
    }
}

TEST_F(PadTest, ATurboPadBoostsOnceUntilItsTimeFallsToOneAndAHalfSeconds) {
    KartScript* kart = AddKart("Croc", {0, 0, -200});
    KartController& controller = *kart->controller;
    Frames(2);
    // The pad timer starts at 2 seconds and a new boost needs it at 1.5 or less. After 0.4 s it
    // holds about 1.6 and the second call is ignored; after 0.2 s more it holds about 1.4 and the
    // third call sets it back to 2. The later waits count from that third call.
    controller.hitTurboPad();
    EXPECT_EQ(controller.controllerState, ControllerState::HITTURBOPAD);
    EXPECT_FLOAT_EQ(controller.inputVerAxis, 30.0f);
    EXPECT_FLOAT_EQ(controller.pSpeedHandicap, 30.0f);
    Seconds(0.4f);
    controller.hitTurboPad();
    EXPECT_LT(controller.pStateTurboPadTime, 1.7f) << "still on the pad: no second boost";
    Seconds(0.2f);
    controller.hitTurboPad();
    EXPECT_FLOAT_EQ(controller.pStateTurboPadTime, 2.0f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(controller.pSpeedHandicap, 30.0f) << "full boost for the first second";
    Seconds(0.5f);
    EXPECT_LT(controller.pSpeedHandicap, 15.0f) << "then a fast decay";
    Seconds(0.6f);
    EXPECT_EQ(controller.controllerState, ControllerState::RACING);
    EXPECT_FLOAT_EQ(controller.pSpeedHandicap, 0.0f);
}

TEST_F(PadTest, AHazardSpinsTheKartOnceAndThenSparesItForThreeSecondsOfRacing) {
    KartScript* kart = AddKart("Croc", {0, 0, -200});
    KartController& controller = *kart->controller;
    Frames(2);
    controller.hitHazard("HazardOil001");
    EXPECT_EQ(kart->kartState, KartState::SKID);
    EXPECT_TRUE(controller.pGotHit);
    Seconds(1.1f);
    EXPECT_EQ(controller.controllerState, ControllerState::RACING);
    EXPECT_EQ(kart->kartState, KartState::DEFAULT);
    // With the 1.1 s above this is 2.9 s after the first hit, just inside the immunity.
    Seconds(1.8f);
    controller.hitHazard("HazardOil001");
    EXPECT_EQ(controller.controllerState, ControllerState::RACING) << "still immune";
    // Two seconds of countdown would carry a plain clock well past three seconds. The race is
    // switched back on before the next hit, so that hit tests the immunity timer and not the level
    // state.
    level->levelState = LevelScript::COUNTDOWN;
    Seconds(2.0f);
    level->levelState = LevelScript::RACE;
    controller.hitHazard("HazardOil001");
    EXPECT_EQ(controller.controllerState, ControllerState::RACING) << "immunity counts only while racing";
    // That makes 1.1 + 1.8 + 1.3 = 4.2 s of racing since the first hit, past one second of
    // spinning and three of immunity.
    Seconds(1.3f);
    controller.hitHazard("HazardOil001");
    EXPECT_EQ(controller.controllerState, ControllerState::HITHAZARD);
}

TEST_F(PadTest, ARocketLiftsTheKartStraightUpAndItTumblesForOneSecond) {
    KartScript* kart = AddKart("Croc", {0, 0, -200});
    kart->controller->inputVerAxis = 1.0f;
    Seconds(1.0f);
    // The body's own pose: the transform shows it interpolated between the last two steps.
    const Vector3 at = kart->rigidBody->position();
    kart->controller->hitItemRocket();
    EXPECT_NEAR(kart->rigidBody->velocity().y, std::sqrt(180.0f), 1e-4f);
    EXPECT_EQ(kart->kartState, KartState::HIT);
    EXPECT_FLOAT_EQ(kart->currentSpeed, 0.0f);
    kart->controller->hitItemRocket();
    EXPECT_FLOAT_EQ(kart->controller->pStateHitRocketTime, 1.0f) << "a hit in progress blocks another";

    float highest = at.y;
    bool tumbled = false;
    // 45 frames are 0.9 s, short of the one-second tumble, so the hold on x and z must last
    // through the whole loop. The top is reached after 13.4 / 21 = 0.64 s, well inside it.
    for (int frame = 0; frame < 45; ++frame) {
        Frames(1);
        const Vector3 now = kart->rigidBody->position();
        EXPECT_NEAR(now.x, at.x, 1e-3f);
        EXPECT_NEAR(now.z, at.z, 1e-3f);
        highest = std::max(highest, now.y);
        tumbled = tumbled || Quaternion::Angle(kart->kart->transform()->localRotation(),
                                               Quaternion::Euler(KartScript::kModelRestEuler)) > 30.0f;
    }
    // 13.4 units per second up against 0.35 × 60 down: about 4.3 high.
    EXPECT_NEAR(highest - at.y, 180.0f / (2.0f * 0.35f * 60.0f), 0.3f);
    EXPECT_TRUE(tumbled);
    // 0.9 + 0.2 = 1.1 s since the hit, so the tumble is over. The constraints must then be
    // FreezeRotation alone: a position freeze left behind would pin the kart.
    Seconds(0.2f);
    EXPECT_EQ(kart->kartState, KartState::DEFAULT);
    EXPECT_EQ(kart->rigidBody->constraints(), engine::RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(kart->controller->controllerState, ControllerState::RACING);
    EXPECT_FALSE(kart->controller->pGotHit);
    EXPECT_LT(Quaternion::Angle(kart->kart->transform()->localRotation(),
                                Quaternion::Euler(KartScript::kModelRestEuler)),
              1.0f);
}

// The road under a kart still reads while it tumbles: a turbo pad there ends the hit, and the tumble and
// the hold on the kart's position end with it.
TEST_F(PadTest, ATurboPadUnderATumblingKartLetsItDriveOn) {
    KartScript* kart = AddKart("Croc", {0, 0, -200});
    kart->controller->inputVerAxis = 1.0f;
    Seconds(1.0f);
    kart->controller->hitItemRocket();
    // 10 frames are 0.2 s, so the pad comes in the middle of the one-second tumble and has to end
    // it early.
    Frames(10);
    kart->controller->hitTurboPad();
    Seconds(1.0f);
    EXPECT_EQ(kart->kartState, KartState::DEFAULT);
    EXPECT_EQ(kart->rigidBody->constraints(), engine::RigidbodyConstraints::FreezeRotation);
    const Vector3 at = kart->rigidBody->position();
    Seconds(0.5f);
    // 5 units in half a second is only 10 per second, far less than a driving kart makes, yet out
    // of reach for one whose position is still frozen.
    EXPECT_GT(Vector3::Distance(kart->rigidBody->position(), at), 5.0f) << "the kart is held on the spot";
}

TEST_F(PadTest, ATankShrugsOffEveryHitButABlock) {
    using Hit = std::function<void(KartController&)>;
    const std::pair<const char*, Hit> hits[] = {
        {"puddle", [](KartController& c) { c.hitPuddle("PuddleWater001"); }},
        {"hazard", [](KartController& c) { c.hitHazard("HazardOil001"); }},
        {"rocket", [](KartController& c) { c.hitItemRocket(); }},
        {"hammer", [](KartController& c) { c.hitItemHammer(); }},
        {"tornado", [](KartController& c) { c.hitItemTornado(); }},
    };
    KartScript* kart = AddKart("Croc", {0, 0, -200});
    KartController& controller = *kart->controller;
    // The tank needs the controller's flag and timer as well as the kart's own state, so all three
    // are set. No frames run in this test: the 5 seconds do not run down, and drag does not touch
    // the speed of 30.
    controller.pTankEquiped = true;
    controller.pStateEquipTankTime = 5.0f;
    kart->equipItemTank();
    kart->currentSpeed = 30.0f;
    // One kart takes the hits in turn without a reset, so an effect that slips through one of them
    // also shows in the rows after it.
    for (const auto& [name, hit] : hits) {
        SCOPED_TRACE(name);
        hit(controller);
        EXPECT_EQ(controller.controllerState, ControllerState::RACING);
        EXPECT_EQ(kart->kartState, KartState::TANK);
        EXPECT_FLOAT_EQ(kart->currentSpeed, 30.0f);
    }
    // The block gets past the tank and leaves 90 % of the speed: 30 becomes 27.
    controller.hitItemBlock();
    EXPECT_FLOAT_EQ(kart->currentSpeed, 27.0f);
    EXPECT_FLOAT_EQ(controller.inputVerAxis, 0.0f);
}

TEST_F(PadTest, ATornadoThrowsTheKartUpAndTakesTheWheelForASecond) {
    KartScript* kart = AddKart("Croc", {0, 0, -200});
    kart->controller->inputVerAxis = 1.0f;
    Seconds(1.0f);
    const Vector3 before = kart->rigidBody->velocity();
    kart->controller->hitItemTornado();
    // Read before another frame runs, so gravity has not yet acted. The old velocity is halved on
    // all three axes and 2.5 × 13.42 = 33.5 is added upwards.
    const Vector3 after = kart->rigidBody->velocity();
    EXPECT_NEAR(after.x, before.x / 2, 1e-3f);
    EXPECT_NEAR(after.z, before.z / 2, 1e-3f);
    EXPECT_NEAR(after.y, before.y / 2 + 2.5f * std::sqrt(180.0f), 1e-3f);
    EXPECT_FLOAT_EQ(kart->currentSpeed, 10.0f);
    EXPECT_FLOAT_EQ(kart->controller->inputVerAxis, 0.5f);
    EXPECT_EQ(kart->controller->controllerState, ControllerState::HITTORNADO);
    Seconds(1.1f);
    EXPECT_EQ(kart->controller->controllerState, ControllerState::RACING);
    EXPECT_FALSE(kart->controller->pGotHit);
}

} // namespace
} // namespace game::testing
