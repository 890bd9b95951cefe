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

#include "arena/Pickup.h"

namespace engine {
class GameObject;
}  // namespace engine

class Coin : public Pickup {
public:
    static constexpr const char* TEMPLATE = "Coin";
    static constexpr const char* SPRITE = "coin_field";
    static constexpr float TRIGGER_RADIUS = 0.64f;  // local units: the sprite's half width
    static constexpr float MIN_RESPAWN_SECONDS = 3.0f;
    static constexpr float MAX_RESPAWN_SECONDS = 10.0f;

    int32_t quantity = 1;  // coins paid to the player (before ratioCoin)

    // Sprite, trigger and Coin: the default coin template.
    static void Build(engine::GameObject& root);
    // Registers Build as TEMPLATE (replacing one of that name).
    static void RegisterTemplate();

    // Before the coin returns to the field: not taken, no tween or pending return, shown scale, trigger
    // on. The caller places it and plays the animation.
    void Refresh();

    bool beingEat() const { return taken(); }

private:
    void OnTaken(Snake* taker) override;
    void OnArrived() override;
    engine::Routine ReturnLater(float seconds);
    void ReturnToField();

    engine::RoutineHandle m_returnRoutine;
};
