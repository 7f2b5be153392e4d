// Drifting pays: at full speed, a hop into a drift held through a right angle and let go takes the kart round
// in less room than steering alone, both driven by the player's keys.
#include "KartTestSupport.h"
#include "engine/input/InputSystem.h"

namespace game::testing {
namespace {

class DriftTurn : public PadTest {
protected:
    DriftTurn() : input(runtime.EnsureSubsystem<engine::InputSystem>()) {}
    ~DriftTurn() override { input.ReleaseAll(); }

    // Metres run along the old heading until the kart's travel has turned through 90 degrees, holding D from
    // full speed; with a drift, Space is held for the first `aDriftSteps` steps of the turn.
    float RoomForARightAngle(int aDriftSteps) {
        KartScript* kart = AddKart("Rhino", {0, 0, -250});
        input.SimulateKey(engine::KeyCode::W, true);
        Seconds(3.0f);
        EXPECT_NEAR(kart->currentSpeed, 40.0f, 0.5f);
        const float start = kart->transform()->position().z;
        input.SimulateKey(engine::KeyCode::D, true);
        if (aDriftSteps > 0) input.SimulateKey(engine::KeyCode::Space, true);
        for (int step = 0; step < 400; ++step) {
            Frames(1);
            if (step == aDriftSteps) input.SimulateKey(engine::KeyCode::Space, false);
            const Vector3 v = kart->rigidBody->velocity();
            if (std::atan2(v.x, v.z) * engine::Mathf::Rad2Deg >= 90.0f) break;
        }
        const float room = kart->transform()->position().z - start;
        input.ReleaseAll();
        engine::Object::Destroy(kart->gameObject());
        Frames(2);
        return room;
    }

    engine::InputSystem& input;
};

TEST_F(DriftTurn, AHopIntoADriftTakesARightAngleTighterThanSteeringAlone) {
    const float steering = RoomForARightAngle(0);
    // The hop's flight (about 15 steps) and 20 steps of drift, then the heading snaps round.
    const float drifting = RoomForARightAngle(35);
    EXPECT_LT(drifting, steering - 3.0f)
        << "steering alone " << steering << " m, drifting " << drifting << " m";
}

} // namespace
} // namespace game::testing
