/*
 * Runs the parts a mode scene has in common, driven partly by events and partly by coroutines that
 * the derived scene starts. Awake copies the control choice, UpdateControl turns it into
 * objectJoystick, and FindSnakePlayer then enables the input under that object, so those steps
 * must run in this order. RestartImmport starts the m_immport countdown and IWaitImmport waits on
 * it before handing over to PlayAllBooster. PayFinishedGame sends coins through the menu hub, and
 * the subscription made in Awake brings the piggy bank's part back here.
 */
#include "play/SceneGameUI.h"

#include <algorithm>
#include <string>

#include "arena/JoystickInput.h"
#include "arena/Population.h"
#include "arena/Snake.h"
#include "arena/SnakeHead.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Rounding.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "hubs/GameController.h"
#include "hubs/MainController.h"
#include "menu/BackKeyRouter.h"
#include "menu/PopupBase.h"
#include "play/UIControl.h"
#include "profile/GameConstant.h"
#include "profile/GameExtension.h"
#include "profile/MainModel.h"
#include "profile/RemoteConfig.h"
#include "services/SoundManager.h"

void SceneGameUI::Awake() {
    MainModel::UpdateTimeStartOnline();
    // Read before OnUpdateCoin can start a shake, because that method puts the icon back to this
    // value; a later reading could catch a scale in mid-shake.
    if (engine::Image* icon = coinIcon.get()) m_baseCoinIconScale = icon->transform()->localScale();
    if (engine::GameObject* chest = m_idleChest.get()) chest->SetActive(false);
    // A snapshot: UpdateControl works from this pair, so a change of the model's control settings
    // after this point does not reach it by itself.
    currentControl = {MainModel::currentControl, MainModel::currentHandControl};
    // Back and P pause the game when no popup is up, as the HUD's pause button does.
    subscriptions += BackKeyRouter::onBackEvent.Add(this, &SceneGameUI::PauseOnclick);
    // A pointer to a virtual member still dispatches virtually, so a mode scene that overrides
    // PauseOnclick gets its own version for both events.
    subscriptions += BackKeyRouter::onPauseEvent.Add(this, &SceneGameUI::PauseOnclick);
    // Every mode's scene stores the piggy bank's share of a finished game.
    subscriptions += MainController::onUpdatePiggyBank.Add(this, &SceneGameUI::OnUpdatePiggyBank);
}

void SceneGameUI::Start() {
    // The hub's update runs before the chest is switched on, so the widget does not appear ahead
    // of it.
    MainController::OnUpdateTimeStartCountingIdleChest();
    if (engine::GameObject* chest = m_idleChest.get()) chest->SetActive(true);
}

void SceneGameUI::OnDestroy() {
    MainModel::UpdateTimeStartOffline();
}

int32_t SceneGameUI::PiggyBankShare(int32_t coin) {
    // Halves to even: 13 coins give 6, 15 give 8.
    const auto half = static_cast<int32_t>(engine::RoundHalfToEven(static_cast<double>(coin) * 0.5));
    // The floor of 5 decides for small amounts: 9 coins halve to 4.5, round to 4 and give 5, while
    // 11 halve to 5.5 and round to 6. A negative amount also gives 5.
    return std::max(5, half);
}

void SceneGameUI::OnUpdatePiggyBank(int32_t coin) {
    MainModel::UpdatePiggyBank(PiggyBankShare(coin));
}

void SceneGameUI::PayFinishedGame(int32_t coin) {
    // Both calls get the full amount. The halving happens in OnUpdatePiggyBank, so a caller must
    // not pass an already reduced share.
    MainController::UpdatePiggyBank(coin);
    MainModel::UpdateCoin(coin);
}

void SceneGameUI::PlaySound(SoundType sound, bool loop, bool music) {
    if (SoundManager* manager = SoundManager::InstanceIfAny()) manager->PlaySound(sound, loop, music);
}

