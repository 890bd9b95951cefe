#pragma once
// The skin store configuration: {"skins": [{"id": 1, "price": 0, "level_unlock": 0, "iap": false,
// "customize": false, "face": false}, ...]}. Missing members keep 0 / false.
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "profile/SkinConfig.h"

struct StoreConfig {
    std::vector<SkinConfig> skins;

    // Parses the JSON text into `out`. Malformed text or a top level that is not an object leaves `out`
    // empty and returns false (logged). An entry of "skins" that is not an object is skipped (logged);
    // a "skins" member that is not an array gives no skins (logged).
    static bool Parse(std::string_view text, StoreConfig& out);
    // The first entry whose id is `id`, or nothing.
    std::optional<SkinConfig> Find(int32_t id) const;
};

void FromJson(const nlohmann::json& j, StoreConfig& config);
void ToJson(nlohmann::json& j, const StoreConfig& config);
