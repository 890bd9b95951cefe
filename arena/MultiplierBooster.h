#pragma once
// The Multipliper item: the player's point factor 5 for 10 s (the HUD applies it).
#include "arena/Booster.h"

class MultiplierBooster : public Booster {
public:
    void DoAction(Snake* snake) override;
};
