// The wrong-way rule over time.
#include "game/race/WrongWayWatch.h"

namespace game {

bool WrongWayWatch::Update(float aHeadingDot, float aSeconds) {
    if (aHeadingDot < kAgainstDot) {
        pSecondsAgainst += aSeconds;
        // Time adds up across frames: at 0.4 seconds a frame the third one, at 1.2, shows the
        // notice.
        if (pSecondsAgainst > kSeconds) pShowing = true;
    } else {
        pSecondsAgainst = 0.0f;
        // A dot of 0.2 restarts the count but leaves a shown notice up.
        if (aHeadingDot > kTurnedRoundDot) pShowing = false;
    }
    return pShowing;
}

void WrongWayWatch::Clear() {
    pSecondsAgainst = 0.0f;
    pShowing = false;
}

} // namespace game
