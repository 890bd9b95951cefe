#include "profile/GameConstant.h"

#include <string_view>

#include "profile/GameEnums.h"

// Compile-time ties between the constants and the enumerations they count.
static_assert(GameConstant::TOTAL_ITEM_BOOSTER == EnumCount<BoosterType>(),
              "one booster level key and one booster slot per BoosterType");
static_assert(GameConstant::MIN_COIN_CHEST < GameConstant::MAX_COIN_CHEST, "chest coin range is empty");

namespace {
constexpr bool KeysAreDistinct() {
    const auto& keys = GameConstant::PLAYER_PREF_SAVED_KEYS;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (std::string_view(keys[i]) == GameConstant::PLAYER_PREF_TIME_START_ONLINE) return false;
        for (size_t j = i + 1; j < keys.size(); ++j) {
            if (std::string_view(keys[i]) == std::string_view(keys[j])) return false;
        }
    }
    return true;
}
}  // namespace

// Two properties sharing a key would silently overwrite each other in the full save.
static_assert(KeysAreDistinct(), "every stored profile property needs its own key");
