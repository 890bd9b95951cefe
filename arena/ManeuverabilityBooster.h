#pragma once
// The Maneuverability item: the taker turns at rate 5 for 20 s (before the player's level bonus).
#include "arena/Booster.h"

class ManeuverabilityBooster : public Booster {
public:
    void DoAction(Snake* snake) override;
};
