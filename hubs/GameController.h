#pragma once
// The event hub of a game in progress: static multicast events plus one operation per event that
// raises it. No instances and no state beyond the handler lists, which live for the whole process.
//
// Subscribers add their handlers when they are created and keep the returned subscriptions as members,
// so the handlers go with them. Raising calls the handlers synchronously in subscription order; an
// event with no handler does nothing; handlers may raise further events (they nest).
//
// `object` arguments travel as std::any: the receiver any_casts to the type it expects (the letter
// pictures list, a head transform) and ignores anything else.
#include <any>
#include <cstdint>

#include "engine/core/EventRegistry.h"
#include "profile/GameEnums.h"

class Snake;

class GameController {
public:
    // Every hub event, enlisted by its declaration below (tests count and clear through it).
    static engine::EventRegistry& Events();
    template <class... Args>
    using HubEvent = engine::ListedEvent<GameController, Args...>;

    static inline HubEvent<SceneType> openSceneEvent;
    static inline HubEvent<PopupType, std::any> openPopupEvent;
    static inline HubEvent<PopupType> closePopupEvent;
    static inline HubEvent<> onInitEvent;
    static inline HubEvent<> onReadyEvent;
    static inline HubEvent<> onFinishEvent;
    static inline HubEvent<bool> onSprintEvent;
    static inline HubEvent<> onRestartEvent;
    static inline HubEvent<float, float, bool> onUpdateCameraEvent;              // ratio, time, need
    static inline HubEvent<Snake*, float, float> onViewBoosterEvent;             // snake, multip, time
    static inline HubEvent<Snake*, float, float> onSpeedUpBoosterEvent;          // snake, speed, time
    static inline HubEvent<Snake*, float> onMagnetBoosterEvent;                  // snake, time
    static inline HubEvent<Snake*, float, float> onMultiplierBoosterEvent;       // snake, multip, time
    static inline HubEvent<Snake*, float, float> onManeuverabilityBoosterEvent;  // snake, multip, time
    static inline HubEvent<Snake*, float> onRadaBoosterEvent;                    // snake, time
    static inline HubEvent<Snake*, float> onAccelerateBoosterEvent;              // snake, time
    static inline HubEvent<Snake*> onResetBoosterEvent;
    static inline HubEvent<float> onRewardTimeEvent;
    static inline HubEvent<> onRevivalEvent;
    static inline HubEvent<int32_t> onUpdateCoinEvent;  // the game's coin total after the change
    static inline HubEvent<int32_t> smartSnakeEvent;
    static inline HubEvent<std::any> targetKillEnemyEvent;
    static inline HubEvent<std::any> initUIAlphabetEvent;
    static inline HubEvent<Snake*, int32_t> onUpdateAlphabetSnakeEvent;
    static inline HubEvent<int32_t, bool> onUpdateAlphabetIngameEvent;
    static inline HubEvent<Snake*, bool> onActiveKillTargetEvent;
    static inline HubEvent<int32_t> onUpdateProcessRankEvent;
    static inline HubEvent<> onClickSuperStartEvent;
    static inline HubEvent<bool> onActiveShieldEvent;  // the player snake shows or hides its shield

    static void OpenScene(SceneType mode);
    // Raises onInitEvent first (listeners still see the previous game's record), then resets the game
    // state through MainModel::Init.
    static void Init();
    static void Ready();
    static void OpenPopup(PopupType type, std::any data = {});
    static void ClosePopup(PopupType type);
    // Clears MainModel::increaseSnake (even with no listener), counts the finish in
    // MainModel::finishCount (the game has finished from here on), then raises onFinishEvent.
    static void Finish();
    static void Sprint(bool sprint);
    static void Restart();
    static void Revival();
    // levelResult.levelCoin += quantity, then raises with the new total; 0 just redraws the counter.
    static void UpdateCoin(int32_t quantity);
    static void UpdateCamera(float ratio, float time, bool need);
    // levelResult.usedRada = active; no event.
    static void ActiveRada(bool active);
    static void ViewCamera(Snake* snake, float multip, float time);
    static void SpeedUp(Snake* snake, float speed, float time);
    static void ActiveMagnet(Snake* snake, float time);
    static void MultiplierPoint(Snake* snake, float multip, float time);
    static void Maneuverability(Snake* snake, float multip, float time);
    static void Rada(Snake* snake, float time);
    static void Accelerate(Snake* snake, float time);
    static void ResetBooster(Snake* snake);
    // Raises onActiveShieldEvent for the player's snake (skipped with a log line when there is no
    // player snake), then MainModel::isShield = active.
    static void ActiveShield(bool active);
    static void RewardTimeModeCoin(float time);
    // MainModel::smartSnake = smart before raising, so listeners read the new value.
    static void SmartSnake(int32_t smart);
    // Adds quantity (may be negative, not clamped) to the stored stock of SpeedUp, Magnet or Zoom;
    // any other booster changes nothing. No event.
    static void UpdateChooseBooster(BoosterType booster, int32_t quantity);
    static void TargetEnemyModeCollection(std::any target);
    static void InitUIAlphabet(std::any data);
    static void UpdateAlphabetIngame(int32_t index, bool active);
    static void UpdateAlphabetAtSnake(Snake* snake, int32_t index);
    static void ActiveCountDownKillTarget(Snake* snake, bool active);
    // MainModel::goToInMain = (isGo, toType): where the main screen opens next; no event.
    static void GoToMain(bool isGo, GoToType toType);
    static void UpdateProcessRank(int32_t rank);
    static void ClickSuperStart();

    // Empties every hub event's handler list (tests; a game never needs it).
    static void ClearAllForTests();
    // Number of handlers over every hub event (tests: a destroyed subscriber must leave none behind).
    static size_t HandlerCount();
};
