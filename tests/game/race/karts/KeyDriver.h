// A driver that plays the game as a person at a keyboard would: it looks down the track, holds W, steers
// with A and D and hops into a drift with Space, all as key events into the input system, so the kart
// turns within a player's limits (the computer drivers' wider steering is not open to it).
#pragma once

#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"
#include "game/items/ItemRules.h"
#include "game/race/KartController.h"
#include "game/race/KartScript.h"
#include "game/race/TrackData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace game::testing {

class KeyDriver {
public:
    KeyDriver(engine::InputSystem& anInput, KartScript& aKart, bool aDrifts)
        : input(anInput), kart(aKart), drifts(aDrifts) {
        // Oil and puddles are in plain sight: the driver steers round them.
        for (engine::GameObject* object : ItemRules::ActiveSceneObjects()) {
            const std::string& name = object->name();
            if (name.find("Hazard") == std::string::npos && name.find("Puddle") == std::string::npos)
                continue;
            if (const auto* renderer = object->GetComponent<engine::MeshRenderer>())
                slicks.push_back(renderer->bounds().center);
        }
    }

    // Sets the keys for the coming frame.
    void Drive() {
        Hold(engine::KeyCode::W, true);
        const float steer = HeadingError(SteerLookAhead());
        const float bend = BendAhead();
        const float speed = std::fabs(kart.currentSpeed);
        const bool wantsDrift = drifts && speed > kDriftSpeed && std::fabs(bend) > kDriftBendDegrees &&
                                steer * bend > 0.0f && std::fabs(steer) > kDriftSteerDegrees;
        if (!drifting && wantsDrift && kart.isGrounded) drifting = true;
        // Letting go when the bend opens up, or when the nose has come round past the line, snaps the
        // heading.
        if (drifting && (std::fabs(bend) < kDriftEndDegrees || steer * bend < 0.0f || speed < kDriftSpeed))
            drifting = false;
        Hold(engine::KeyCode::Space, drifting);
        Hold(engine::KeyCode::D, steer > kDeadBandDegrees);
        Hold(engine::KeyCode::A, steer < -kDeadBandDegrees);
    }

    void ReleaseAll() {
        for (engine::KeyCode key :
             {engine::KeyCode::W, engine::KeyCode::A, engine::KeyCode::D, engine::KeyCode::Space})
            Hold(key, false);
    }

private:
    static constexpr float kDeadBandDegrees = 1.5f;
    static constexpr float kDriftSpeed = 25.0f;
    static constexpr float kDriftBendDegrees = 50.0f;
    static constexpr float kDriftEndDegrees = 20.0f;
    static constexpr float kDriftSteerDegrees = 6.0f;
    static constexpr float kBendReach = 45.0f;
    // A bend this sharp has the line at the inside edge; the edge keeps this much room.
    static constexpr float kFullCutDegrees = 120.0f;
    static constexpr float kEdgeMargin = 2.5f;
    // Slicks closer than this ahead, and nearer the line than that, are steered round.
    static constexpr float kSlickSight = 35.0f;
    static constexpr float kSlickClearance = 4.5f;

    static float Wrap(float anAlpha) { return anAlpha - std::floor(anAlpha); }
    static engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0.0f, v.z}; }
    // Degrees from a to b about world up, positive to the right.
    static float SignedAngle(engine::Vector3 a, engine::Vector3 b) {
        a = Flat(a).normalized();
        b = Flat(b).normalized();
        const float cross = a.z * b.x - a.x * b.z;
        const float dot = a.x * b.x + a.z * b.z;
        return std::atan2(cross, dot) * engine::Mathf::Rad2Deg;
    }

    float Progression() const { return kart.controller->trackProgression; }
    engine::Vector3 PathAhead(float aDistance) const {
        return TrackData::PathPoint(Wrap(Progression() + aDistance / TrackData::trackLength));
    }
    engine::Vector3 Heading() const {
        const engine::Vector3 velocity = Flat(kart.rigidBody->velocity());
        return velocity.magnitude() > 5.0f ? velocity : Flat(kart.transform()->forward());
    }
    // The point the kart steers at: further out the faster it goes.
    // The point the kart steers at: further out the faster it goes, and towards the inside of a bend ahead
    // by as much of the road as the bend is sharp, so the line runs out, in to the apex and out again.
    engine::Vector3 SteerLookAhead() const {
        const float distance = std::max(10.0f, 0.5f * std::fabs(kart.currentSpeed));
        const engine::Vector3 centre = PathAhead(distance);
        const float bend = BendAhead();
        const engine::Vector3 along = Flat(PathAhead(distance + 1.0f) - centre).normalized();
        const engine::Vector3 right{along.z, 0.0f, -along.x};
        const int waypoint =
            TrackData::WaypointAhead(Wrap(Progression() + distance / TrackData::trackLength));
        if (waypoint < 0 || static_cast<std::size_t>(waypoint) >= TrackData::trackWaypoints.size())
            return centre;
        const Waypoint& widths = TrackData::trackWaypoints[static_cast<std::size_t>(waypoint)];
        const float room = (bend > 0.0f ? widths.rightWidth : widths.leftWidth) - kEdgeMargin;
        const float cut = std::clamp(std::fabs(bend) / kFullCutDegrees, 0.0f, 1.0f) * std::max(0.0f, room);
        return AroundSlicks(centre + right * (bend > 0.0f ? cut : -cut));
    }
    // Moves the aim off a slick that lies on the way to it.
    engine::Vector3 AroundSlicks(engine::Vector3 aTarget) const {
        const engine::Vector3 from = Flat(kart.transform()->position());
        const engine::Vector3 way = Flat(aTarget) - from;
        const float reach = way.magnitude();
        if (reach < 1.0f) return aTarget;
        const engine::Vector3 along = way / reach, side{along.z, 0.0f, -along.x};
        for (const engine::Vector3& slick : slicks) {
            const engine::Vector3 to = Flat(slick) - from;
            const float ahead = engine::Vector3::Dot(to, along);
            const float across = engine::Vector3::Dot(to, side);
            if (ahead < 0.0f || ahead > kSlickSight || std::fabs(across) > kSlickClearance) continue;
            const float shift = (kSlickClearance - std::fabs(across)) * reach / std::max(ahead, 1.0f);
            return aTarget + side * (across > 0.0f ? -shift : shift);
        }
        return aTarget;
    }
    float HeadingError(engine::Vector3 aTarget) const {
        return SignedAngle(Heading(), aTarget - kart.transform()->position());
    }
    // How far the track turns over the stretch ahead, in degrees, positive to the right.
    float BendAhead() const {
        const engine::Vector3 here = PathAhead(0.0f), near = PathAhead(kBendReach * 0.5f),
                              far = PathAhead(kBendReach);
        return SignedAngle(near - here, far - near) + SignedAngle(Heading(), near - here);
    }

    void Hold(engine::KeyCode aKey, bool aDown) {
        const auto index = static_cast<std::size_t>(aKey);
        if (index < held.size() && held[index] == aDown) return;
        if (index < held.size()) held[index] = aDown;
        input.SimulateKey(aKey, aDown);
    }

    engine::InputSystem& input;
    KartScript& kart;
    bool drifts;
    bool drifting = false;
    std::vector<engine::Vector3> slicks;
    std::array<bool, static_cast<std::size_t>(engine::kKeyCodeCount)> held{};
};

} // namespace game::testing
