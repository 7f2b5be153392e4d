// The sequence scheduler of a runtime: runs each started sequence to its first wait, resumes it when the
// wait is over (in the update pass or the end-of-frame pass), and stops it on request or with its owner.
#pragma once

#include "engine/scene/Sequence.h"
#include "engine/scene/Time.h"

#include <cstdint>
#include <vector>

namespace engine {

class Component;

class SequenceScheduler {
public:
    explicit SequenceScheduler(const TimeState& time);
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Takes the coroutine and runs it at once to its first wait. Returns an id for Stop.
    std::uint64_t Add(Component* owner, Sequence::Handle handle);
    void Stop(Component* owner, std::uint64_t id);
    void StopAll(Component* owner);
    // Resumes every sequence whose wait is over: the update pass, or the pass after the frame is drawn.
    void Run(bool endOfFrame);
    // Ends every sequence without resuming it.
    void Clear();
    // Whether the end-of-frame pass is running (a wait started there is first checked a frame later).
    bool inEndOfFrame() const { return inEndOfFrame_; }

private:
    struct SequenceRecord {
        Component* owner;
        std::uint64_t id;
        Sequence::Handle root;
    };

    // Runs a sequence on to its next wait; false once it has ended or was stopped.
    bool Advance(SequenceRecord& record, bool endOfFrame);
    // Resumes the innermost running part of a sequence when its wait is over; false when it has ended.
    bool Resume(SequenceRecord& record, bool endOfFrame);
    void End(SequenceRecord& record);
    // Asks the running sequences that match to end at their next wait; a sequence's first run, inside
    // Add, is not in the list of sequences yet but is found here.
    void RequestStops(Component* owner, const std::uint64_t* id);
    bool WaitIsOver(const SequenceWait& wait, bool endOfFrame) const;

    const TimeState& time_;
    std::vector<SequenceRecord> sequences_;
    // Sequences being resumed right now (one inside another when a sequence starts a sequence), and those
    // of them asked to stop meanwhile: they end at their next wait, never under their own feet.
    std::vector<SequenceRecord> runningSequences_;
    std::vector<Sequence::Handle> stopsRequested_;
    std::uint64_t nextSequenceId_ = 1;
    bool inEndOfFrame_ = false;
};

} // namespace engine
