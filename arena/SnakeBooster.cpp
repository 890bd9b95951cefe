// Booster effects on a snake. Every snake hears every booster event and acts only when the event
// names it. Each booster has one timer and one routine; the routine handle doubles as the "running"
// marker, so a new start while it runs only refreshes the timer and the factor.
//
// The timer is a countdown on the game clock, so a stopped game (MainModel::isStop) freezes it. The
// routine checks once on the frame it starts and then once per frame: a dying snake ends it at once,
// otherwise the end step runs when nothing is left.
#include <algorithm>
#include <string>

#include "arena/Snake.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"
#include "services/AdsManager.h"
#include "services/TrackingManager.h"

namespace {
constexpr float kSuperStarSeconds = 0.2f;
}  // namespace

float Snake::LevelBonus(int32_t level) {
    const int32_t clamped = std::clamp(level, 0, GameConstant::MAX_LEVEL_UPGRADE_BOOSTER);
    if (clamped != level)
        engine::Log::Warning("Snake: booster level " + std::to_string(level) + " is outside 0.." +
                             std::to_string(GameConstant::MAX_LEVEL_UPGRADE_BOOSTER) + "; using " +
                             std::to_string(clamped));
    return 1.0f + static_cast<float>(clamped) / 10.0f;
}

bool Snake::Takes(const Snake* named) const {
    return named == this && gameObject()->activeInHierarchy();
}

bool Snake::InProtectedPeriod() const {
    return isPlayer && isImmport && MainModel::isShield;
}

// ---------------------------------------------------------------- starts

void Snake::OnSpeedUp(Snake* snake, float speed, float time) {
    if (!Takes(snake) || InProtectedPeriod()) return;
    const float bonus = isPlayer ? LevelBonus(MainModel::levelBoosterSpeedUp) : 1.0f;
    speedUpMultiplier = speed * bonus;
    StartBooster(&Snake::m_timerToSpeedUp, &Snake::m_speedUpRoutine, &Snake::EndSpeedUp, time * bonus);
}

void Snake::OnMagnet(Snake* snake, float time) {
    if (!Takes(snake) || InProtectedPeriod()) return;
    const float bonus = isPlayer ? LevelBonus(MainModel::levelBoosterMagnet) : 1.0f;
    if (engine::GameObject* magnet = objectMagnet.get()) magnet->SetActive(true);
    StartBooster(&Snake::m_timerToMagnet, &Snake::m_magnetRoutine, &Snake::EndMagnet, time * bonus);
}

void Snake::OnManeuverability(Snake* snake, float multip, float time) {
    if (!Takes(snake) || InProtectedPeriod()) return;
    const float bonus = isPlayer ? LevelBonus(MainModel::levelBoosterManeuverability) : 1.0f;
    rotatingSpeed = multip * bonus;
    StartBooster(&Snake::m_timerManeuverability, &Snake::m_maneuverabilityRoutine, &Snake::EndManeuverability,
                 time * bonus);
}

void Snake::OnZoomCamera(Snake* snake, float /*multip*/, float time) {
    // The camera side (ratio) is the HUD's; the snake only holds back its own zoom steps meanwhile.
    if (!Takes(snake) || !isPlayer || isImmport) return;
    StartBooster(&Snake::m_timerZoomCamera, &Snake::m_zoomCameraRoutine, &Snake::EndZoomCamera,
                 time * LevelBonus(MainModel::levelBoosterZoom));
}

void Snake::OnRada(Snake* snake, float time) {
    if (!Takes(snake) || !isPlayer || InProtectedPeriod()) return;
    StartBooster(&Snake::m_timerRada, &Snake::m_radaRoutine, &Snake::EndRada,
                 time * LevelBonus(MainModel::levelBoosterRada));
}

void Snake::OnAccelerate(Snake* snake, float time) {
    if (!Takes(snake) || InProtectedPeriod()) return;
    const float bonus = isPlayer ? LevelBonus(MainModel::levelBoosterAccelerate) : 1.0f;
    ActiveShield(true);
    StartBooster(&Snake::m_timerAccelerate, &Snake::m_accelerateRoutine, &Snake::EndAccelerate, time * bonus);
}

void Snake::StartBooster(engine::Countdown Snake::*timer, engine::RoutineHandle Snake::*handle,
                         BoosterEnd end, float seconds) {
    if ((this->*handle).running()) {
        (this->*timer).Reset(seconds);  // the running routine takes the next frame off
        return;
    }
    (this->*timer).Start(seconds);
    // The routine may end within this call (no time given); it clears the handle itself then, so the
    // handle of a finished routine is stored, which reads as not running.
    const engine::RoutineHandle started = StartRoutine(BoosterRoutine(timer, handle, end));
    if (started.running()) this->*handle = started;
}

