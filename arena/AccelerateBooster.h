#pragma once
// The Accelerate item: the taker's shield for 10 s (before the player's level bonus).
#include "arena/Booster.h"

class AccelerateBooster : public Booster {
public:
    void DoAction(Snake* snake) override;
};
