#pragma once
// The clock of the game in play: game seconds that stand still while MainModel::isStop is set
// (the pause panel). MainModel::isStop stays the stored fact; the clock reads it once per frame, at
// its tick before routines resume.
//
// Timed game logic waits on it (`co_await GameClock::Get().Seconds(5);`) and the HUD's countdowns
// count on it (`engine::Countdown left{GameClock::Get()};`).
#include "engine/routine/PausableClock.h"

class GameClock {
public:
    static engine::PausableClock& Get();
};
