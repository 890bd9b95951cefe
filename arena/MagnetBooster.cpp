/*
 * Passes the taker and the magnet duration constant to GameController::ActiveMagnet.
 */
#include "arena/MagnetBooster.h"

#include "hubs/GameController.h"
#include "profile/GameConstant.h"

void MagnetBooster::DoAction(Snake* snake) {
    GameController::ActiveMagnet(snake, GameConstant::TIME_MAGNET_BOOSTER);
}
