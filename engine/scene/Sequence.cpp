// The wait awaitables: they stamp the clock they wait on when the sequence suspends.
#include "engine/scene/Sequence.h"

#include "engine/scene/Runtime.h"

namespace engine {

// Until now wait.until held a duration; the current clock turns it into a deadline.
// WaitForSeconds(3) reached at game time 10 gives 13. The finished wait moves into the promise of
// the coroutine that suspended, where the scheduler reads it.
void SequenceWaitAwaiter::await_suspend(Sequence::Handle handle) {
    Runtime& runtime = Runtime::Current();
    const TimeState& time = runtime.time();
    wait.startFrame = time.frameCount;
    // Tells an end-of-frame wait begun in that very pass from one begun earlier in the frame,
    // which may still end in it.
    wait.startedAtEndOfFrame = runtime.inEndOfFrame();
    if (wait.kind == SequenceWait::Kind::GameSeconds) wait.until += time.time;
    if (wait.kind == SequenceWait::Kind::RealSeconds) wait.until += time.realtimeSinceStartup;
    handle.promise().wait = std::move(wait);
}

SequenceWaitAwaiter WaitForSeconds(float seconds) {
    return {{SequenceWait::Kind::GameSeconds, static_cast<double>(seconds), 0, false, {}}};
}

SequenceWaitAwaiter WaitForRealSeconds(float seconds) {
    return {{SequenceWait::Kind::RealSeconds, static_cast<double>(seconds), 0, false, {}}};
}

SequenceWaitAwaiter NextFrame() {
    return {{SequenceWait::Kind::NextFrame, 0.0, 0, false, {}}};
}

SequenceWaitAwaiter WaitForEndOfFrame() {
    return {{SequenceWait::Kind::EndOfFrame, 0.0, 0, false, {}}};
}

SequenceWaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{SequenceWait::Kind::Until, 0.0, 0, false, std::move(condition)}};
}

// The condition is inverted, so the scheduler needs only the one Until kind.
SequenceWaitAwaiter WaitWhile(std::function<bool()> condition) {
    return WaitUntil([keepWaiting = std::move(condition)] { return !keepWaiting(); });
}

} // namespace engine
