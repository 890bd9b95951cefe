/*
 * Turns booster events from the hub into icons with countdowns on the HUD. Each handler passes its
 * booster to Take, which filters out other snakes, defers or applies the start step, and then
 * starts a timer with a Countdown routine or refreshes the one running. Countdown redraws the fill
 * every frame and finishes with EndStep and HideIcon; OnResetBooster cuts it short and does that
 * finish itself. SlotOf maps a booster to its members, so one set of methods serves all seven, and
 * a running handle is what marks a booster as in effect.
 */
#include "play/UIBooster.h"

#include <algorithm>
#include <array>

#include "arena/Snake.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "hubs/GameController.h"
#include "profile/LevelResult.h"
#include "profile/MainModel.h"

using GC = GameController;

// Where each booster keeps its icon, countdown, timer, level and deferral flag.
struct UIBooster::Slot {
    // Pointers to members hold no object, so one table serves every UIBooster; they are applied
    // with this->*.
    engine::Ref<engine::Image> UIBooster::*icon;
    engine::RoutineHandle UIBooster::*handle;
    engine::Countdown UIBooster::*timer;
    // Points at the stored level itself, so an upgrade counts from the next time the booster is
    // taken.
    int32_t* level;
    bool LevelResult::*deferred;
};

namespace {
// The order the reset ends them in.
constexpr std::array<BoosterType, 7> kResetOrder{
    BoosterType::SpeedUp, BoosterType::Magnet, BoosterType::Multipliper, BoosterType::Maneuverability,
    BoosterType::Zoom,    BoosterType::Rada,   BoosterType::Accelerate};
}  // namespace

const UIBooster::Slot& UIBooster::SlotOf(BoosterType booster) {
    // The tables are local statics, built on the first call and never changed, so the references
    // handed out stay valid.
    static const Slot kSpeedUp{&UIBooster::m_objectSpeedUp, &UIBooster::m_routineSpeedUp,
                               &UIBooster::m_timerToSpeedUp, &MainModel::levelBoosterSpeedUp,
                               &LevelResult::isEatSpeedUp};
    static const Slot kMagnet{&UIBooster::m_objectMagnet, &UIBooster::m_routineMagnet,
                              &UIBooster::m_timerToMagnet, &MainModel::levelBoosterMagnet,
                              &LevelResult::isEatMagnet};
    static const Slot kMultiplier{&UIBooster::m_objectMultiplier, &UIBooster::m_routineMultiplier,
                                  &UIBooster::m_timerToMultiplierPoint, &MainModel::levelBoosterMultipliper,
                                  &LevelResult::isEatMultiplier};
    static const Slot kZoom{&UIBooster::m_objectViewCamera, &UIBooster::m_routineViewCamera,
                            &UIBooster::m_timerToViewCamera, &MainModel::levelBoosterZoom,
                            &LevelResult::isEatZoom};
    static const Slot kManeuverability{
        &UIBooster::m_objectManeuverability, &UIBooster::m_routineManeuverability,
        &UIBooster::m_timerToManeuverability, &MainModel::levelBoosterManeuverability,
        &LevelResult::isEatManeuverability};
    static const Slot kRada{&UIBooster::m_objectRada, &UIBooster::m_routineRada, &UIBooster::m_timerToRada,
                            &MainModel::levelBoosterRada, &LevelResult::isEatRada};
    static const Slot kAccelerate{&UIBooster::m_objectToAccelerate, &UIBooster::m_routineToAccelerate,
                                  &UIBooster::m_timerToAccelerate, &MainModel::levelBoosterAccelerate,
                                  &LevelResult::isEatAccelerate};
    switch (booster) {
        case BoosterType::SpeedUp:
            return kSpeedUp;
        case BoosterType::Magnet:
            return kMagnet;
        case BoosterType::Multipliper:
            return kMultiplier;
        case BoosterType::Zoom:
            return kZoom;
        case BoosterType::Maneuverability:
            return kManeuverability;
        case BoosterType::Rada:
            return kRada;
        case BoosterType::Accelerate:
            return kAccelerate;
    }
    // Reached only by a value outside the seven cases; the caller still gets a usable slot, but it
    // then works on SpeedUp's state.
    engine::Log::Error("UIBooster: unknown booster " + std::to_string(static_cast<int>(booster)) +
                       "; SpeedUp stands in");
    return kSpeedUp;
}

