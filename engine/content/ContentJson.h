#pragma once
// Readers for the member kinds of authored content that plain JSON records lack: sprites named by
// text (resolved through SpriteCatalog), colours and enumerations by name. Like JsonRead, each leaves
// the field as it was when the member is absent or null, and logs a member of the wrong shape.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace engine {

// "sprite": "eyes_round". An unknown name gives the empty sprite (logged by SpriteCatalog).
bool JsonReadSprite(const nlohmann::json& j, const char* key, Sprite& field);
// "sprites": ["a", "b"]; an unknown name leaves an empty sprite at its index, so indices still line up.
bool JsonReadSprites(const nlohmann::json& j, const char* key, std::vector<Sprite>& field);
// "#RRGGBB", "#RRGGBBAA", {"r":1,"g":0.5,"b":0,"a":1} (a defaults to 1) or [r, g, b(, a)], channels 0..1.
bool JsonReadColor(const nlohmann::json& j, const char* key, Color& field);

namespace json_detail {
// The index of the member named or numbered by `value` in `names`, or -1 (with the reason) if none.
long long EnumIndex(const nlohmann::json& value, std::span<const std::string_view> names, std::string& why);
}  // namespace json_detail

// An enumeration by member name ("Magnet") or by its integer (1); `names` lists the members in value
// order (value k is named names[k]).
template <class E>
requires std::is_enum_v<E>
bool JsonReadEnum(const nlohmann::json& j, const char* key, E& field,
                  std::span<const std::string_view> names) {
    if (!j.is_object()) return false;
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return false;
    std::string why;
    const long long index = json_detail::EnumIndex(*it, names, why);
    if (index < 0) {
        Log::Warning(std::string("JSON member '") + key + "': " + why + "; keeping the default");
        return false;
    }
    field = static_cast<E>(index);
    return true;
}

}  // namespace engine
