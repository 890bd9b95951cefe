#pragma once
// Seconds left of a pausable clock, for timed logic that a HUD also reads (a booster's bar, an
// offer's dial). It counts down in float steps of the clock's frame time, once per tick, and
// stands still while the clock is paused or its own hold says so.
//
// Start counts the frame it is started in, as a routine that takes the frame's time off before its
// first wait: started before this frame's tick, the tick counts it; started after (later in the
// frame, or between frames), that tick's time comes off at once. Reset refills without that.
//
// Float steps drift from the clock's time (1 s of 1/60 steps ends on the 61st frame, where
// clock.Seconds(1) ends on the 60th): keep one timer on one of the two.
#include <functional>

#include "engine/routine/Routine.h"

namespace engine {

class PausableClock;

class Countdown {
public:
    // Counts on the scaled clock that never pauses.
    Countdown();
    explicit Countdown(PausableClock& clock);
    ~Countdown();
    Countdown(const Countdown&) = delete;
    Countdown& operator=(const Countdown&) = delete;

    // `seconds` from now, this frame counted (see above). 0 or less is done at once.
    void Start(float seconds);
    // `seconds` left, counted from the next tick: the refill of a running countdown, or the next
    // round of a periodic one after it fired.
    void Reset(float seconds);
    // Stands still where it is: not running, not done, remaining() keeps what was left.
    void Stop();
    // Stopped with nothing left.
    void Clear();

    // Asked at each tick (and at a Start after the tick) while it runs: true holds it this frame.
    // May capture its owner: it is asked only while this countdown lives.
    void SetHold(std::function<bool()> holding) { m_hold = std::move(holding); }

    // Seconds left, never below 0.
    float remaining() const { return m_left > 0.0f ? m_left : 0.0f; }
    // The seconds of the last Start or Reset.
    float length() const { return m_length; }
    // Counting: started and not yet at 0.
    bool running() const { return m_running; }
    // Reached 0 since the last Start or Reset.
    bool done() const { return m_done; }

private:
    friend class PausableClock;
    void Count(float dtSeconds);
    void Run(float seconds);
    void ClockGone();

    PausableClock* m_clock = nullptr;
    std::function<bool()> m_hold;
    float m_left = 0.0f;
    float m_length = 0.0f;
    bool m_running = false;
    bool m_done = false;
};

namespace Wait {
// Resumes once the countdown has reached 0 (no wait when it already has; a stopped one never does).
inline Awaiter Done(const Countdown& countdown) {
    return Until([c = &countdown] { return c->done(); });
}
}  // namespace Wait

}  // namespace engine
