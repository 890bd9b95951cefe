/*
 * Counts seconds down as its clock calls Count. Run sets the state and attaches to the clock,
 * which drops the countdown once it no longer runs; ClockGone ends a running one when the clock
 * dies first.
 */
#include "engine/routine/Countdown.h"

#include "engine/core/Log.h"
#include "engine/routine/PausableClock.h"

namespace engine {

Countdown::Countdown() : Countdown(PausableClock::Scaled()) {}

Countdown::Countdown(PausableClock& clock) : m_clock(&clock) {}

Countdown::~Countdown() {
    if (m_clock) m_clock->Detach(this);
}

void Countdown::Start(float seconds) {
    Run(seconds);
    // With 5 s started after a tick of 0.1 s, 4.9 s remain at once; if the clock was paused, that
    // tick's time is 0.
    if (m_running && m_clock->tickedThisFrame()) Count(m_clock->deltaTime());
}

void Countdown::Reset(float seconds) {
    Run(seconds);
}

void Countdown::Stop() {
    m_running = m_done = false;
    if (m_clock) m_clock->Detach(this);
}

void Countdown::Clear() {
    Stop();
    m_left = 0.0f;
}

void Countdown::Run(float seconds) {
    m_length = m_left = seconds;
    m_done = false;
    m_running = true;
    if (!m_clock) {
        Log::Warning("Countdown: its clock is gone; it ends at once");
        m_left = 0.0f;
        m_running = false;
        m_done = true;
        return;
    }
    if (seconds <= 0.0f) {
        m_running = false;
        m_done = true;
        // It may still be attached from an earlier run.
        m_clock->Detach(this);
        return;
    }
    m_clock->Attach(this);
}

void Countdown::Count(float dtSeconds) {
    if (!m_running) return;
    // A held tick is dropped, not made up later.
    if (m_hold && m_hold()) return;
    m_left -= dtSeconds;
    if (m_left <= 0.0f) {
        m_running = false;
        m_done = true;
    }
}

void Countdown::ClockGone() {
    m_clock = nullptr;
    if (!m_running) return;
    Log::Warning("Countdown: its clock went while it ran; it ends now");
    m_left = 0.0f;
    m_running = false;
    m_done = true;
}

}  // namespace engine
