/*
 * Turns the item's action into a timed radar event.
 */
#include "arena/RadaBooster.h"

#include "hubs/GameController.h"
#include "profile/GameConstant.h"

void RadaBooster::DoAction(Snake* snake) {
    GameController::Rada(snake, GameConstant::TIME_RADA_BOOSTER);
}
