#pragma once

// The one-shot sounds of the game, one function per sound.

#include "Synth.h"

namespace snd {

Buffer soundDie(int rate);
Buffer soundAccelerate(int rate);
Buffer soundBooster(int rate);
Buffer soundCoin(int rate);
Buffer soundFruit(int rate);
Buffer audioClick(int rate);
Buffer audioConfirm(int rate);
Buffer audioReward(int rate);
// Ticks that follow the wheel: 2 s, in-out quintic, passing 12 segments.
Buffer audioSpin(int rate);
Buffer audioStartGame(int rate);
Buffer audioEatCoin(int rate);
// Short jingles.
Buffer musicWin(int rate);
Buffer musicLose(int rate);

}  // namespace snd
