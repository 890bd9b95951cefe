/*
 * Passes the taker, the point ratio and the duration to GameController::MultiplierPoint, keeping
 * no state.
 */
#include "arena/MultiplierBooster.h"

#include "hubs/GameController.h"
#include "profile/GameConstant.h"

void MultiplierBooster::DoAction(Snake* snake) {
    GameController::MultiplierPoint(snake, GameConstant::RATIO_MULTIPLIER_BOOSTER,
                                    GameConstant::TIME_MULTIPLIER_BOOSTER);
}
