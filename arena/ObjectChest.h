#pragma once
// A coin chest on the field, holding 5 to 9 coins (drawn on creation and on every return). A snake's
// head (not its magnet) opens it; only the player's snake is paid (quantity x levelResult.ratioCoin).
// It then flies into the taker's head at FLY_SPEED, hides, goes back onto the field where it arrived,
// and 3 to 10 s of game time later (GameClock) Destroy hands it to the food field
// (FoodManager::RespawnChestCoin, which calls Refresh). Without a food field it returns by itself to a random
// place of the field square.
//
// While hidden its trigger is off, so a zero-sized chest lying in a snake's path is not opened again.
#include <cstdint>
#include <string>

#include "arena/Pickup.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class ObjectChest : public Pickup {
public:
    static constexpr const char* TEMPLATE = "ObjectChest";
    static constexpr float TRIGGER_RADIUS = 0.8f;  // local units
    static constexpr float MIN_RESPAWN_SECONDS = 3.0f;
    static constexpr float MAX_RESPAWN_SECONDS = 10.0f;

    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // shows the open sprite while it flies
    std::string closedSprite = "chest_closed";
    std::string openedSprite = "chest_open";

    static void Build(engine::GameObject& root);
    static void RegisterTemplate();

    // Caches the trigger and the shown scale, draws the quantity.
    void Awake() override;

    // Before the chest returns: closed, a new quantity, no tween or pending call, shown scale, trigger
    // on. The caller places it and plays the animation.
    void Refresh();
    // The hidden chest goes back through the food field (or by itself without one).
    void Destroy();

    int32_t quantity() const { return m_quantity; }
    bool opened() const { return taken(); }

private:
    void OnTaken(Snake* taker) override;
    void OnArrived() override;
    engine::Routine ReturnAfter(float seconds);
    void ReturnToField();
    void SetSprite(const std::string& name);
    static int32_t DrawQuantity();

    int32_t m_quantity = 0;
    engine::RoutineHandle m_returnCall;
};
