/*
 * Advances the live clocks in one pass and hands each clock's step to its attached countdowns.
 * Tick settles the pause state first, then the time and frame number, and only then calls the
 * countdowns, so their hold callbacks read the new values. Clocks and countdowns keep raw pointers
 * to each other, so each destructor tells the other side.
 */
#include "engine/routine/PausableClock.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/routine/Countdown.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

namespace {
// Made before the first clock, so it outlives every clock, static ones included.
std::vector<PausableClock*>& LiveClocks() {
    static std::vector<PausableClock*> clocks;
    return clocks;
}
}  // namespace

PausableClock::PausableClock(std::function<bool()> paused) : m_pausePredicate(std::move(paused)) {
    LiveClocks().push_back(this);
}

PausableClock::~PausableClock() {
    std::erase(LiveClocks(), this);
    for (Countdown* countdown : m_countdowns)
        if (countdown) countdown->ClockGone();
}

bool PausableClock::tickedThisFrame() const {
    return m_tickFrame == RoutineScheduler::Get().currentFrame();
}

void PausableClock::Tick(float dtSeconds) {
    m_paused = m_pausePredicate ? m_pausePredicate() : m_pausedFlag;
    m_deltaTime = m_paused ? 0.0f : dtSeconds;
    m_time += m_deltaTime;
    m_tickFrame = RoutineScheduler::Get().currentFrame();

    m_ticking = true;
    const size_t count = m_countdowns.size();  // one started during the tick counts from the next
    // Indexed because a hold callback may attach a countdown and reallocate the vector.
    for (size_t i = 0; i < count; ++i)
        if (Countdown* countdown = m_countdowns[i]) countdown->Count(m_deltaTime);
    m_ticking = false;
    std::erase_if(m_countdowns, [](Countdown* countdown) { return !countdown || !countdown->running(); });
}

void PausableClock::TickAll() {
    std::vector<PausableClock*>& clocks = LiveClocks();
    // The size is read again each round, so a clock made during the pass is ticked in it too.
    for (size_t i = 0; i < clocks.size(); ++i) clocks[i]->Tick(Time::deltaTime);
}

PausableClock& PausableClock::Scaled() {
    static PausableClock clock;
    return clock;
}

void PausableClock::Attach(Countdown* countdown) {
    if (std::find(m_countdowns.begin(), m_countdowns.end(), countdown) == m_countdowns.end())
        m_countdowns.push_back(countdown);
}

void PausableClock::Detach(Countdown* countdown) {
    auto it = std::find(m_countdowns.begin(), m_countdowns.end(), countdown);
    if (it == m_countdowns.end()) return;
    // Erasing during Tick would shift the entries and skip one, so the slot is emptied and swept
    // out afterwards.
    if (m_ticking) {
        *it = nullptr;
    } else {
        m_countdowns.erase(it);
    }
}

}  // namespace engine
