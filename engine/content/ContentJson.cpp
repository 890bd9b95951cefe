/*
 * Reads sprites, colours and enumeration values out of JSON objects into caller-owned fields. The
 * readers share one pattern: a missing or null member returns false silently, a malformed one
 * returns false with a warning, and the field is assigned only once the whole value has been
 * accepted. Sprite names go through SpriteCatalog, while colours and enumerations are decoded by
 * the helpers here.
 */
#include "engine/content/ContentJson.h"

#include <cstdint>

#include "engine/content/SpriteCatalog.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

void Warn(const char* key, const std::string& why) {
    Log::Warning(std::string("JSON member '") + key + "': " + why + "; keeping the default");
}

// The value 0 to 15 of a digit in either case, or -1 for another character: 'b' gives 1 + 10 = 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes two digits per channel, and alpha stays 1 when only six are given. "#FF8000" gives 255/255
// = 1, 128/255 = about 0.502, 0 and alpha 1. The accepted lengths, 7 and 9, guarantee that text[i
// + 1] exists for each pair.
bool ParseHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

bool Channel(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return false;
    const double d = value.get<double>();
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    if (!(d >= 0.0 && d <= 1.0)) return false;
    out = static_cast<float>(d);
    return true;
}

}  // namespace

bool JsonReadSprite(const nlohmann::json& j, const char* key, Sprite& field) {
    if (!j.is_object()) return false;
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return false;
    if (!it->is_string()) {
        Warn(key, std::string("expected a sprite name, got ") + it->type_name());
        return false;
    }
    field = SpriteCatalog::Get().Resolve(it->get_ref<const std::string&>());
    return true;
}

bool JsonReadSprites(const nlohmann::json& j, const char* key, std::vector<Sprite>& field) {
    if (!j.is_object()) return false;
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return false;
    if (!it->is_array()) {
        Warn(key, std::string("expected an array of sprite names, got ") + it->type_name());
        return false;
    }
    // Collected in a local list, so a bad element halfway through leaves the caller's field
    // untouched.
    std::vector<Sprite> sprites;
    sprites.reserve(it->size());
    for (size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& name = (*it)[i];
        if (!name.is_string()) {
            Warn(key, "element " + std::to_string(i) + ": expected a sprite name, got " + name.type_name());
            return false;
        }
        sprites.push_back(SpriteCatalog::Get().Resolve(name.get_ref<const std::string&>()));
    }
    field = std::move(sprites);
    return true;
}

bool JsonReadColor(const nlohmann::json& j, const char* key, Color& field) {
    if (!j.is_object()) return false;
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return false;
    const nlohmann::json& v = *it;
    // A partly filled colour stays in this local when a later channel fails. If alpha is not
    // given, c.a keeps Color's default.
    Color c;
    bool ok = false;
    if (v.is_string()) {
        ok = ParseHexColor(v.get_ref<const std::string&>(), c);
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        ok = Channel(v[0], c.r) && Channel(v[1], c.g) && Channel(v[2], c.b) &&
             (v.size() == 3 || Channel(v[3], c.a));
    } else if (v.is_object()) {
        // The contains tests must come first, because operator[] on a const JSON object requires
        // the key to exist.
        ok = v.contains("r") && v.contains("g") && v.contains("b") && Channel(v["r"], c.r) &&
             Channel(v["g"], c.g) && Channel(v["b"], c.b) && (!v.contains("a") || Channel(v["a"], c.a));
    }
    if (!ok) {
        Warn(key, "expected a colour (\"#RRGGBB\", \"#RRGGBBAA\", [r,g,b,a] or {r,g,b,a} in 0..1), got " +
                      JsonToText(v));
        return false;
    }
    field = c;
    return true;
}

namespace json_detail {
// Names match exactly, including case. With names {"None", "Magnet"}, both "Magnet" and 1 give 1,
// while 2 is out of range. A number with a fraction part, even 1.0, counts as the wrong type.
long long EnumIndex(const nlohmann::json& value, std::span<const std::string_view> names, std::string& why) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == text) return static_cast<long long>(i);
        why = "'" + text + "' names no member";
        return -1;
    }
    // Tested before the signed case, because is_number_integer is also true for unsigned values.
    // Comparing as uint64_t keeps a huge number from turning negative in a long long.
    if (value.is_number_unsigned()) {
        const uint64_t raw = value.get<uint64_t>();
        if (raw < names.size()) return static_cast<long long>(raw);
        why = "value " + value.dump() + " is out of range";
        return -1;
    }
    if (value.is_number_integer()) {
        const long long raw = value.get<long long>();
        if (raw >= 0 && raw < static_cast<long long>(names.size())) return raw;
        why = "value " + value.dump() + " is out of range";
        return -1;
    }
    why = std::string("expected a member name or integer, got ") + value.type_name();
    return -1;
}
}  // namespace json_detail

}  // namespace engine
