/*
 * Passes the taker to the game controller with this booster's ratio and time.
 */
#include "arena/SpeedUpBooster.h"

#include "hubs/GameController.h"
#include "profile/GameConstant.h"

void SpeedUpBooster::DoAction(Snake* snake) {
    GameController::SpeedUp(snake, GameConstant::RATIO_SPEEDUP_BOOSTER, GameConstant::TIME_SPEEDUP_BOOSTER);
}