void SceneGameUI::UpdateControl() {
    for (const engine::Ref<UIControl>& ref : handerJoystick) {
        UIControl* control = ref.get();
        // Empty references and other skins are passed over. The first match ends the search even
        // when its hand object is missing, so a later layout with the same skin is not tried.
        if (!control || control->skin != currentControl.first) continue;
        engine::GameObject* hand =
            currentControl.second == 1 ? control->handerRight.get() : control->handerLeft.get();
        if (!hand) {
            engine::Log::Warning("SceneGameUI: joystick layout " + std::to_string(control->skin) +
                                 " has no object for that hand; no joystick is shown");
            return;
        }
        objectJoystick = hand;
        hand->SetActive(true);
        return;
    }
    engine::Log::Warning("SceneGameUI: no joystick layout with id " + std::to_string(currentControl.first) +
                         "; the player's snake gets no steering");
}

void SceneGameUI::FindSnakePlayer() {
    engine::Scene* scene = engine::World::Get().activeScene();
    if (!scene) return;
    engine::GameObject* layout = objectJoystick.get();
    bool found = false;
    for (engine::GameObject* root : scene->GetRootGameObjects()) {
        for (Snake* snake : root->GetComponentsInChildren<Snake>()) {
            // Before its first frame a snake knows it is the player's only through its head.
            const SnakeHead* head = snake->snakeHead.get();
            if (!snake->isPlayer && !(head && head->IsPlayer)) continue;
            // Set before the layout test, so boosters and the protected look can reach the snake
            // even when there is no joystick to enable. If several snakes match, the last one
            // visited stays.
            MainModel::snakePlayer = snake;
            found = true;
            if (!layout) continue;
            if (JoystickInput* input = layout->GetComponentInChildren<JoystickInput>(true))
                input->SetEnabled(true);
        }
    }
    if (!found)
        engine::Log::Warning("SceneGameUI: no player's snake in the scene; nothing is steered or shielded");
}

void SceneGameUI::OnUpdateCoin(int32_t coin) {
    // The old count must stop first, or two tweens would write currentCoins in turn. The new count
    // starts from the number on display: stopped at 150 on the way to 200, a call with 300 counts
    // from 150 to 300.
    coinTween.Kill();
    engine::Text* text = textCoin.get();
    if (coin == currentCoins) {
        if (text) text->SetText(GameExtension::CoinToString(coin));
        return;
    }
    engine::Ref<engine::Text> label = textCoin;
    // currentCoins follows every step rather than jumping to the target, which is what lets an
    // interrupted count resume from the right number. It advances even when the text is gone.
    coinTween = engine::Tweens::Value<int>(this, currentCoins, coin, 1.0f, [this, label](const int& value) {
        currentCoins = value;
        if (engine::Text* t = label.get()) t->SetText(GameExtension::CoinToString(value));
    });
    if (engine::Image* icon = coinIcon.get()) {
        engine::Transform* t = icon->transform();
        // A shake still running would become the next shake's rest scale.
        engine::Tweens::KillAll(t->gameObject());
        t->SetLocalScale(m_baseCoinIconScale);
        // A local copy, because the completion callback captures t and base but not this
        // component.
        const glm::vec3 base = m_baseCoinIconScale;
        engine::Tweens::ShakeScale(t, 0.5f, 1.0f, 10, 90.0f, true).OnComplete([t, base] {
            t->SetLocalScale(base);
        });
    }
}

