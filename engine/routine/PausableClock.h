#pragma once
// A clock of seconds that stands still while it is paused: the time of a game that stops for a
// pause panel while the frame, the UI and its tweens go on.
//
//   PausableClock clock([] { return menuOpen; });
//   co_await clock.Seconds(5);     // five seconds of this clock
//   Countdown left(clock);         // or a countdown a HUD reads (see Countdown.h)
//
// Every live clock is ticked once per frame at the start of the routine phase, before routines
// resume: it asks its pause predicate (or reads its flag), then counts the frame's scaled
// deltaTime unless paused, and ticks its countdowns. Readers after the tick all see one value for
// the frame; readers before it (input, physics, Update) see the previous frame's.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Countdown;

class PausableClock {
public:
    // `paused` is asked once per frame, at the tick; without one the flag of SetPaused holds.
    explicit PausableClock(std::function<bool()> paused = {});
    ~PausableClock();
    PausableClock(const PausableClock&) = delete;
    PausableClock& operator=(const PausableClock&) = delete;

    // The flag read at the tick when there is no predicate.
    void SetPaused(bool paused) { m_pausedFlag = paused; }
    // Paused as of this frame's tick (the last one between frames).
    bool Paused() const { return m_paused; }
    // Seconds counted since the clock was made.
    double time() const { return m_time; }
    // Seconds the last tick counted: 0 when it was paused.
    float deltaTime() const { return m_deltaTime; }
    // Has the current frame's tick happened? Between frames: the tick of the frame just completed.
    bool tickedThisFrame() const;

    // Awaitable: resumes in the routine phase of the first frame on which this clock has counted
    // `seconds` since the await (awaited before this frame's tick, that tick is the first).
    Wait::Awaiter Seconds(float seconds) { return Wait::ClockSeconds(*this, seconds); }
    // Expires with the clock: a wait on a clock that goes ends instead of hanging.
    std::weak_ptr<void> AliveToken() const { return m_alive; }

    // The frame: every live clock, in the order they were made, by the frame's scaled deltaTime.
    static void TickAll();

    // Scaled frame time that never pauses (it stops only with Time::timeScale): the clock of a
    // countdown that must run while the game is stopped, such as an offer's.
    static PausableClock& Scaled();

private:
    friend class Countdown;
    void Tick(float dtSeconds);
    void Attach(Countdown* countdown);
    void Detach(Countdown* countdown);

    std::function<bool()> m_pausePredicate;
    bool m_pausedFlag = false;
    bool m_paused = false;
    double m_time = 0.0;
    float m_deltaTime = 0.0f;
    int64_t m_tickFrame = -1;
    std::vector<Countdown*> m_countdowns;  // the running ones; null where one left during a tick
    bool m_ticking = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace engine
