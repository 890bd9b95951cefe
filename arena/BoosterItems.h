#pragma once
// The seven booster items of the field. They differ only by the hub event DoAction raises and its
// numbers (the GameConstant ratio and time of that booster, before the player's level bonus), so
// one template serves them all; the names below are the item kinds the rest of the game knows.
#include "arena/Booster.h"
#include "profile/GameEnums.h"

template <BoosterType kType>
class BoosterItem final : public Booster {
public:
    static constexpr BoosterType type = kType;
    // Raises this item's booster event on GameController for `snake`.
    void DoAction(Snake* snake) override;
};

// The taker's speed factor 1.5 for 10 s.
using SpeedUpBooster = BoosterItem<BoosterType::SpeedUp>;
// The taker's magnet area for 15 s.
using MagnetBooster = BoosterItem<BoosterType::Magnet>;
// The player's point factor 5 for 10 s (the HUD applies it).
using MultiplierBooster = BoosterItem<BoosterType::Multipliper>;
// The player's camera one step wider for 10 s (the HUD asks the camera).
using ViewBooster = BoosterItem<BoosterType::Zoom>;
// The taker turns at rate 5 for 20 s.
using ManeuverabilityBooster = BoosterItem<BoosterType::Maneuverability>;
// The player's radar for 10 s.
using RadaBooster = BoosterItem<BoosterType::Rada>;
// The taker's shield for 10 s.
using AccelerateBooster = BoosterItem<BoosterType::Accelerate>;

extern template class BoosterItem<BoosterType::SpeedUp>;
extern template class BoosterItem<BoosterType::Magnet>;
extern template class BoosterItem<BoosterType::Multipliper>;
extern template class BoosterItem<BoosterType::Zoom>;
extern template class BoosterItem<BoosterType::Maneuverability>;
extern template class BoosterItem<BoosterType::Rada>;
extern template class BoosterItem<BoosterType::Accelerate>;
