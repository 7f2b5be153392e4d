// Frame part timings.
#include "engine/render/FramePartClock.h"

#include "engine/render/RenderBackend.h"

#include <ctime>

namespace engine {

// Gathers each part's wall and process time in pending sums as marks arrive, and adds them to the
// split only when Presented closes a wholly timed frame. Presented then picks whether the next
// frame is measured.
const char* FrameSplit::Name(FramePart part) {
    // Indexed by FramePart, so the order must match the enum.
    static const char* const names[kFrameParts] = {
        "update and the rest", "culling", "shadow", "scene", "post", "blit",
        "reflections",         "overlay", "present"};
    return names[static_cast<std::size_t>(part)];
}

double FramePartClock::ProcessSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

void FramePartClock::Mark(FramePart part, RenderBackend& backend) {
    if (!measuring()) return;
    backend.Finish();
    const Clock::time_point now = Clock::now();
    const double process = ProcessSeconds();
    const auto index = static_cast<std::size_t>(part);
    pending_[index] += std::chrono::duration<double>(now - last_).count();
    pendingProcess_[index] += process - lastProcess_;
    last_ = now;
    lastProcess_ = process;
}

bool FramePartClock::Presented(Clock::time_point now, bool wholeFrame, FrameSplit& split) {
    const double process = on_ ? ProcessSeconds() : 0.0;
    if (measuring() && wholeFrame) {
        const auto present = static_cast<std::size_t>(FramePart::Present);
        pending_[present] += std::chrono::duration<double>(now - last_).count();
        pendingProcess_[present] += process - lastProcess_;
        for (std::size_t i = 0; i < kFrameParts; ++i) {
            split.seconds[i] += pending_[i];
            split.processSeconds[i] += pendingProcess_[i];
        }
    }
    // Cleared even when the frame was not added, so a partly timed frame leaves nothing behind for
    // the next.
    pending_ = {};
    pendingProcess_ = {};
    last_ = now;
    lastProcess_ = process;
    // Read before the next line changes the state, because the result describes the frame just
    // presented. Presents 8, 16 and so on switch measuring on for the frame that follows.
    const bool waited = measuring();
    measuring_ = ++presented_ % kMeasureEvery == 0;
    return !waited;
}

} // namespace engine
