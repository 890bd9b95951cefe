#pragma once
// Record filling and writing over nlohmann-json. A record is read member by member: a member that is
// absent (or null) leaves its field as it was, so the record's built-in defaults stay; a member of the
// wrong type is logged and also leaves the field as it was. Nothing here throws.
//
// A record type opts in with two free functions found by argument-dependent lookup, e.g.
//     void FromJson(const nlohmann::json& j, SkinRecord& r) { engine::JsonRead(j, "id", r.id); ... }
//     void ToJson(nlohmann::json& j, const SkinRecord& r) { engine::JsonWrite(j, "id", r.id); ... }
// Fields may be bool, any integer, float, double, std::string, enums (stored as their integer),
// nlohmann::json, records, and std::vector / std::map<std::string, ...> of any of these.
#include <nlohmann/json.hpp>

#include <concepts>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Parses `text` into `out`. On malformed text (or nesting deeper than 256) logs a warning, stores the
// reason in `error` when given, leaves `out` unchanged and returns false.
bool ParseJson(std::string_view text, nlohmann::json& out, std::string* error = nullptr);
// Serialises without throwing: invalid UTF-8 in strings is replaced by U+FFFD. indent < 0 is compact.
std::string JsonToText(const nlohmann::json& value, int indent = -1);

namespace json_detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
concept Readable = requires(const nlohmann::json& j, T& record) {
    FromJson(j, record);
};
template <class T>
concept Writable = requires(nlohmann::json& j, const T& record) {
    ToJson(j, record);
};

bool Mismatch(const char* expected, const nlohmann::json& value, std::string& why);
bool ReadSigned(const nlohmann::json& value, long long min, long long max, long long& out, std::string& why);
bool ReadUnsigned(const nlohmann::json& value, unsigned long long max, unsigned long long& out,
                  std::string& why);
bool OutOfRange(const nlohmann::json& value, std::string& why);
// Narrowing a double past a float's range is undefined, so it is checked first.
inline bool FitsFloat(double value, long double max) {
    return !(value > max || value < -max);
}
void LogWrongMember(const char* key, const std::string& why);
void LogNotObject(const char* key, const nlohmann::json& j);

// Converts `value` into `out`; on a type mismatch returns false with the reason and leaves `out` as it
// was (vectors and maps are replaced only when every element converts).
template <class T>
bool Decode(const nlohmann::json& value, T& out, std::string& why) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return Mismatch("boolean", value, why);
        out = value.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!Decode(value, raw, why)) return false;
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        long long raw = 0;
        if (!ReadSigned(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), raw, why))
            return false;
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        unsigned long long raw = 0;
        if (!ReadUnsigned(value, std::numeric_limits<T>::max(), raw, why)) return false;
        out = static_cast<T>(raw);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return Mismatch("number", value, why);
        if (!FitsFloat(value.get<double>(), std::numeric_limits<T>::max())) return OutOfRange(value, why);
        out = static_cast<T>(value.get<double>());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return Mismatch("string", value, why);
        out = value.get_ref<const std::string&>();
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        out = value;
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) return Mismatch("array", value, why);
        T items;
        items.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            typename T::value_type item{};
            if (!Decode(value[i], item, why)) {
                why = "element " + std::to_string(i) + ": " + why;
                return false;
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else if constexpr (IsStringMap<T>::value) {
        if (!value.is_object()) return Mismatch("object", value, why);
        T items;
        for (const auto& [name, element] : value.items()) {
            typename T::mapped_type item{};
            if (!Decode(element, item, why)) {
                why = "member '" + name + "': " + why;
                return false;
            }
            items.emplace(name, std::move(item));
        }
        out = std::move(items);
    } else {
        static_assert(Readable<T>, "declare FromJson(const nlohmann::json&, T&) next to the record type");
        if (!value.is_object()) return Mismatch("object", value, why);
        FromJson(value, out);
    }
    return true;
}

template <class T>
nlohmann::json Encode(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string> ||
                  std::is_same_v<T, nlohmann::json>) {
        return nlohmann::json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return nlohmann::json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (IsVector<T>::value) {
        nlohmann::json items = nlohmann::json::array();
        for (const auto& item : value)
            items.push_back(Encode(static_cast<const typename T::value_type&>(item)));
        return items;
    } else if constexpr (IsStringMap<T>::value) {
        nlohmann::json items = nlohmann::json::object();
        for (const auto& [name, item] : value) items[name] = Encode(item);
        return items;
    } else {
        static_assert(Writable<T>, "declare ToJson(nlohmann::json&, const T&) next to the record type");
        nlohmann::json record = nlohmann::json::object();
        ToJson(record, value);
        return record;
    }
}
}  // namespace json_detail

// Fills `field` from member `key` of object `j`. Returns true when the member was present and read;
// absent or null members, and a `j` that is not an object, leave `field` unchanged silently; a member
// of the wrong type (or an integer out of the field's range) is logged and leaves it unchanged.
template <class T>
bool JsonRead(const nlohmann::json& j, const char* key, T& field) {
    if (!j.is_object()) return false;
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return false;
    std::string why;
    if (json_detail::Decode(*it, field, why)) return true;
    json_detail::LogWrongMember(key, why);
    return false;
}

// Fills `out` from a whole value (a top-level array of records, say); `what` names it in the log line.
template <class T>
bool JsonReadValue(const nlohmann::json& value, T& out, const char* what = "value") {
    std::string why;
    if (json_detail::Decode(value, out, why)) return true;
    json_detail::LogWrongMember(what, why);
    return false;
}

// Parses `text` and fills `record` from it; false (logged) when malformed or of the wrong shape.
template <class T>
bool ReadJsonRecord(std::string_view text, T& record, const char* what = "record") {
    nlohmann::json parsed;
    if (!ParseJson(text, parsed)) return false;
    return JsonReadValue(parsed, record, what);
}

// Sets member `key` of `j` to `field`. A null `j` becomes an object first; any other non-object is
// left alone (logged).
template <class T>
void JsonWrite(nlohmann::json& j, const char* key, const T& field) {
    if (j.is_null()) j = nlohmann::json::object();
    if (!j.is_object()) {
        json_detail::LogNotObject(key, j);
        return;
    }
    j[key] = json_detail::Encode(field);
}

// The JSON form of a field or record.
template <class T>
nlohmann::json JsonWriteValue(const T& value) {
    return json_detail::Encode(value);
}

}  // namespace engine
