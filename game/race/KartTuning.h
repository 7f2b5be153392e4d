// The numbers a kart races by, one struct per part of it, with the game's own values as defaults. The track
// set-up hands every kart the race's tuning (RaceSetup.tuning); a designer changes a number here, a test
// builds karts with other numbers. The driving numbers are per physics step of 0.02 s.
#pragma once

namespace game {

// The kart's driving model (KartScript).
struct DrivingTuning {
    float maxSpeed = 40.0f;         // top speed on the road; a turbo pad or a turbo adds turboBoost to it
    float offTrackMaxSpeed = 20.0f; // top speed on a slow road material
    float maxReverseSpeed = -10.0f;
    float speedKeptPerStep = 0.99f; // rolling resistance
    float jumpHeight = 1.5f;
    float gravity = 60.0f;          // units per second squared
    float driftMultiplier = 12.0f;  // degrees of velocity bend per unit of drift
    float driftSnapDegrees = 15.0f; // heading snap when a drift ends
    float driftFollowRate = 5.0f;
    // A wall turns the kart along it by this much of the wall's sideways direction per step and takes this
    // share of the speed on a head-on contact.
    float wallTurn = 0.05f;
    float wallSpeedLoss = 0.3f;
    float hitGravityScale = 0.35f;
    float jumpSpeedFactor = 0.65f;
    float tornadoLiftFactor = 2.5f;
    float tornadoSpeed = 10.0f;
    float blockSpeedKept = 0.9f;
    float computerMass = 1.0f; // a computer kart's body mass
};

// What every driver does alike (KartController): resets, lanes, turbos and the tank and hammer.
struct ControllerTuning {
    float fallDepth = 30.0f; // this far below the path a kart has fallen off the track
    float stillSpeed = 2.0f; // below this speed a kart may count as upside down or stuck
    float upsideDownDot = 0.3f;
    float upsideDownSeconds = 1.0f;
    float stuckThrottle = 0.1f;
    float stuckSeconds = 2.0f;
    float laneStep = 0.25f;
    float turboPadSeconds = 2.0f;
    float puddleSpeedLoss = -30.0f; // added to the top speed in a puddle
    float puddleSeconds = 0.5f;
    float hazardSeconds = 1.0f;       // the skid on oil, seaweed, ice or lava
    float hazardImmuneSeconds = 3.0f; // no second skid this soon
    float hitSeconds = 1.0f;          // a rocket, hammer or tornado hit
    float tornadoThrottle = 0.5f;     // the drive input while a tornado carries the kart
    float turboBoost = 30.0f;         // added to the top speed and to the throttle by a pad or a turbo item
    float turboItemSeconds = 2.0f;
    float equipSeconds = 7.0f;        // how long the tank and the hammer last
    float tankSpeedHandicap = 7.0f;   // added to the top speed while the tank is on
    float hammerSpeedHandicap = 2.0f; // added to the top speed while the hammer is held
};

// The computer driver (KartAI): steering, the catch-up bands around the reference player and the item rules.
struct ComputerTuning {
    // Steering input of a computer driver runs from -steeringScale to steeringScale.
    float steeringScale = 3.0f;
    float steeringGain = -0.1f;
    // The close band around the reference player, in world units (behind is negative).
    float closeBehind = -10.0f;
    float closeAhead = 5.0f;
    float farSpeed = 3.0f;
    float closeSpeed = 1.5f;
    float closeBonus = 10.0f;
    float farFactor = 0.4f;
    float farMostBehind = -25.0f;
    float farMostAhead = 10.0f;
    // Every driver loses at least this much top speed, more the further back it is placed.
    float leastPlaceCut = 4.0f;
    float placeCutPerPlace = 2.0f;
    // Once the first crate is collected, a free item this often, in seconds.
    float freeItemSeconds = 1.5f;
    // Seconds between two uses: the base plus up to as much again; balloons go faster.
    float itemPause = 4.0f;
    float balloonPause = 0.5f;
    float rocketRange = 35.0f;
    float rocketAimAngle = 4.0f;
    float rocketLead = 2.0f;
    float rocketTurnGain = -0.6f;
    float rocketMostTurn = 2.0f;
};

// The human driver (KartPlayer): the autopilot and the split-screen catch-up.
struct PlayerTuning {
    // The autopilot looks this far beyond its target waypoint to tell whether it faces the wrong way.
    float autopilotLookAhead = 0.1f;
    float autopilotSteering = -0.3f;
    // Split-screen catch-up: the trailing player gets a bonus outside this window, in world units.
    float catchUpBehind = -30.0f;
    float catchUpAhead = 20.0f;
    float catchUpFactor = 0.4f;
    float catchUpMost = 8.0f;
};

struct KartTuning {
    DrivingTuning driving;
    ControllerTuning controller;
    ComputerTuning computer;
    PlayerTuning player;
};

} // namespace game
