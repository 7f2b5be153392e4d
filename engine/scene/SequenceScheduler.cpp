// The sequences of a runtime: started, resumed when their wait is over, stopped with their owner.
#include "engine/scene/SequenceScheduler.h"

#include "engine/platform/Log.h"

#include <algorithm>

namespace engine {

// The clock is held by reference, so the TimeState must outlive the scheduler.
SequenceScheduler::SequenceScheduler(const TimeState& time) : time_(time) {}

SequenceScheduler::~SequenceScheduler() {
    Clear();
}

namespace {
// The child handle is read first because the promise holding it dies with the frame. A nested
// sequence gave up its handle when it was awaited, so destroying the outer frame does not destroy
// the inner one too.
void DestroyChain(Sequence::Handle handle) {
    while (handle) {
        Sequence::Handle child = handle.promise().child;
        handle.destroy();
        handle = child;
    }
}
} // namespace

// The id is valid even when the sequence ends in its first run; Stop then finds nothing to match.
std::uint64_t SequenceScheduler::Add(Component* owner, Sequence::Handle handle) {
    std::uint64_t id = nextSequenceId_++;
    SequenceRecord record{owner, id, handle};
    // Runs at once to its first wait, as a started sequence should.
    if (!Advance(record, inEndOfFrame_)) {
        DestroyChain(record.root);
        return id;
    }
    // Stored only once it has reached a wait, so sequences_ takes in no sequence that ended at
    // once.
    sequences_.push_back(record);
    return id;
}

// A sequence on the stack is only marked by RequestStops; one that is waiting is destroyed right
// away by End.
void SequenceScheduler::Stop(Component* owner, std::uint64_t id) {
    RequestStops(owner, &id);
    for (SequenceRecord& record : sequences_)
        if (record.owner == owner && record.id == id && record.root) End(record);
}

void SequenceScheduler::StopAll(Component* owner) {
    RequestStops(owner, nullptr);
    for (SequenceRecord& record : sequences_)
        if (record.owner == owner && record.root) End(record);
}

// A null id matches every running sequence of the owner. Each root is listed once because Advance
// erases a single entry; a leftover handle could match a later coroutine placed at the same
// address.
void SequenceScheduler::RequestStops(Component* owner, const std::uint64_t* id) {
    for (const SequenceRecord& running : runningSequences_)
        if (running.owner == owner && (!id || running.id == *id) &&
            std::find(stopsRequested_.begin(), stopsRequested_.end(), running.root) == stopsRequested_.end())
            stopsRequested_.push_back(running.root);
}

void SequenceScheduler::End(SequenceRecord& record) {
    // A sequence that stops itself (its owner switched off from inside it, say) is still on the stack: it
    // ends when it next waits.
    const bool running = std::any_of(runningSequences_.begin(), runningSequences_.end(),
                                     [&](const SequenceRecord& r) { return r.root == record.root; });
    if (running) return;
    DestroyChain(record.root);
    // The slot is emptied, not erased, so that the indices of a Run in progress stay right; Run
    // removes it after its loop.
    record.root = {};
}

bool SequenceScheduler::WaitIsOver(const SequenceWait& wait, bool endOfFrame) const {
    using Kind = SequenceWait::Kind;
    if (wait.kind == Kind::None) return true;
    // A wait begun during the update of frame 7 ends in frame 7's end pass; one begun in that end
    // pass lasts until frame 8's.
    if (wait.kind == Kind::EndOfFrame)
        return endOfFrame && (time_.frameCount > wait.startFrame || !wait.startedAtEndOfFrame);
    // The remaining kinds end only in the update pass of a later frame, which is all that
    // NextFrame asks for.
    if (endOfFrame || time_.frameCount <= wait.startFrame) return false;
    switch (wait.kind) {
    case Kind::NextFrame:
        return true;
    case Kind::GameSeconds:
        // With a deadline of 3.0, a clock at 2.999995 already counts as there.
        return time_.time + TimeState::kDeadlineTolerance >= wait.until;
    case Kind::RealSeconds:
        return time_.realtimeSinceStartup + TimeState::kDeadlineTolerance >= wait.until;
    case Kind::Until:
        return wait.condition();
    default:
        return true;
    }
}

// The record is on the running stack only while Resume works. A stop requested meanwhile turns the
// result to false, which tells the caller to destroy the chain.
bool SequenceScheduler::Advance(SequenceRecord& record, bool endOfFrame) {
    if (!record.root) return false;
    const Sequence::Handle root = record.root;
    runningSequences_.push_back(record);
    const bool running = Resume(record, endOfFrame);
    runningSequences_.pop_back();
    const auto stop = std::find(stopsRequested_.begin(), stopsRequested_.end(), root);
    if (stop == stopsRequested_.end()) return running;
    stopsRequested_.erase(stop);
    return false;
}

bool SequenceScheduler::Resume(SequenceRecord& record, bool endOfFrame) {
    for (;;) {
        if (!record.root) return false;
        // Only the deepest nested sequence can go on, so the chain is followed to its end,
        // remembering the one just above.
        Sequence::Handle innermost = record.root;
        Sequence::Handle parent;
        while (innermost.promise().child) {
            parent = innermost;
            innermost = innermost.promise().child;
        }
        if (innermost.done()) {
            if (innermost.promise().error) {
                try {
                    std::rethrow_exception(innermost.promise().error);
                } catch (const std::exception& error) {
                    Log::Write(LogLevel::Exception,
                               std::string("Sequence ended by an error: ") + error.what());
                } catch (...) {
                    Log::Write(LogLevel::Exception, "Sequence ended by an unknown error");
                }
                // An error at any depth ends the whole sequence; it is logged and not passed to
                // the outer coroutine.
                return false;
            }
            if (!parent) return false;
            innermost.destroy();
            parent.promise().child = {};
            continue; // the outer sequence goes on at once
        }
        if (!WaitIsOver(innermost.promise().wait, endOfFrame)) return true;
        // Cleared before resuming because awaiting a nested sequence sets a child but no wait. An
        // old wait left here would be tested again once the child had finished.
        innermost.promise().wait = {};
        innermost.resume();
        // Stopped from inside: no further step, even where the next wait is over at once.
        if (std::find(stopsRequested_.begin(), stopsRequested_.end(), record.root) != stopsRequested_.end())
            return false;
    }
}

void SequenceScheduler::Run(bool endOfFrame) {
    inEndOfFrame_ = endOfFrame;
    // The count is fixed first, so sequences started during this pass, already run to their first
    // wait by Add, are not resumed until a later one.
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied: a resumed sequence may start others, which grows the list.
        SequenceRecord record = sequences_[i];
        if (!record.root) continue;
        bool running = Advance(record, endOfFrame);
        if (!sequences_[i].root) continue; // stopped from inside
        if (!running) {
            DestroyChain(sequences_[i].root);
            sequences_[i].root = {};
        }
    }
    sequences_.erase(
        std::remove_if(sequences_.begin(), sequences_.end(), [](const auto& r) { return !r.root; }),
        sequences_.end());
    inEndOfFrame_ = false;
}

// Frames are destroyed without End's check for running ones, so this must not be called from
// inside a sequence.
void SequenceScheduler::Clear() {
    for (SequenceRecord& record : sequences_)
        DestroyChain(record.root);
    sequences_.clear();
}

} // namespace engine
