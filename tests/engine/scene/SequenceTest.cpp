// Sequences: waits on game and real time, frames, end of frame, conditions, nesting, and their owner's life.
#include "SceneTestSupport.h"

namespace engine::testing {
namespace {

// Runs coroutines that log or count their progress, so the tests can tell in which frame each wait
// ended. StartSequence runs a sequence at once up to its first wait, and each Tick then resumes
// those whose wait is over. Deactivating or destroying the owning object ends its sequences, while
// disabling the component does not. The last test does the same for delayed and repeated calls.
class Sequencer : public Component {
public:
    std::vector<std::string> log;
    bool ready = false;

    Sequence Countdown() {
        log.push_back("start");
        co_await WaitForSeconds(3.0f);
        // Logs game time in hundredths of a second; adding 0.5 rounds to the nearest, so 2.9999
        // still gives 300.
        log.push_back("green@" + std::to_string(static_cast<int>(Time::time() * 100.0f + 0.5f)));
        co_await WaitForRealSeconds(1.0f);
        log.push_back("go");
    }
    Sequence Inner() {
        log.push_back("inner");
        co_await NextFrame();
        log.push_back("inner done");
    }
    Sequence Outer() {
        // Inner starts right away as part of this sequence, and Outer goes on in the same frame in
        // which Inner ends.
        co_await Inner();
        log.push_back("outer");
        co_await WaitUntil([this] { return ready; });
        log.push_back("ready");
    }
    Sequence Forever() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    Sequence Failing() {
        // Waits first, so that the exception is thrown inside a frame and not out of
        // StartSequence.
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    int ticks = 0;
};

TEST_F(SceneTest, WaitForSecondsUsesGameTimeAndRealSecondsIgnoresThePause) {
    auto* sequencer = GameObject::Create("Seq")->AddComponent<Sequencer>();
    sequencer->StartSequence(sequencer->Countdown());
    EXPECT_EQ(sequencer->log, (std::vector<std::string>{"start"})); // ran at once to its first wait
    // 149 frames of 0.02 s make 2.98 s, just short of the wait; one more reaches 3 s.
    Frames(149);
    EXPECT_EQ(sequencer->log.size(), 1u);
    Frames(1);
    ASSERT_EQ(sequencer->log.size(), 2u);
    EXPECT_EQ(sequencer->log[1], "green@300");
    Time::setTimeScale(0.0f);
    // With game time stopped, 49 frames make 0.98 s of real time. Two more make 1.02 s, so the
    // check does not hang on rounding at exactly 1 s.
    Frames(49);
    EXPECT_EQ(sequencer->log.size(), 2u);
    Frames(2);
    EXPECT_EQ(sequencer->log.back(), "go");
}

TEST_F(SceneTest, AWaitStartedThisFrameTicksFromTheNext) {
    auto* sequencer = GameObject::Create("Seq")->AddComponent<Sequencer>();
    sequencer->StartSequence(sequencer->Forever());
    // The first count comes from StartSequence itself, before any frame; after that there is one
    // per frame.
    EXPECT_EQ(sequencer->ticks, 1);
    Frames(1);
    EXPECT_EQ(sequencer->ticks, 2);
    Frames(3);
    EXPECT_EQ(sequencer->ticks, 5);
}

TEST_F(SceneTest, NestedSequencesAndConditions) {
    auto* sequencer = GameObject::Create("Seq")->AddComponent<Sequencer>();
    sequencer->StartSequence(sequencer->Outer());
    EXPECT_EQ(sequencer->log, (std::vector<std::string>{"inner"}));
    Frames(1);
    EXPECT_EQ(sequencer->log, (std::vector<std::string>{"inner", "inner done", "outer"}));
    Frames(5);
    EXPECT_EQ(sequencer->log.size(), 3u);
    sequencer->ready = true;
    Frames(1);
    EXPECT_EQ(sequencer->log.back(), "ready");
}

TEST_F(SceneTest, SequencesEndWithTheirOwnerAndOnDeactivation) {
    GameObject* object = GameObject::Create("Seq");
    auto* sequencer = object->AddComponent<Sequencer>();
    sequencer->StartSequence(sequencer->Forever());
    sequencer->setEnabled(false);
    Frames(2);
    EXPECT_EQ(sequencer->ticks, 3); // disabling the component does not stop it
    object->SetActive(false);
    Frames(2);
    EXPECT_EQ(sequencer->ticks, 3);
    object->SetActive(true);
    sequencer->StartSequence(sequencer->Forever());
    Object::Destroy(object);
    // Both raw pointers dangle after these frames, so nothing is checked through them.
    Frames(3); // destroyed with its owner: nothing touches freed memory
}

// A sequence that switches its own object off (a pause that hides the panel running it): it finishes the
// step it is in, with its frame intact, and never runs again.
class SelfStopper : public Component {
public:
    std::vector<std::string> log;
    Sequence HideMyself() {
        std::string note = "before";
        co_await NextFrame();
        gameObject()->SetActive(false);
        // `note` lives in the coroutine's frame. Writing it here would touch freed memory if
        // switching the object off destroyed the sequence on the spot.
        note = "after";
        log.push_back(note);
        // Awaiting another sequence counts as a wait too, so Inner never gets to its first line.
        co_await Inner();
        log.push_back("never");
    }
    // Switches its owner off while StartSequence is still running it, before it has reached any
    // wait.
    Sequence FirstRunStop() {
        gameObject()->SetActive(false);
        log.push_back("first run ends its step");
        co_await NextFrame();
        log.push_back("never");
    }
    Sequence Inner() {
        log.push_back("never inner");
        co_return;
    }
};

TEST_F(SceneTest, ASequenceThatSwitchesItsOwnerOffEndsAtItsNextWait) {
    GameObject* object = GameObject::Create("Panel");
    auto* stopper = object->AddComponent<SelfStopper>();
    stopper->StartSequence(stopper->HideMyself());
    Frames(3);
    EXPECT_EQ(stopper->log, std::vector<std::string>{"after"});

    object->SetActive(true);
    stopper->log.clear();
    stopper->StartSequence(stopper->FirstRunStop());
    // Switching the object on again before the next frame does not bring the ended sequence back.
    object->SetActive(true);
    Frames(2);
    EXPECT_EQ(stopper->log, std::vector<std::string>{"first run ends its step"});
}

TEST_F(SceneTest, StopSequenceAndErrorsEndOnlyThatSequence) {
    auto* sequencer = GameObject::Create("Seq")->AddComponent<Sequencer>();
    auto id = sequencer->StartSequence(sequencer->Forever());
    sequencer->StartSequence(sequencer->Failing());
    Frames(2);
    // One count at the start and one in each of two frames: the exception in the other sequence
    // did not stop this one.
    EXPECT_EQ(sequencer->ticks, 3);
    sequencer->StopSequence(id);
    Frames(2);
    EXPECT_EQ(sequencer->ticks, 3);
}

class EndOfFrameProbe : public Component {
public:
    // Must be set before the first frame, because LateUpdate writes through it unchecked.
    std::vector<std::string>* log = nullptr;
    void LateUpdate() override { log->push_back("late"); }
    Sequence Probe() {
        co_await WaitForEndOfFrame();
        log->push_back("end of frame");
        co_await WaitForEndOfFrame();
        log->push_back("end of next frame");
    }
};

// The second wait begins during the end of a frame and has to last until the end of the next one,
// which is why a second "late" stands between the two entries.
TEST_F(SceneTest, EndOfFrameComesAfterLateUpdate) {
    auto* probe = GameObject::Create("Probe")->AddComponent<EndOfFrameProbe>();
    probe->log = &log;
    Frames(1);
    log.clear();
    probe->StartSequence(probe->Probe());
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "end of frame", "late", "end of next frame"}));
}

TEST_F(SceneTest, InvokeRunsOnGameTimeAndCanBeCancelled) {
    auto* component = GameObject::Create("Invoker")->AddComponent<Sequencer>();
    int once = 0, repeated = 0;
    component->Invoke(
        "Once", [&] { ++once; }, 0.5f);
    component->InvokeRepeating(
        "Tick", [&] { ++repeated; }, 0.1f, 0.1f);
    EXPECT_TRUE(component->IsInvoking("Once"));
    // 25 frames make 0.5 s: Once is due, and Tick has come round at 0.1, 0.2 and so on up to 0.5,
    // about five times. The tolerance of one covers rounding at the edges.
    Frames(25);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(component->IsInvoking("Once"));
    EXPECT_NEAR(repeated, 5, 1);
    component->CancelInvoke("Tick");
    int before = repeated;
    Frames(25);
    EXPECT_EQ(repeated, before);
}

} // namespace
} // namespace engine::testing
