/*
 * Gives each event of a running game a function that raises it, and does the MainModel bookkeeping
 * tied to some of them. Where a function does both, the order decides what handlers see: Finish,
 * UpdateCoin and SmartSnake write first, while Init and ActiveShield raise first. ActiveRada,
 * GoToMain and UpdateChooseBooster change MainModel without raising a hub event.
 */
#include "hubs/GameController.h"

#include <utility>

#include "engine/core/Log.h"
#include "profile/MainModel.h"

void GameController::OpenScene(SceneType mode) {
    openSceneEvent.Raise(mode);
}

void GameController::Init() {
    onInitEvent.Raise();
    MainModel::Init();
}

void GameController::Ready() {
    onReadyEvent.Raise();
}

void GameController::OpenPopup(PopupType type, std::any data) {
    openPopupEvent.Raise(type, std::move(data));
}

void GameController::ClosePopup(PopupType type) {
    closePopupEvent.Raise(type);
}

void GameController::Finish() {
    MainModel::increaseSnake = 0;
    // Counted before the raise, so with 4 finishes behind it a handler already reads 5.
    ++MainModel::finishCount;
    onFinishEvent.Raise();
}

void GameController::Sprint(bool sprint) {
    onSprintEvent.Raise(sprint);
}

void GameController::Restart() {
    onRestartEvent.Raise();
}

void GameController::Revival() {
    onRevivalEvent.Raise();
}

void GameController::UpdateCoin(int32_t quantity) {
    MainModel::levelResult.levelCoin += quantity;
    // Handlers get the running total, not the change: at 30 coins a quantity of 5 raises 35.
    onUpdateCoinEvent.Raise(MainModel::levelResult.levelCoin);
}

void GameController::UpdateCamera(float ratio, float time, bool need) {
    onUpdateCameraEvent.Raise(ratio, time, need);
}

void GameController::ActiveRada(bool active) {
    // Sets the flag alone. Rada raises the booster event and leaves this flag as it is, so neither
    // call stands in for the other.
    MainModel::levelResult.usedRada = active;
}

void GameController::ViewCamera(Snake* snake, float multip, float time) {
    onViewBoosterEvent.Raise(snake, multip, time);
}

void GameController::SpeedUp(Snake* snake, float speed, float time) {
    onSpeedUpBoosterEvent.Raise(snake, speed, time);
}

void GameController::ActiveMagnet(Snake* snake, float time) {
    onMagnetBoosterEvent.Raise(snake, time);
}

void GameController::MultiplierPoint(Snake* snake, float multip, float time) {
    onMultiplierBoosterEvent.Raise(snake, multip, time);
}

void GameController::Maneuverability(Snake* snake, float multip, float time) {
    onManeuverabilityBoosterEvent.Raise(snake, multip, time);
}

void GameController::Rada(Snake* snake, float time) {
    onRadaBoosterEvent.Raise(snake, time);
}

void GameController::Accelerate(Snake* snake, float time) {
    onAccelerateBoosterEvent.Raise(snake, time);
}

void GameController::ResetBooster(Snake* snake) {
    onResetBoosterEvent.Raise(snake);
}

void GameController::ActiveShield(bool active) {
    // Handlers run while isShield still holds its old value, so they must go by the event's
    // argument. Without a player snake the flag is still written below.
    if (MainModel::snakePlayer) {
        onActiveShieldEvent.Raise(active);
    } else {
        engine::Log::Warning("GameController::ActiveShield: no player snake, only the shield flag changes");
    }
    MainModel::isShield = active;
}

void GameController::RewardTimeModeCoin(float time) {
    onRewardTimeEvent.Raise(time);
}

void GameController::SmartSnake(int32_t smart) {
    MainModel::smartSnake = smart;
    smartSnakeEvent.Raise(smart);
}

void GameController::UpdateChooseBooster(BoosterType booster, int32_t quantity) {
    switch (booster) {
        case BoosterType::SpeedUp:
            MainModel::UpdateSpeedUpQuantity(quantity);
            break;
        case BoosterType::Magnet:
            MainModel::UpdateMagnetQuantity(quantity);
            break;
        case BoosterType::Zoom:
            MainModel::UpdateZoomQuantity(quantity);
            break;
        // Other boosters are ignored without a log line, unlike in
        // DailyQuestController::GrantReward, which warns about a type it cannot add.
        default:
            break;
    }
}

void GameController::TargetEnemyModeCollection(std::any target) {
    targetKillEnemyEvent.Raise(std::move(target));
}

void GameController::InitUIAlphabet(std::any data) {
    initUIAlphabetEvent.Raise(std::move(data));
}

void GameController::UpdateAlphabetIngame(int32_t index, bool active) {
    onUpdateAlphabetIngameEvent.Raise(index, active);
}

void GameController::UpdateAlphabetAtSnake(Snake* snake, int32_t index) {
    onUpdateAlphabetSnakeEvent.Raise(snake, index);
}

void GameController::ActiveCountDownKillTarget(Snake* snake, bool active) {
    onActiveKillTargetEvent.Raise(snake, active);
}

void GameController::GoToMain(bool isGo, GoToType toType) {
    // Each call replaces the whole pair, so of several requests only the last remains for the main
    // screen to read.
    MainModel::goToInMain = {isGo, toType};
}

void GameController::UpdateProcessRank(int32_t rank) {
    onUpdateProcessRankEvent.Raise(rank);
}

void GameController::ClickSuperStart() {
    onClickSuperStartEvent.Raise();
}

engine::EventRegistry& GameController::Events() {
    // Built on the first call, so events enlisting during static initialisation find it ready
    // whatever the order of the source files.
    static engine::EventRegistry events;
    return events;
}

void GameController::ClearAllForTests() {
    // Drops the handlers of every subscriber at once, so objects that are still alive stop hearing
    // the hub until they subscribe again.
    Events().ClearAll();
}

size_t GameController::HandlerCount() {
    return Events().HandlerCount();
}
