#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace grovanta::platform {

// What a suspended routine is waiting for. One state is shared by a routine and
// every routine it awaits, so the scheduler always resumes the innermost one.
struct RoutineState {
    enum class Wait { None, Seconds, NextFrame, EndOfFrame, Until, Done };
    Wait wait = Wait::None;
    double resumeAt = 0;      // game time, for Seconds
    uint64_t issuedFrame = 0; // frame the wait began in; nothing resumes in that frame
    std::function<bool()> until;
    std::coroutine_handle<> leaf;
};

// A timed routine: a coroutine that waits with `co_await Seconds(0.2)`,
// `co_await NextFrame()`, `co_await EndOfFrame()`, `co_await Until(pred)` or
// `co_await OtherRoutine()`. Move-only; destroying it ends the routine.
class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        std::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation) return p.continuation;
                p.state->wait = RoutineState::Wait::Done;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.promise().state->wait == RoutineState::Wait::Done; }
    RoutineState& State() { return *handle_.promise().state; }
    std::coroutine_handle<promise_type> Handle() const { return handle_; }

    // Awaiting another routine runs it inline; the caller goes on when it ends.
    bool await_ready() const noexcept { return !handle_; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        handle_.promise().state = parent.promise().state;
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

// The frame clock's view for awaitables: set by the engine.
struct RoutineClock {
    static double Time();
    static uint64_t Frame();
};

namespace detail {
template <class Setup>
struct WaitAwaiter {
    Setup setup;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        auto& st = *h.promise().state;
        st.leaf = h;
        st.issuedFrame = RoutineClock::Frame();
        setup(st);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline auto Seconds(double seconds) {
    auto f = [seconds](RoutineState& st) {
        st.wait = RoutineState::Wait::Seconds;
        st.resumeAt = RoutineClock::Time() + seconds;
    };
    return detail::WaitAwaiter<decltype(f)>{f};
}
inline auto NextFrame() {
    auto f = [](RoutineState& st) { st.wait = RoutineState::Wait::NextFrame; };
    return detail::WaitAwaiter<decltype(f)>{f};
}
inline auto EndOfFrame() {
    auto f = [](RoutineState& st) { st.wait = RoutineState::Wait::EndOfFrame; };
    return detail::WaitAwaiter<decltype(f)>{f};
}
// A condition that holds something with a destructor (a shared pointer, a
// string) is named before it is awaited: `auto w = Until([p] {...}); co_await w;`.
// GCC 12 destroys a lambda made in a co_await's own expression twice, whether
// the routine goes on or is ended while it waits, and a shared pointer
// released twice frees what it points to while others still use it.
inline auto Until(std::function<bool()> pred) {
    auto f = [pred = std::move(pred)](RoutineState& st) {
        st.wait = RoutineState::Wait::Until;
        st.until = pred;
    };
    return detail::WaitAwaiter<decltype(f)>{f};
}

}  // namespace grovanta::platform
