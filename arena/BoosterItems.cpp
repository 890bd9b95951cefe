/*
 * Maps each booster kind to its GameController event. The choice is made at compile time, so each
 * item class holds just its own call.
 */
#include "arena/BoosterItems.h"

#include "hubs/GameController.h"
#include "profile/GameConstant.h"

// Defined here and not in the header, so other files rely on the instantiations at the end. A new
// kind needs a branch here, an alias and an extern line in the header, and an instantiation below.
template <BoosterType kType>
void BoosterItem<kType>::DoAction(Snake* snake) {
    using GC = GameConstant;
    if constexpr (kType == BoosterType::SpeedUp) {
        GameController::SpeedUp(snake, GC::RATIO_SPEEDUP_BOOSTER, GC::TIME_SPEEDUP_BOOSTER);
    } else if constexpr (kType == BoosterType::Magnet) {
        GameController::ActiveMagnet(snake, GC::TIME_MAGNET_BOOSTER);
    } else if constexpr (kType == BoosterType::Multipliper) {
        GameController::MultiplierPoint(snake, GC::RATIO_MULTIPLIER_BOOSTER, GC::TIME_MULTIPLIER_BOOSTER);
    } else if constexpr (kType == BoosterType::Zoom) {
        GameController::ViewCamera(snake, GC::RATIO_ZOOM_BOOSTER, GC::TIME_ZOOM_BOOSTER);
    } else if constexpr (kType == BoosterType::Maneuverability) {
        GameController::Maneuverability(snake, GC::RATIO_MANEUVERABILITY_BOOSTER,
                                        GC::TIME_MANEUVERABILITY_BOOSTER);
    } else if constexpr (kType == BoosterType::Rada) {
        GameController::Rada(snake, GC::TIME_RADA_BOOSTER);
    } else {
        // The condition depends on kType, so it stops the build only when a kind without its own
        // branch reaches this last case.
        static_assert(kType == BoosterType::Accelerate, "a booster item without a hub event");
        GameController::Accelerate(snake, GC::TIME_ACCELERATE_BOOSTER);
    }
}

// These match the extern declarations in the header; leaving one out makes its users fail at link
// time.
template class BoosterItem<BoosterType::SpeedUp>;
template class BoosterItem<BoosterType::Magnet>;
template class BoosterItem<BoosterType::Multipliper>;
template class BoosterItem<BoosterType::Zoom>;
template class BoosterItem<BoosterType::Maneuverability>;
template class BoosterItem<BoosterType::Rada>;
template class BoosterItem<BoosterType::Accelerate>;
