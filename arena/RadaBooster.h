#pragma once
// The Rada item: the player's radar for 10 s.
#include "arena/Booster.h"

class RadaBooster : public Booster {
public:
    void DoAction(Snake* snake) override;
};
