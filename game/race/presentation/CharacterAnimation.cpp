// The driver's animation rules.
#include "game/race/presentation/CharacterAnimation.h"

#include <array>
#include <cmath>

namespace game {

DriverAnimation CharacterAnimation::Choose(const DriverSituation& aSituation) {
    // Finishing is checked before the race state, so a finished driver celebrates or sulks
    // whatever state the race is in. Third place still gives Victory, fourth gives Defeat.
    if (aSituation.isFinished)
        return aSituation.racePosition > 3 ? DriverAnimation::Defeat : DriverAnimation::Victory;
    if (aSituation.raceState != LevelScript::RACE) return DriverAnimation::None;
    // Driving backwards wins over steering, so a reversing driver does not lean.
    if (!aSituation.drivingForward) return DriverAnimation::Reverse;
    if (aSituation.steering > kSteerThreshold) return DriverAnimation::Right;
    if (aSituation.steering < -kSteerThreshold) return DriverAnimation::Left;
    if (std::fabs(aSituation.steering) < kSteerThreshold) return DriverAnimation::Idle;
    return DriverAnimation::None;
}

std::string_view CharacterAnimation::Suffix(DriverAnimation anAnimation) {
    // The entries stand in the order of DriverAnimation, which is used as the index. A new
    // animation needs its suffix at the same place, and Count itself is not a valid argument.
    static constexpr std::array<std::string_view, static_cast<std::size_t>(DriverAnimation::Count)> kSuffixes{
        "",
        "Idle_Animation",
        "Left_Animation",
        "Right_Animation",
        "Reverse_Animation",
        "Hit_Animation",
        "Use_Animation",
        "Yeah_Animation",
        "Victory_Animation",
        "Defeat_Animation"};
    return kSuffixes[static_cast<std::size_t>(anAnimation)];
}

} // namespace game
