#pragma once
// The Zoom item: the player's camera one step wider for 10 s (the HUD asks the camera).
#include "arena/Booster.h"

class ViewBooster : public Booster {
public:
    void DoAction(Snake* snake) override;
};
