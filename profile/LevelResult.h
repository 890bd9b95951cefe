#pragma once
// The record of the game in progress, replaced by a fresh one at every game start (MainModel::Init).
#include <cstdint>

struct LevelResult {
    int32_t levelCoin = 0;    // coins picked up in this game
    int32_t ratioCoin = 1;    // coin multiplier (2 after the Treasure bonus time)
    float ratioZoom = 1.0f;   // the camera's current size factor
    int32_t rank = 0;         // the player's current leaderboard rank
    float timePlaying = 0;    // engine time (seconds) at which the game began
    int32_t killer = 0;       // snakes killed by the player
    bool rewardCoin = false;  // the Treasure bonus time has been granted
    bool usedRada = false;    // the radar booster is active
    // Boosters picked up during the protected period, applied once it ends.
    bool isEatMagnet = false;
    bool isEatManeuverability = false;
    bool isEatMultiplier = false;
    bool isEatSpeedUp = false;
    bool isEatZoom = false;
    bool isEatRada = false;
    bool isEatAccelerate = false;
};
