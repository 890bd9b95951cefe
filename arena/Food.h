#pragma once
// One food item: worth m_foodValue points to the snake whose head (or eating area, or magnet) touches
// it first. Eating turns the trigger off at once, pays the eater, then flies the item into the eater's
// head; on arrival a group food shrinks and comes back elsewhere in its group 2 to 5 s later, any
// other food goes back to the food field's pool.
//
// Dropped food (no group, respawn clear) expires 30 s after it appeared unless it is being eaten by
// then: the flight in progress pools it instead, so an item is never pooled twice.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenHandle.h"

class FoodGroup;
class FoodManager;
class SnakeHead;
namespace engine {
class Collider2D;
class GameObject;
class SpriteRenderer;
}  // namespace engine

class Food : public engine::Component {
public:
    static constexpr const char* LAYER = "food";
    static constexpr float MIN_SCALE = 4.0f;  // drawn scale bounds of SetSize
    static constexpr float MAX_SCALE = 6.0f;
    static constexpr float EXPIRY_SECONDS = 30.0f;  // life of unclaimed dropped food
    static constexpr float FLY_SPEED = 60.0f;       // units per second into the head
    static constexpr float FLY_SPEED_SUPER_STAR = 150.0f;
    static constexpr float SHOW_SECONDS = 0.2f;
    static constexpr float SHOW_FROM_SCALE = 0.1f;
    static constexpr float SOUND_DISTANCE = 80.0f;  // hearing distance of SoundFruit

    engine::Ref<FoodGroup> group;  // none for dropped food
    bool respawn = false;          // comes back in its group after being eaten
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::GameObject> effect;  // highlight shown on freshly dropped food
    engine::Ref<engine::Collider2D> trigger;

    // Wires the template's parts and the food tag.
    void Awake() override;
    // Trigger on; the expiry starts when respawn is clear.
    void OnEnable() override;
    void OnDisable() override;
    // A collider tagged "Head" or "Magnet" of a live snake eats the item (once).
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // m_foodValue = value rounded half to even; scale = value clamped to [4, 6]; the highlight shows
    // with needEffect.
    void SetSize(float value, bool needEffect);
    void SetSprite(const engine::Sprite& sprite);
    // Also starts (or ends) the expiry of an active item.
    void SetReSpawn(bool value);
    void SetGroup(FoodGroup* value);
    void SetFoodValue(int32_t value) { m_foodValue = value; }
    // Forgets the scale tween, SetSize(m_foodValue, false).
    void ResetFood();
    // show: scale from 0.1 back to the current one over 0.2 s after `delay` seconds.
    void PlayAnimation(bool show, float delay);
    // Highlight off; flies to the head's position of this moment (distance in the plane / 60 per
    // second, / 150 in super-star mode); on arrival DisappearFood, and the player's pointFoods grows.
    void MoveAndDisappear(SnakeHead* head, bool superStar);
    // Dropped food back to the pool; group food shrinks to 0 and respawns in its group 2 to 5 s later.
    void DisappearFood();
    // Back in its group now (the group moves and shows it).
    void Respawn();
    // Clears m_beingEat and disappears at once.
    void EatFast();

    int32_t foodValue() const { return m_foodValue; }
    bool beingEat() const { return m_beingEat; }
    bool activeCamera() const { return m_activeCamera; }
    bool expiryRunning() const { return m_expiry.running(); }
    bool pooled() const { return m_pooled; }

private:
    friend class FoodManager;
    engine::Routine ExpiryRoutine();
    void StartExpiry();
    void SetTriggerEnabled(bool enabled);

    int32_t m_foodValue = 0;
    bool m_beingEat = false;
    bool m_activeCamera = true;
    bool m_pooled = false;  // waiting in the food field's pool
    engine::TweenHandle m_scaleTween;
    engine::TweenHandle m_flight;
    engine::RoutineHandle m_expiry;
};
