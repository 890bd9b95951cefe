/*
 * Hands the taking snake and a fixed duration to the hub.
 */
#include "arena/AccelerateBooster.h"

#include "hubs/GameController.h"
#include "profile/GameConstant.h"

void AccelerateBooster::DoAction(Snake* snake) {
    GameController::Accelerate(snake, GameConstant::TIME_ACCELERATE_BOOSTER);
}
