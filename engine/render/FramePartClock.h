// Times the parts of drawn frames (benchmarks): each mark waits for the device to finish what it was sent
// and gives the time since the previous mark to the part that just ended, so a part's time is its own
// drawing and not the wait of the one after it. Both the wall clock and the processor time of the whole
// process (the software rasteriser's threads included) are kept: on a busy machine the second still says
// what a part costs. A frame's parts join the split at its present.
//
// The waits slow the frame they are in, the more the more parts it has (a split screen has two cameras).
// So one frame in kMeasureEvery is measured part by part and the frames between run as a player's do;
// before a measured frame the device finishes what those frames queued, and that wait counts to them.
#pragma once

#include "engine/render/FrameSplit.h"

#include <chrono>

namespace engine {

class RenderBackend;

class FramePartClock {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr long kMeasureEvery = 8;

    bool on() const { return on_; }
    void SetOn(bool on) { on_ = on; }
    // Whether the frame being drawn is measured part by part.
    bool measuring() const { return on_ && measuring_; }
    // Whether the frame after the one being drawn is.
    bool measuringNext() const { return on_ && (presented_ + 1) % kMeasureEvery == 0; }
    // Nothing unless the frame is measured.
    void Mark(FramePart part, RenderBackend& backend);
    // After a present at `now`: the frame's parts, when the whole frame was timed, are added to `split`.
    // Returns whether the frame ran as a player's does, without waits of its own.
    bool Presented(Clock::time_point now, bool wholeFrame, FrameSplit& split);

private:
    bool on_ = false;
    bool measuring_ = false;
    long presented_ = 0;
    static double ProcessSeconds();

    Clock::time_point last_ = Clock::now();
    double lastProcess_ = ProcessSeconds();
    std::array<double, kFrameParts> pending_{};
    std::array<double, kFrameParts> pendingProcess_{};
};

} // namespace engine
