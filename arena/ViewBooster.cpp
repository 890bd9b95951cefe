#include "arena/ViewBooster.h"

#include "play/GameController.h"
#include "profile/GameConstant.h"

void ViewBooster::DoAction(Snake* snake) {
    GameController::ViewCamera(snake, GameConstant::RATIO_ZOOM_BOOSTER, GameConstant::TIME_ZOOM_BOOSTER);
}
