/*
 * Forwards the snake to the camera hub with fixed zoom constants.
 */
#include "arena/ViewBooster.h"

#include "hubs/GameController.h"
#include "profile/GameConstant.h"

void ViewBooster::DoAction(Snake* snake) {
    GameController::ViewCamera(snake, GameConstant::RATIO_ZOOM_BOOSTER, GameConstant::TIME_ZOOM_BOOSTER);
}
