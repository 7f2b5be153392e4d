// The time trial of a race scene: the player alone on a clear track against the record. Once the race is
// built it has the player's kart step with the physics, records the run, and builds the ghost of the best
// run beside it; both start from the pole's exact pose when the race starts. It keeps the splits against
// the ghost, drops a ghost that drifted from its recorded run, and at the finish keeps the run as the new
// ghost when it is the best. Registered as Scripts.timeTrial; the race display and the results read it.
#pragma once

#include "engine/scene/Component.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace game {

class GhostDriver;
class GhostRecorder;
class KartPlayer;
class Replay;

class TimeTrial : public engine::Component {
public:
    // Seconds a split, the gap at the finish or the notice of a dropped ghost stays on the display.
    static constexpr float kNoticeSeconds = 4.0f;

    // What became of the run and its ghost, for the command line's report.
    struct Summary {
        bool finished = false;
        float time = 0.0f;
        std::optional<float> recordBefore;
        bool newRecord = false;
        bool ghostRaced = false;              // a ghost was loaded and raced
        int ghostCheckpoints = 0;             // checkpoints the ghost matched
        std::optional<float> ghostDrifted;    // seconds into the race it drifted
        std::optional<std::size_t> keptBytes; // the run became the ghost: the file's size
        int laps = 0;
    };

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // The track's record when the run began; nothing without one or off the standard race length.
    std::optional<float> RecordToBeat() const { return pSummary.recordBefore; }
    // The split against the ghost at the last line both crossed, or at the finish the gap to the record,
    // while it shows; seconds, positive when behind.
    std::optional<float> ShownGap() const;
    // The notice of a dropped ghost shows.
    bool ShowsGhostDropped() const;
    // The finish: the time, the record, the ghost kept. Done once; the command line's report asks for it
    // when the race is over, the scene's own frame otherwise.
    void Finish();
    const Summary& Result() const { return pSummary; }

    // A gap as the display shows it: "+1.25" behind, "-0.40" ahead, minutes past a minute ("+1:02.50").
    static std::string GapText(float aSeconds);

private:
    void SetUp();
    void BuildGhost(Replay aGhost);
    void PlaceOnPole();
    void TakeSplits();
    void DropGhost();
    void KeepRunAsGhost();
    void Notice(std::optional<float> aGap);

    bool pSetUp = false;
    bool pPlacedOnPole = false;
    bool pStandardLength = false;
    engine::Ref<KartPlayer> pPlayer;
    engine::Ref<GhostRecorder> pRecorder;
    engine::Ref<GhostDriver> pGhost;
    std::optional<std::size_t> pGhostTicks; // the stored ghost's length, while it can be trusted
    std::vector<float> pPlayerSplits;       // race time at each line crossing after the start
    std::vector<float> pGhostSplits;
    std::optional<float> pGap;
    bool pGhostDropped = false;
    double pNoticeUntil = 0.0;
    Summary pSummary;
};

} // namespace game
