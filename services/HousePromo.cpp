/*
 * Holds the built-in promotion texts, as full cards and as single banner lines. Each list is a
 * static local, built on the first call and returned by const reference, so callers share one copy
 * and may keep the reference.
 */
#include "services/HousePromo.h"

const std::vector<HousePromo>& HousePromo::All() {
    // Fields are filled by position: title, body, button text, art sprite, accent colour, action.
    // The first four are all strings, so swapping two of them still compiles and shows only on the
    // card.
    static const std::vector<HousePromo> promos = {
        {"Try Treasure mode!", "Race the clock, grab every coin and fill your chest before time runs out.",
         "PLAY TREASURE", "chest_open", engine::Color::Hex(0xFFB52E), PromoAction::PlayTreasure},
        {"New skins in the store", "Fresh heads, colours and faces are waiting for your snake.", "SEE SKINS",
         "head_cat_icon", engine::Color::Hex(0xFF5FA8), PromoAction::OpenStore},
        {"Spell it in Collection mode", "Collect the letters of the word first, then survive the hunt.",
         "PLAY NOW", "letter_S", engine::Color::Hex(0x3FD8FF), PromoAction::PlayCollection},
        {"Spin the lucky wheel", "A free spin every day: coins, boosters and surprises.", "SPIN NOW",
         "spin_wheel", engine::Color::Hex(0xB07CFF), PromoAction::LuckySpin},
        {"Power up your boosters", "Magnet, SpeedUp and Zoom last longer with every level.", "UPGRADE",
         "booster_Magnet", engine::Color::Hex(0x62E86F), PromoAction::UpgradeBooster},
    };
    return promos;
}

const std::vector<std::string>& HousePromo::BannerLines() {
    static const std::vector<std::string> lines = {
        "New skins in the store - dress up your snake!",
        "Try Treasure mode: hunt coins against the clock!",
        "Free lucky spin every day!",
        "Upgrade your boosters and rule the field!",
    };
    return lines;
}