engine::Routine Snake::BoosterRoutine(engine::Countdown Snake::*timer, engine::RoutineHandle Snake::*handle,
                                      BoosterEnd end) {
    while (!dieing && !(this->*timer).done()) co_await engine::Wait::NextFrame();
    (this->*timer).Clear();
    this->*handle = {};
    (this->*end)();
}

// ---------------------------------------------------------------- ends

void Snake::EndSpeedUp() {
    speedUpMultiplier = 1.0f;
}

void Snake::EndMagnet() {
    if (engine::GameObject* magnet = objectMagnet.get()) magnet->SetActive(false);
}

void Snake::EndManeuverability() {
    rotatingSpeed = m_rotationMultiplier;
}

void Snake::EndAccelerate() {
    ActiveShield(false);
}

void Snake::OnResetBooster(Snake* snake) {
    // Raised when the player revives: every snake on the field loses what runs on it.
    if (!snake || !snake->isPlayer) return;
    ResetOneBooster(&Snake::m_timerToSpeedUp, &Snake::m_speedUpRoutine, &Snake::EndSpeedUp);
    ResetOneBooster(&Snake::m_timerToMagnet, &Snake::m_magnetRoutine, &Snake::EndMagnet);
    ResetOneBooster(&Snake::m_timerManeuverability, &Snake::m_maneuverabilityRoutine,
                    &Snake::EndManeuverability);
    ResetOneBooster(&Snake::m_timerZoomCamera, &Snake::m_zoomCameraRoutine, &Snake::EndZoomCamera);
    ResetOneBooster(&Snake::m_timerRada, &Snake::m_radaRoutine, &Snake::EndRada);
    ResetOneBooster(&Snake::m_timerAccelerate, &Snake::m_accelerateRoutine, &Snake::EndAccelerate);
}

void Snake::ResetOneBooster(engine::Countdown Snake::*timer, engine::RoutineHandle Snake::*handle,
                            BoosterEnd end) {
    if (!(this->*handle).running()) return;
    StopRoutine(this->*handle);
    (this->*timer).Clear();
    this->*handle = {};
    (this->*end)();
}

// ---------------------------------------------------------------- queries

float Snake::BoosterTimeLeft(BoosterType booster) const {
    if (!IsBoosterRunning(booster)) return 0.0f;
    switch (booster) {
        case BoosterType::SpeedUp:
            return m_timerToSpeedUp.remaining();
        case BoosterType::Magnet:
            return m_timerToMagnet.remaining();
        case BoosterType::Maneuverability:
            return m_timerManeuverability.remaining();
        case BoosterType::Zoom:
            return m_timerZoomCamera.remaining();
        case BoosterType::Rada:
            return m_timerRada.remaining();
        case BoosterType::Accelerate:
            return m_timerAccelerate.remaining();
        case BoosterType::Multipliper:
            break;
    }
    return 0.0f;
}

bool Snake::IsBoosterRunning(BoosterType booster) const {
    switch (booster) {
        case BoosterType::SpeedUp:
            return m_speedUpRoutine.running();
        case BoosterType::Magnet:
            return m_magnetRoutine.running();
        case BoosterType::Maneuverability:
            return m_maneuverabilityRoutine.running();
        case BoosterType::Zoom:
            return m_zoomCameraRoutine.running();
        case BoosterType::Rada:
            return m_radaRoutine.running();
        case BoosterType::Accelerate:
            return m_accelerateRoutine.running();
        case BoosterType::Multipliper:
            break;
    }
    return false;
}

// ---------------------------------------------------------------- super star

void Snake::OnSuperStarEvent() {
    if (!isPlayer) return;
    engine::Ref<Snake> self = this;
    AdsManager::RequestVideoReward([self] {
        Snake* snake = self.get();
        if (!snake) return;
        snake->StartRoutine(snake->SuperStarBurst());
        TrackingManager::WatchAdsCollectStar();
    });
}

engine::Routine Snake::SuperStarBurst() {
    if (engine::GameObject* sector = superStarSector.get()) sector->SetActive(true);
    isSuperStartMode = true;
    co_await engine::Wait::Seconds(kSuperStarSeconds);
    if (engine::GameObject* sector = superStarSector.get()) sector->SetActive(false);
    isSuperStartMode = false;
}
