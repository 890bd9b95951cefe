#pragma once
// A booster item on the field; each kind (arena/BoosterItems.h) overrides DoAction to raise its hub event.
// Any snake takes it with its head or its magnet area: the taker gains `point` points (the player's
// scaled by MainModel::ratioPoint, rounded half to even, with a floating text), the booster starts on
// it, and the item flies into the collider that took it at FLY_SPEED. On arrival Destroy runs at once:
// with `respawn` (always set by the food field) FoodManager::RespawnBooster puts it back near the
// player; without it the item's object is destroyed. Without a food field a respawning item returns
// by itself to a random place of the field square.
#include <array>
#include <cstdint>

#include <glm/vec3.hpp>

#include "arena/PickupPop.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "profile/GameEnums.h"

class Snake;
namespace engine {
class Collider2D;
class GameObject;
class Transform;
}  // namespace engine

class Booster : public engine::Component {
public:
    static constexpr int32_t DEFAULT_POINT = 250;
    static constexpr float TRIGGER_RADIUS = 0.8f;  // local units: the sprite's half width
    static constexpr float FLY_SPEED = 50.0f;      // units per second into the head
    static constexpr float SHOW_SECONDS = 0.2f;
    static constexpr float SHOW_FROM_SCALE = 0.1f;
    static constexpr float SOUND_DISTANCE = 80.0f;  // hearing distance of SoundBooster
    // Template names in BoosterType order; each builds its subclass with the "item_<name>" sprite.
    static constexpr std::array<const char*, 7> TEMPLATES{
        "SpeedUpBooster",         "MagnetBooster", "MultiplierBooster", "ViewBooster",
        "ManeuverabilityBooster", "RadaBooster",   "AccelerateBooster",
    };

    int32_t point = DEFAULT_POINT;
    bool beingEat = false;
    bool respawn = false;  // set by the food field

    // Registers the seven item templates of TEMPLATES (replacing templates of those names).
    static void RegisterTemplates();
    // The template name of `type`; nullptr for a value outside BoosterType.
    static const char* TemplateFor(BoosterType type);

    // Creation: no tween, not taken; caches the trigger and the shown scale.
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    virtual void Init() {}
    // Starts this item's booster on `snake` through the hub (empty in the base).
    virtual void DoAction(Snake* /*snake*/) {}
    // show: from 0.1 of the shown scale back to it over 0.2 s after `delay` seconds. A hidden
    // (zero-scale) item grows back to the scale it had on creation.
    void PlayAnimation(bool show, float delay);
    // Back to the food field (respawn) or gone.
    void Destroy();

    void SetRespawn(bool value) { respawn = value; }
    // Pays the item's points to `snake` and plays SoundBooster at the item.
    void UpdatePoint(Snake* snake);
    // Marks the item taken and flies it into `target` (as its child) over distance / FLY_SPEED s.
    void MoveAndDisappear(engine::Transform* target);

private:
    void OnArrived();
    void ReturnToField();

    PickupPop m_pop;
    engine::TweenHandle m_flight;
    engine::Ref<engine::GameObject> m_fieldParent;
};
