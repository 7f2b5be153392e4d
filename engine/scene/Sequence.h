// Sequences: C++20 coroutines that wait across frames, owned by a component and ended with it.
//
//   Sequence Countdown() {
//       co_await WaitForSeconds(3.0f);    // game time: stops while the time scale is 0
//       co_await WaitForRealSeconds(1.0f); // real time
//       co_await NextFrame();
//       co_await WaitForEndOfFrame();      // after this frame has been drawn
//       co_await WaitUntil([&] { return ready; });
//       co_await OtherSequence();          // runs a nested sequence to its end
//   }
// A wait started in a frame is first checked in the next frame. Exceptions end the sequence and are logged.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct SequenceWait {
    enum class Kind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until };
    Kind kind = Kind::None;
    double until = 0.0;  // game or real time at which the wait ends
    long startFrame = 0; // frame in which the wait began
    bool startedAtEndOfFrame = false;
    std::function<bool()> condition;
};

class Sequence {
public:
    struct promise_type {
        SequenceWait wait;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle handle) : handle_(handle) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a sequence runs it nested: the outer sequence continues when the inner one has finished.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(Handle outer) noexcept { outer.promise().child = release(); }
    void await_resume() const noexcept {}

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Fills the innermost promise's wait; the runtime supplies the clock values.
struct SequenceWaitAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle);
    void await_resume() const noexcept {}
};

SequenceWaitAwaiter WaitForSeconds(float seconds);
SequenceWaitAwaiter WaitForRealSeconds(float seconds);
SequenceWaitAwaiter NextFrame();
SequenceWaitAwaiter WaitForEndOfFrame();
SequenceWaitAwaiter WaitUntil(std::function<bool()> condition);
SequenceWaitAwaiter WaitWhile(std::function<bool()> condition);

} // namespace engine
