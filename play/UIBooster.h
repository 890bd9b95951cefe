#pragma once
// The HUD's booster bar: one icon per booster in effect, whose radial fill shrinks with the time
// left. It also owns the HUD's side of three boosters: the point multiplier (MainModel::ratioPoint),
// the Zoom booster's camera requests and the radar flag. The snake applies its own effects.
//
// Only the player's snake counts. While the player is in its protected period (shield up and
// MainModel::isShield) a booster is not run but deferred: its flag in levelResult is set and
// SceneGameUI::PlayAllBooster raises it when the period ends.
//
// A booster lasts (1 + level / 10) x its time (a float share: level 10 lasts twice as long). Taken
// again while it runs it gets a fresh full timer and a full icon; its countdown goes on. Countdowns
// count on the game clock (GameClock), so they stand still while MainModel::isStop is set.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Countdown.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "profile/GameClock.h"
#include "profile/GameEnums.h"

class Snake;

class UIBooster : public engine::Component {
public:
    static constexpr float POP_FROM_SCALE = 0.4f;  // share of the icon's scale a shown icon pops from
    static constexpr float HIDE_TO_SCALE = 0.1f;   // share it shrinks to before it hides
    static constexpr float POP_SECONDS = 0.2f;
    static constexpr float ZOOM_CAMERA_SECONDS = 2.0f;

    // The icon of a booster (an Image drawn Filled); authored hidden. Set before the creation hook.
    void SetIcon(BoosterType booster, engine::Image* icon);
    engine::Image* Icon(BoosterType booster) const;
    // Seconds left of a booster on the bar (0 when idle).
    float TimeLeft(BoosterType booster) const;
    bool IsRunning(BoosterType booster) const;

    // No countdowns, every timer 0.
    void Init();

    // Hub handlers.
    void OnSpeedUp(Snake* snake, float speed, float time);
    void OnMagnet(Snake* snake, float time);
    void OnMultiplierPoint(Snake* snake, float multip, float time);
    void OnManeuverability(Snake* snake, float multip, float time);
    void OnViewCamera(Snake* snake, float ratio, float time);
    void OnRada(Snake* snake, float time);
    void OnAccelerate(Snake* snake, float time);
    // The player's revival: every running booster ends now (end step run, icon hidden), in the order
    // SpeedUp, Magnet, Multipliper, Maneuverability, Zoom, Rada, Accelerate.
    void OnResetBooster(Snake* snake);

    // The player's level bonus: 1 + level / 10.
    static float LevelFactor(BoosterType booster);

    void Awake() override;

private:
    struct Slot;
    static const Slot& SlotOf(BoosterType booster);

    // Steps 1 to 5 of every handler: player check, deferral, start step, timer, countdown.
    void Take(BoosterType booster, Snake* snake, float time, float value);
    void StartStep(BoosterType booster, float value);
    void EndStep(BoosterType booster);
    void ShowIcon(BoosterType booster);
    void HideIcon(BoosterType booster);
    engine::Routine Countdown(BoosterType booster);

    engine::Ref<engine::Image> m_objectMagnet;
    engine::Ref<engine::Image> m_objectSpeedUp;
    engine::Ref<engine::Image> m_objectViewCamera;
    engine::Ref<engine::Image> m_objectMultiplier;
    engine::Ref<engine::Image> m_objectManeuverability;
    engine::Ref<engine::Image> m_objectRada;
    engine::Ref<engine::Image> m_objectToAccelerate;

    engine::RoutineHandle m_routineMagnet;
    engine::RoutineHandle m_routineSpeedUp;
    engine::RoutineHandle m_routineViewCamera;
    engine::RoutineHandle m_routineMultiplier;
    engine::RoutineHandle m_routineManeuverability;
    engine::RoutineHandle m_routineRada;
    engine::RoutineHandle m_routineToAccelerate;

    engine::Countdown m_timerToSpeedUp{GameClock::Get()};
    engine::Countdown m_timerToMagnet{GameClock::Get()};
    engine::Countdown m_timerToMultiplierPoint{GameClock::Get()};
    engine::Countdown m_timerToManeuverability{GameClock::Get()};
    engine::Countdown m_timerToViewCamera{GameClock::Get()};
    engine::Countdown m_timerToRada{GameClock::Get()};
    engine::Countdown m_timerToAccelerate{GameClock::Get()};

    engine::Subscriptions m_subscriptions;  // hub handlers, dropped with the component
};
