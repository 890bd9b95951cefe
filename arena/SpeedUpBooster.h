#pragma once
// The SpeedUp item: the taker's speed factor 1.5 for 10 s (before the player's level bonus).
#include "arena/Booster.h"

class SpeedUpBooster : public Booster {
public:
    void DoAction(Snake* snake) override;
};
