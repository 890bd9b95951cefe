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

#include "arena/Pickup.h"
#include "profile/GameEnums.h"

class Booster : public Pickup {
public:
    static constexpr int32_t DEFAULT_POINT = 250;
    static constexpr float TRIGGER_RADIUS = 0.8f;   // local units: the sprite's half width
    static constexpr float SOUND_DISTANCE = 80.0f;  // hearing distance of SoundBooster
    // Template names in BoosterType order; each builds its subclass with the "item_<name>" sprite.
    static constexpr std::array<const char*, 7> TEMPLATES{
        "SpeedUpBooster",         "MagnetBooster", "MultiplierBooster", "ViewBooster",
        "ManeuverabilityBooster", "RadaBooster",   "AccelerateBooster",
    };

    int32_t point = DEFAULT_POINT;
    bool respawn = false;  // set by the food field

    // Registers the seven item templates of TEMPLATES (replacing templates of those names).
    static void RegisterTemplates();
    // The template name of `type`; nullptr for a value outside BoosterType.
    static const char* TemplateFor(BoosterType type);

    virtual void Init() {}
    // Starts this item's booster on `snake` through the hub (empty in the base).
    virtual void DoAction(Snake* /*snake*/) {}
    // Back to the food field (respawn) or gone.
    void Destroy();

    void SetRespawn(bool value) { respawn = value; }
    // Pays the item's points to `snake` and plays SoundBooster at the item.
    void UpdatePoint(Snake* snake);

    bool beingEat() const { return taken(); }

private:
    bool TakenByMagnet() const override { return true; }
    void OnTaken(Snake* taker) override;
    void OnArrived() override;
    void ReturnToField();
};
