// The controller of a kart driven by a person: input to steering, drive, drift and look-back, the hop that
// starts a drift, the player's race data for the displays and the computer drivers, the split-screen
// catch-up, and, once the player has finished, the result report and the autopilot that drives on.
#pragma once

#include "game/race/KartController.h"
#include "game/race/WrongWayWatch.h"

namespace game {

class KartPlayer : public KartController {
public:
    // The computer drives every human player from the start of the race (both on a split screen), with the
    // finished player's autopilot (set by the program's --autopilot switch before the race is built).
    static inline bool autopilot = false;

    // A human player while the autopilot switch is on: the computer drives it, with a computer's steering.
    static bool OnAutopilot(const KartController& aController);

    void UpdateSpecific() override;
    // Uses the first held item when the use button went down this frame.
    void UseItems();

private:
    void ReportFinish();
    void RecordFirstPlace();
    // A split-screen player's own race camera turns to the roadside view.
    void ShowResultsCamera() const;
    void Autopilot();
    // The autopilot's decisions as a recording kept them (replayDecisions), in place of new ones.
    void FollowDecisions();
    // The person's controls this frame: steering, drive, drift, look-back, item and reset.
    DriverInput ReadDevices() const;
    void ApplyInput();
    void DebugKeys();
    void WritePlayerData();
    // Whether the wrong-way notice shows: only for a player racing, by the heading against the path.
    bool WatchWrongWay();
    void SplitScreenCatchUp();

    WrongWayWatch pWrongWay;
};

} // namespace game
