#pragma once
// What the three mode scenes share: the joystick layout in use, the HUD coin counter, the protected
// period after spawning and reviving, the slow rise of AI difficulty and the first camera move.
// A mode scene derives from it and runs the base step first in its creation (Awake), first-frame
// (Start) and destruction (OnDestroy) hooks.
//
// The game's timers here (protected period, difficulty timer, first camera move) count on the game
// clock (GameClock), so they stand still while MainModel::isStop is set.
//
// Authored references are set before the creation hook runs (inside the mode tree's build; see
// HudBuilder::Bind). Every routine belongs to this component and ends with it.
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/FollowCamera.h"
#include "engine/routine/Countdown.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/GameClock.h"
#include "profile/GameEnums.h"

class UIControl;

class SceneGameUI : public engine::Component {
public:
    static constexpr float WIDE_ORTHOGRAPHIC_SIZE = 80.0f;  // the view at the start, before the first move
    static constexpr float VIEW_CAMERA_DELAY = 2.0f;        // seconds before the first camera move
    static constexpr float CAMERA_MOVE_SECONDS = 2.0f;      // length of the first camera move

    // ---- authored ----
    std::vector<engine::Ref<UIControl>> handerJoystick;  // the joystick layouts, one per control id
    engine::Ref<engine::Text> textCoin;
    engine::Ref<engine::Image> coinIcon;
    // The scene's hub and HUD button handlers: they go with the scene.
    engine::Subscriptions subscriptions;
    // The idle-chest widget of the HUD: hidden at creation, shown on the first frame. May stay empty.
    void SetIdleChest(engine::GameObject* widget) { m_idleChest = widget; }
    engine::GameObject* idleChest() const { return m_idleChest.get(); }

    // ---- state ----
    engine::Ref<engine::FollowCamera> cameraVirtual;  // found on ready by its tag
    engine::TweenHandle viewTweener;                  // the camera-size tween in progress
    engine::TweenHandle coinTween;                    // the counter tween in progress
    engine::Ref<engine::GameObject> objectJoystick;   // the joystick layout in use
    int32_t currentCoins = 0;
    std::pair<int32_t, int32_t> currentControl{0, 0};  // (layout id, hand: 1 right, else left)
    // Seconds left of the protected period (0 when none runs).
    float timerToImmport() const { return m_immport.remaining(); }

    const glm::vec3& baseCoinIconScale() const { return m_baseCoinIconScale; }

    // Shows the first layout whose skin matches currentControl.first: its right-hand object when the
    // hand is 1, else its left-hand one; no match: nothing shown, objectJoystick stays empty.
    void UpdateControl();
    // Every active player's Snake of the scene becomes MainModel::snakePlayer and is steered by the
    // JoystickInput under objectJoystick (enabled here; without a layout the snake gets no steering).
    void FindSnakePlayer();
    // The counter: the same value is written at once; another one counts there over 1 s while the coin
    // icon shakes (its creation-time scale restored after the shake).
    virtual void OnUpdateCoin(int32_t coin);
    // The protected period is over: shield and protected look off, then the boosters picked up during
    // it start with their standard values (Magnet, Maneuverability, Multipliper, SpeedUp, Zoom, Rada,
    // Accelerate), then the deferral flags are cleared.
    void PlayAllBooster();
    // The piggy bank's share of a game's coins: the larger of 5 and half of them, rounded half to even
    // (0 to 10 coins give 5, 13 give 6, 15 give 8).
    static int32_t PiggyBankShare(int32_t coin);
    // The menu hub's onUpdatePiggyBank, heard by every mode scene: piggyBank += PiggyBankShare(coin).
    // Not saved here; the next profile save stores it.
    void OnUpdatePiggyBank(int32_t coin);
    // What every mode's finish pays, in one place: the piggy bank is fed with the game's `coin`
    // (MainController::UpdatePiggyBank: the share above, then the piggy-bank display event), then
    // totalCoin += coin.
    void PayFinishedGame(int32_t coin);
    // The HUD pause button: click sound, then the pause popup through the hub.
    virtual void PauseOnclick();

    // Timed routines (started by the mode scene).
    engine::Routine IWaitViewCamera(float duration);
    engine::Routine IWaitImmport();
    engine::Routine IWaitSmartSnake();

    // Creation: online start time recorded, coin icon scale kept, idle chest hidden, control read.
    void Awake() override;
    // First frame: idle-chest day check, idle chest shown.
    void Start() override;
    // Destruction: offline start time recorded.
    void OnDestroy() override;

protected:
    // Plays a sound through the sound service when there is one.
    static void PlaySound(SoundType sound, bool loop, bool music);
    // Starts IWaitImmport for a protected period of `seconds`, replacing a running one.
    void RestartImmport(float seconds);

    engine::RoutineHandle m_immportRoutine;
    engine::RoutineHandle m_viewCameraRoutine;
    engine::RoutineHandle m_smartSnakeRoutine;
    engine::Countdown m_immport{GameClock::Get()};

private:
    engine::Ref<engine::GameObject> m_idleChest;
    glm::vec3 m_baseCoinIconScale{1.0f};
};
