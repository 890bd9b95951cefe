#pragma once
// One card of the desktop house ads: the game promoting its own modes and store.
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "services/PromoActions.h"

struct HousePromo {
    std::string title;                       // "Try Treasure mode!"
    std::string body;                        // one or two short sentences
    std::string callToAction;                // the green button's label
    std::string art;                         // sprite name of the card's picture
    engine::Color accent;                    // glow behind the picture and the title's highlight
    PromoAction action = PromoAction::None;  // what the call to action opens

    // Every card, in the order the house network rotates through them.
    static const std::vector<HousePromo>& All();
    // In the rotation: a card whose action some screen serves (PromoActions).
    bool InRotation() const { return PromoActions::IsServed(action); }
    // The short lines of the banner, in rotation order.
    static const std::vector<std::string>& BannerLines();
};
