/*
 * Hands every caller the same clock, built on first use.
 */
#include "profile/GameClock.h"

#include "profile/MainModel.h"

engine::PausableClock& GameClock::Get() {
    // The lambda rereads the flag on each call.
    static engine::PausableClock clock([] { return MainModel::isStop; });
    return clock;
}