void UIBooster::SetIcon(BoosterType booster, engine::Image* icon) {
    this->*SlotOf(booster).icon = icon;
}

engine::Image* UIBooster::Icon(BoosterType booster) const {
    return (this->*SlotOf(booster).icon).get();
}

float UIBooster::TimeLeft(BoosterType booster) const {
    return (this->*SlotOf(booster).timer).remaining();
}

bool UIBooster::IsRunning(BoosterType booster) const {
    return (this->*SlotOf(booster).handle).running();
}

// Scales both the duration and the point multiplier, so a level counts twice for Multipliper: at
// level 5 the factor is 1.5, and x2 for 10 s becomes x3 for 15 s.
float UIBooster::LevelFactor(BoosterType booster) {
    return Snake::LevelBonus(*SlotOf(booster).level);
}

void UIBooster::Init() {
    // Resets only the bookkeeping: no end step runs and no icon is hidden here, which is the work
    // of OnResetBooster.
    for (BoosterType booster : kResetOrder) {
        const Slot& slot = SlotOf(booster);
        this->*slot.handle = {};
        (this->*slot.timer).Clear();
    }
}

void UIBooster::Awake() {
    // The timers and handles are cleared before the handlers are added, so the first event finds
    // every booster idle.
    Init();
    m_subscriptions += GC::onSpeedUpBoosterEvent.Add(this, &UIBooster::OnSpeedUp);
    m_subscriptions += GC::onMagnetBoosterEvent.Add(this, &UIBooster::OnMagnet);
    m_subscriptions += GC::onMultiplierBoosterEvent.Add(this, &UIBooster::OnMultiplierPoint);
    m_subscriptions += GC::onManeuverabilityBoosterEvent.Add(this, &UIBooster::OnManeuverability);
    m_subscriptions += GC::onViewBoosterEvent.Add(this, &UIBooster::OnViewCamera);
    m_subscriptions += GC::onRadaBoosterEvent.Add(this, &UIBooster::OnRada);
    m_subscriptions += GC::onAccelerateBoosterEvent.Add(this, &UIBooster::OnAccelerate);
    m_subscriptions += GC::onResetBoosterEvent.Add(this, &UIBooster::OnResetBooster);
}

// The speed is left unused because the bar shows only the time; the same goes for the multiplier
// of OnManeuverability.
void UIBooster::OnSpeedUp(Snake* snake, float /*speed*/, float time) {
    Take(BoosterType::SpeedUp, snake, time, 0.0f);
}
void UIBooster::OnMagnet(Snake* snake, float time) {
    Take(BoosterType::Magnet, snake, time, 0.0f);
}
void UIBooster::OnMultiplierPoint(Snake* snake, float multip, float time) {
    Take(BoosterType::Multipliper, snake, time, multip);
}
void UIBooster::OnManeuverability(Snake* snake, float /*multip*/, float time) {
    Take(BoosterType::Maneuverability, snake, time, 0.0f);
}
void UIBooster::OnViewCamera(Snake* snake, float ratio, float time) {
    Take(BoosterType::Zoom, snake, time, ratio);
}
void UIBooster::OnRada(Snake* snake, float time) {
    Take(BoosterType::Rada, snake, time, 0.0f);
}
void UIBooster::OnAccelerate(Snake* snake, float time) {
    Take(BoosterType::Accelerate, snake, time, 0.0f);
}

void UIBooster::Take(BoosterType booster, Snake* snake, float time, float value) {
    if (!snake || !snake->isPlayer) return;
    const Slot& slot = SlotOf(booster);
    // Both flags must be set to defer. The deferred flag keeps neither time nor value, so whoever
    // raises the booster later must supply them again.
    if (snake->isImmport && MainModel::isShield) {
        MainModel::levelResult.*slot.deferred = true;
        return;
    }
    // Also runs when the booster is taken again, so a new value replaces the old one while the
    // countdown goes on.
    StartStep(booster, value);
    const float seconds = LevelFactor(booster) * time;
    // A second routine for the same booster would run the end step twice and fight over the icon,
    // so only the timer is renewed.
    if ((this->*slot.handle).running()) {
        (this->*slot.timer).Reset(seconds);  // its countdown takes the next frame off
        return;
    }
    (this->*slot.timer).Start(seconds);
    // The timer is started first because Countdown reads its length and its done state.
    this->*slot.handle = StartRoutine(Countdown(booster));
}

