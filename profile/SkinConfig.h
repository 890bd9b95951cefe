#pragma once
// One entry of the skin store configuration. Member names match the JSON text ("level_unlock").
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

struct SkinConfig {
    int32_t id = 0;
    int32_t price = 0;  // coins
    int32_t level_unlock = 0;
    bool iap = false;
    bool customize = false;
    bool face = false;
    bool operator==(const SkinConfig&) const = default;
};

// Fills the members present in `j`; absent ones keep their value, wrong kinds are logged. Flags also
// accept the numbers 0 and 1.
void FromJson(const nlohmann::json& j, SkinConfig& skin);
void ToJson(nlohmann::json& j, const SkinConfig& skin);
