// Which animation a kart's driver plays in a frame: the rule table of the driver's looks, apart from the
// one-shot animations (hit, use, cheer) that override it for their length.
#pragma once

#include "game/race/LevelScript.h"

#include <string_view>

namespace game {

enum class DriverAnimation : int { None, Idle, Left, Right, Reverse, Hit, Use, Yeah, Victory, Defeat, Count };

struct DriverSituation {
    LevelScript::gameState raceState = LevelScript::INTRO;
    bool isFinished = false;
    bool drivingForward = true;
    float steering = 0.0f; // the driver's steering input
    int racePosition = -1;
};

class CharacterAnimation {
public:
    CharacterAnimation() = delete;

    // Steering beyond this either way shows the driver leaning into the turn.
    static constexpr float kSteerThreshold = 0.1f;

    // The animation to cross-fade to, or None while the driver keeps what it plays (before the start).
    static DriverAnimation Choose(const DriverSituation& aSituation);
    // The clip name's ending after the character's name: "Idle_Animation", "Left_Animation", ...
    static std::string_view Suffix(DriverAnimation anAnimation);
};

} // namespace game
