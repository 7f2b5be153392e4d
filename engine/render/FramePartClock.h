// Times the parts of drawn frames (benchmarks): each mark waits for the device to finish what it was sent
// and gives the time since the previous mark to the part that just ended, so a part's time is its own
// drawing and not the wait of the one after it. Both the wall clock and the processor time of the whole
// process (the software rasteriser's threads included) are kept: on a busy machine the second still says
// what a part costs. A frame's parts join the split at its present.
#pragma once

#include "engine/render/FrameSplit.h"

#include <chrono>

namespace engine {

class RenderBackend;

class FramePartClock {
public:
    using Clock = std::chrono::steady_clock;

    bool on() const { return on_; }
    void SetOn(bool on) { on_ = on; }
    void Mark(FramePart part, RenderBackend& backend);
    // After a present at `now`: the frame's parts, when the whole frame was timed, are added to `split`.
    void Presented(Clock::time_point now, bool wholeFrame, FrameSplit& split);

private:
    bool on_ = false;
    static double ProcessSeconds();

    Clock::time_point last_ = Clock::now();
    double lastProcess_ = ProcessSeconds();
    std::array<double, kFrameParts> pending_{};
    std::array<double, kFrameParts> pendingProcess_{};
};

} // namespace engine