void SceneGameUI::PlayAllBooster() {
    GameController::ActiveShield(false);
    if (Snake* player = MainModel::snakePlayer.get()) player->UpdateImmport(false);

    // Standard values, whatever the pickup carried; the shield is already down, so they act at once.
    Snake* player = MainModel::snakePlayer.get();
    // A copy, so nothing the calls below do to the model can change which boosters start. The
    // flags are cleared only after the last start, and a flag raised during these calls is cleared
    // with them.
    const LevelResult eaten = MainModel::levelResult;
    using C = GameConstant;
    if (eaten.isEatMagnet) GameController::ActiveMagnet(player, C::TIME_MAGNET_BOOSTER);
    if (eaten.isEatManeuverability)
        GameController::Maneuverability(player, C::RATIO_MANEUVERABILITY_BOOSTER,
                                        C::TIME_MANEUVERABILITY_BOOSTER);
    if (eaten.isEatMultiplier)
        GameController::MultiplierPoint(player, C::RATIO_MULTIPLIER_BOOSTER, C::TIME_MULTIPLIER_BOOSTER);
    if (eaten.isEatSpeedUp)
        GameController::SpeedUp(player, C::RATIO_SPEEDUP_BOOSTER, C::TIME_SPEEDUP_BOOSTER);
    if (eaten.isEatZoom) GameController::ViewCamera(player, C::RATIO_ZOOM_BOOSTER, C::TIME_ZOOM_BOOSTER);
    if (eaten.isEatRada) GameController::Rada(player, C::TIME_RADA_BOOSTER);
    if (eaten.isEatAccelerate) GameController::Accelerate(player, C::TIME_ACCELERATE_BOOSTER);
    MainModel::ResetBooster();
}

void SceneGameUI::PauseOnclick() {
    PopupBase::PlayClickSound();
    GameController::OpenPopup(PopupType::Pause);
}

void SceneGameUI::RestartImmport(float seconds) {
    // The old routine has to go before the countdown restarts. Both would otherwise wait on the
    // same m_immport and PlayAllBooster would run twice. A stopped routine never reaches
    // PlayAllBooster, so the deferred boosters wait for the new period to end.
    StopRoutine(m_immportRoutine);
    m_immport.Start(seconds);
    m_immportRoutine = StartRoutine(IWaitImmport());
}

engine::Routine SceneGameUI::IWaitViewCamera(float duration) {
    co_await engine::Wait::NextFrame();  // counted from the frame after the one that asks
    engine::Countdown left(GameClock::Get());
    left.Start(duration);
    co_await engine::Wait::Done(left);
    // The zoom ratio is read after the wait, so a change made to it during the delay is the one
    // the camera moves to.
    GameController::UpdateCamera(MainModel::levelResult.ratioZoom, CAMERA_MOVE_SECONDS, true);
}

engine::Routine SceneGameUI::IWaitImmport() {
    // Turns on the protected look, which PlayAllBooster turns off again. The look is set at once,
    // before the first suspension, and a missing snake does not stop the countdown.
    if (Snake* player = MainModel::snakePlayer.get()) player->UpdateImmport(true);
    co_await engine::Wait::Done(m_immport);
    PlayAllBooster();
}

namespace {
// Seconds between difficulty steps; a remote value of 0 or less would step every frame.
float DifficultyPeriod() {
    constexpr int32_t kDefault = 10;
    // Read afresh for each period, so a changed remote value counts from the next step on. A value
    // of 25 gives 25 s; 0 or -5 is logged and gives 10 s.
    if (RemoteConfig::timeDifficultyRank > 0) return static_cast<float>(RemoteConfig::timeDifficultyRank);
    engine::Log::Warning("SceneGameUI: INCREASE_DIFFICULTY_RANK_TIME " +
                         std::to_string(RemoteConfig::timeDifficultyRank) + " is not a period; using " +
                         std::to_string(kDefault) + " s");
    return static_cast<float>(kDefault);
}
}  // namespace

engine::Routine SceneGameUI::IWaitSmartSnake() {
    // Counted and checked after rendering, from the first end of frame on; a new period counts from
    // the frame after a step.
    const float firstPeriod = DifficultyPeriod();
    engine::Countdown countdown(GameClock::Get());
    co_await engine::Wait::EndOfFrame();
    countdown.Start(firstPeriod);
    for (;;) {
        // Tested once per frame, so a single long frame brings at most one difficulty step. The
        // loop has no exit of its own and runs until the routine is ended from outside.
        if (countdown.done()) {
            GameController::SmartSnake(Population::SmartSnakeAfterDifficultyStep(
                MainModel::smartSnake, RemoteConfig::difficultyRank));
            countdown.Reset(DifficultyPeriod());
        }
        co_await engine::Wait::EndOfFrame();
    }
}
