#pragma once
// The Magnet item: the taker's magnet area for 15 s (before the player's level bonus).
#include "arena/Booster.h"

class MagnetBooster : public Booster {
public:
    void DoAction(Snake* snake) override;
};
