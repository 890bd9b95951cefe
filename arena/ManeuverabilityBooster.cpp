/*
 * Passes the taker, the turning ratio and the duration to GameController::Maneuverability, keeping
 * no state itself.
 */
#include "arena/ManeuverabilityBooster.h"

#include "hubs/GameController.h"
#include "profile/GameConstant.h"

void ManeuverabilityBooster::DoAction(Snake* snake) {
    GameController::Maneuverability(snake, GameConstant::RATIO_MANEUVERABILITY_BOOSTER,
                                    GameConstant::TIME_MANEUVERABILITY_BOOSTER);
}
