#include "arena/RadaBooster.h"

#include "play/GameController.h"
#include "profile/GameConstant.h"

void RadaBooster::DoAction(Snake* snake) {
    GameController::Rada(snake, GameConstant::TIME_RADA_BOOSTER);
}