void UIBooster::StartStep(BoosterType booster, float value) {
    switch (booster) {
        case BoosterType::Multipliper:
            MainModel::ratioPoint = LevelFactor(booster) * value;
            break;
        case BoosterType::Zoom:
            // The value is added to the level's own zoom, not to the current one, so taking Zoom
            // twice does not add up: base 1 with +1 requests 2 both times.
            GC::UpdateCamera(MainModel::levelResult.ratioZoom + value, ZOOM_CAMERA_SECONDS, true);
            break;
        case BoosterType::Rada:
            GC::ActiveRada(true);
            break;
        default:
            break;
    }
}

// Undoes StartStep, so a booster with a case there needs one here too. It restores fixed values
// and is harmless to repeat.
void UIBooster::EndStep(BoosterType booster) {
    switch (booster) {
        case BoosterType::Multipliper:
            MainModel::ratioPoint = 1.0f;
            break;
        case BoosterType::Zoom:
            GC::UpdateCamera(MainModel::levelResult.ratioZoom, ZOOM_CAMERA_SECONDS, true);
            break;
        case BoosterType::Rada:
            GC::ActiveRada(false);
            break;
        default:
            break;
    }
}

void UIBooster::ShowIcon(BoosterType booster) {
    engine::Image* icon = Icon(booster);
    if (!icon) return;
    // The tweens are killed and started on the icon's object, not on the Image, so ShowIcon and
    // HideIcon can cancel each other's.
    engine::GameObject* object = icon->gameObject();
    // A hide still shrinking this icon would switch it off under the new countdown.
    engine::Tweens::KillAll(object);
    object->SetActive(true);
    icon->fillAmount = 1.0f;
    object->transform()->SetLocalScale(glm::vec3(POP_FROM_SCALE));
    engine::Tweens::Scale(object->transform(), 1.0f, POP_SECONDS).SetEase(engine::Ease::OutBack);
}

void UIBooster::HideIcon(BoosterType booster) {
    engine::Image* icon = Icon(booster);
    if (!icon) return;
    engine::GameObject* object = icon->gameObject();
    engine::Tweens::KillAll(object);
    // A pop cut off halfway leaves an odd scale; starting from full size makes each hide look the
    // same.
    object->transform()->SetLocalScale(glm::vec3(1.0f));
    // The object is switched off only when the shrink completes, so killing this tween also
    // cancels the switch-off.
    engine::Tweens::Scale(object->transform(), HIDE_TO_SCALE, POP_SECONDS).OnComplete([object] {
        object->SetActive(false);
    });
}

engine::Routine UIBooster::Countdown(BoosterType booster) {
    const Slot& slot = SlotOf(booster);
    ShowIcon(booster);
    const engine::Countdown& timer = this->*slot.timer;
    // Read once, so a later Reset does not change the scale of the fill. If a 10 s run is renewed
    // with 15 s, the clamp keeps the icon full until 10 s remain.
    const float fullLength = timer.length();
    while (!timer.done()) {
        // Looked up anew each frame, since the icon may be gone after a wait; the countdown and
        // its end step go on without it.
        if (engine::Image* icon = Icon(booster))
            icon->fillAmount =
                fullLength > 0.0f ? std::clamp(timer.remaining() / fullLength, 0.0f, 1.0f) : 0.0f;
        co_await engine::Wait::NextFrame();
    }
    // Cleared before the end step so that IsRunning is already false, and a booster taken from now
    // on starts a new routine instead of resetting a timer that nobody watches.
    this->*slot.handle = {};
    EndStep(booster);
    HideIcon(booster);
}

void UIBooster::OnResetBooster(Snake* snake) {
    if (!snake || !snake->isPlayer) return;
    for (BoosterType booster : kResetOrder) {
        const Slot& slot = SlotOf(booster);
        // Idle boosters are skipped, so no camera or radar call goes out for an effect that was
        // not on.
        if (!(this->*slot.handle).running()) continue;
        // A stopped routine never reaches its last lines, so the handle, the end step and the icon
        // are dealt with here.
        StopRoutine(this->*slot.handle);
        (this->*slot.timer).Clear();
        this->*slot.handle = {};
        EndStep(booster);
        HideIcon(booster);
    }
}
