/*
 * Turns the skin store's JSON text into a StoreConfig and writes one back. Parse empties the
 * result, checks the text and its top level, then hands the object to the StoreConfig FromJson,
 * which builds each entry through the SkinConfig one. Faults are contained at the level where they
 * occur: a bad entry is dropped alone, while a bad top level gives an empty store. Find then looks
 * skins up in the finished list.
 */
#include "profile/StoreConfig.h"

#include <string>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace {
// Flags are booleans in the authored text; 0 and 1 are taken too, as hand-edited files use them.
void ReadFlag(const nlohmann::json& j, const char* key, bool& field) {
    if (!j.is_object()) return;
    auto it = j.find(key);
    // A null counts as absent: the field keeps its value and nothing is logged.
    if (it == j.end() || it->is_null()) return;
    // Integers other than 0 and 1, such as 2, fall through to JsonRead below.
    if (it->is_number_integer() || it->is_number_unsigned()) {
        const auto value = it->get<long long>();
        if (value == 0 || value == 1) {
            field = value == 1;
            return;
        }
    }
    engine::JsonRead(j, key, field);  // logs the wrong kind
}
}  // namespace

void FromJson(const nlohmann::json& j, SkinConfig& skin) {
    engine::JsonRead(j, "id", skin.id);
    engine::JsonRead(j, "price", skin.price);
    engine::JsonRead(j, "level_unlock", skin.level_unlock);
    ReadFlag(j, "iap", skin.iap);
    ReadFlag(j, "customize", skin.customize);
    ReadFlag(j, "face", skin.face);
}

void ToJson(nlohmann::json& j, const SkinConfig& skin) {
    engine::JsonWrite(j, "id", skin.id);
    engine::JsonWrite(j, "price", skin.price);
    engine::JsonWrite(j, "level_unlock", skin.level_unlock);
    engine::JsonWrite(j, "iap", skin.iap);
    engine::JsonWrite(j, "customize", skin.customize);
    engine::JsonWrite(j, "face", skin.face);
}

void FromJson(const nlohmann::json& j, StoreConfig& config) {
    auto it = j.find("skins");
    if (it == j.end() || it->is_null()) return;
    if (!it->is_array()) {
        engine::Log::Warning("StoreConfig: \"skins\" is not an array; the store has no skins");
        return;
    }
    std::vector<SkinConfig> skins;
    skins.reserve(it->size());
    for (size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& entry = (*it)[i];
        if (!entry.is_object()) {
            engine::Log::Warning("StoreConfig: skin entry " + std::to_string(i) +
                                 " is not an object; skipped");
            continue;
        }
        // A fresh object for each entry, so absent members get the defaults and not the previous
        // skin's values.
        SkinConfig skin;
        FromJson(entry, skin);
        skins.push_back(skin);
    }
    // Replaces the old list instead of appending; the early returns above leave it as it was.
    config.skins = std::move(skins);
}

void ToJson(nlohmann::json& j, const StoreConfig& config) {
    engine::JsonWrite(j, "skins", config.skins);
}

bool StoreConfig::Parse(std::string_view text, StoreConfig& out) {
    // Reset first, so both failure returns, and an object without "skins", leave no stale skins
    // behind.
    out = StoreConfig{};
    nlohmann::json parsed;
    std::string error;
    if (!engine::ParseJson(text, parsed, &error)) {
        engine::Log::Warning("StoreConfig: the store configuration is not valid JSON (" + error +
                             "); the store has no skins");
        return false;
    }
    if (!parsed.is_object()) {
        engine::Log::Warning(
            "StoreConfig: the store configuration is not a JSON object; the store has no skins");
        return false;
    }
    FromJson(parsed, out);
    // True says only that the top level was an object; the skin list may still be empty.
    return true;
}

std::optional<SkinConfig> StoreConfig::Find(int32_t id) const {
    for (const SkinConfig& skin : skins) {
        if (skin.id == id) return skin;
    }
    return std::nullopt;
}
