#pragma once
// Timed routines as C++20 coroutines, owned by a component:
//
//   Routine Blink() {
//       co_await Wait::Seconds(5);       // scaled time (clock.Seconds(5): a pausable clock)
//       shield->SetActive(false);
//   }
//   StartRoutine(Blink());
//
// A routine runs synchronously up to its first wait, then resumes in the frame's routine phase
// (EndOfFrame waits resume after rendering). `co_await Other()` runs a nested routine to its end.
// A routine ends with its owner (destroyed, or its object deactivated) or when stopped.
//
// Trap (GCC 12): temporaries of a co_await full-expression can be destroyed twice. A lambda passed
// to Wait::Until/While may capture only trivially destructible values (pointers, numbers); to
// capture a shared_ptr or string, bind the awaiter first: `auto w = Wait::Until(...); co_await w;`.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class RoutineTask;
class PausableClock;

class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(m_handle); }
    Handle release() { return std::exchange(m_handle, {}); }

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept;
    void await_resume() noexcept {}

private:
    Handle m_handle;
};

// Identifies a started routine; reads as not running once it ended or was stopped.
struct RoutineHandle {
    uint64_t id = 0;
    bool running() const;
    explicit operator bool() const { return running(); }
};

namespace Wait {
enum class Kind { NextFrame, EndOfFrame, Seconds, SecondsRealtime, Frames, Until, ClockSeconds };

struct Awaiter {
    Awaiter(Kind k, double a = 0, std::function<bool()> p = {})
        : kind(k), amount(a), predicate(std::move(p)) {}
    Awaiter(PausableClock& c, double seconds) : kind(Kind::ClockSeconds), amount(seconds), clock(&c) {}
    Kind kind;
    double amount = 0;  // seconds or frames
    std::function<bool()> predicate;
    PausableClock* clock = nullptr;  // ClockSeconds only
    bool await_ready() const;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame's routine phase.
inline Awaiter NextFrame() {
    return Awaiter(Kind::NextFrame);
}
// Resumes after this frame is rendered.
inline Awaiter EndOfFrame() {
    return Awaiter(Kind::EndOfFrame);
}
// Resumes on the first frame at least `seconds` of scaled time later (frozen while timeScale is 0).
inline Awaiter Seconds(float seconds) {
    return Awaiter(Kind::Seconds, seconds);
}
// Resumes on the first frame on which `clock` has counted `seconds` since the await; stands still
// while the clock is paused (see PausableClock.h).
inline Awaiter ClockSeconds(PausableClock& clock, float seconds) {
    return Awaiter(clock, seconds);
}
// Same, in real (unscaled) time.
inline Awaiter SecondsRealtime(float seconds) {
    return Awaiter(Kind::SecondsRealtime, seconds);
}
// Resumes `frames` frames later (1 == NextFrame).
inline Awaiter Frames(int frames) {
    return Awaiter(Kind::Frames, static_cast<double>(frames));
}
// Resumes on the first routine phase where the predicate holds; no wait when it already holds.
inline Awaiter Until(std::function<bool()> predicate) {
    return Awaiter(Kind::Until, 0, std::move(predicate));
}
inline Awaiter While(std::function<bool()> predicate) {
    return Awaiter(Kind::Until, 0, [p = std::move(predicate)] { return !p(); });
}
}  // namespace Wait

}  // namespace engine
