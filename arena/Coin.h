#pragma once
// A coin on the field. A snake's head (not its magnet) takes it; only the player's snake is paid
// (quantity x levelResult.ratioCoin, through GameController::UpdateCoin). The coin then flies into the
// taker's head at FLY_SPEED, hides, goes back onto the field where it arrived (it does not ride along
// with that snake while it waits), and 3 to 10 s later the food field puts it somewhere else
// (FoodManager::RespawnCoin, which calls Refresh). Without a food field it returns by itself to a
// random place of the field square.
//
// While hidden its trigger is off, so a zero-sized coin lying in a snake's path is not taken again.
#include <cstdint>

#include <glm/vec3.hpp>

#include "arena/PickupPop.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Collider2D;
class GameObject;
class Transform;
}  // namespace engine

class Coin : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "Coin";
    static constexpr const char* SPRITE = "coin_field";
    static constexpr float TRIGGER_RADIUS = 0.64f;  // local units: the sprite's half width
    static constexpr float FLY_SPEED = 50.0f;       // units per second into the head
    static constexpr float MIN_RESPAWN_SECONDS = 3.0f;
    static constexpr float MAX_RESPAWN_SECONDS = 10.0f;
    static constexpr float SHOW_SECONDS = 0.2f;
    static constexpr float SHOW_FROM_SCALE = 0.1f;

    int32_t quantity = 1;  // coins paid to the player (before ratioCoin)

    // Sprite, trigger and Coin: the default coin template.
    static void Build(engine::GameObject& root);
    // Registers Build as TEMPLATE (replacing one of that name).
    static void RegisterTemplate();

    // Caches the trigger and the shown scale.
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // show: from 0.1 of the shown scale back to it over 0.2 s after `delay` seconds; the trigger is on.
    // A hidden (zero-scale) coin grows back to the scale it had on creation.
    void PlayAnimation(bool show, float delay);
    // Before the coin returns to the field: not taken, no tween or pending return, shown scale, trigger
    // on. The caller places it and plays the animation.
    void Refresh();
    // Marks the coin taken and flies it into `target` (as its child) over distance / FLY_SPEED seconds.
    void MoveAndDisappear(engine::Transform* target);

    bool beingEat() const { return m_beingEat; }
    // Hidden and waiting to come back.
    bool waiting() const { return m_waiting; }

private:
    void OnArrived();
    engine::Routine ReturnLater(float seconds);
    void ReturnToField();
    void SetTriggerEnabled(bool enabled);

    bool m_beingEat = false;
    bool m_waiting = false;
    PickupPop m_pop;
    engine::TweenHandle m_flight;
    engine::RoutineHandle m_returnRoutine;
    engine::Ref<engine::Collider2D> m_trigger;
    engine::Ref<engine::GameObject> m_fieldParent;  // where the coin lay before it was taken
};
