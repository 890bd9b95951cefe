/*
 * Wraps nlohmann-json so that parse and print failures become return values and log lines, and
 * supplies the number checks behind the record decoding templates. Text passes a nesting scan
 * before it reaches the parser. The integer readers pick a branch by how the number is stored,
 * check its range and only then write the result. On failure they fill in a reason, which the
 * caller may prefix with an element or member name before it is logged.
 */
#include "engine/core/Json.h"

#include <cmath>
#include <exception>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kMaxDepth = 256;

// Printing and comparing a hostile, deeply nested value recurses once per level; refuse such text up
// front rather than risk the stack later.
bool TooDeep(std::string_view text) {
    // Counts open brackets outside strings: 256 levels pass and the 257th opening bracket is
    // refused. Unbalanced closing brackets may take the count below zero, but the parser rejects
    // such text anyway.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so an escaped quote does not end the string and
                // expose its brackets to the count.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}
}  // namespace

bool ParseJson(std::string_view text, nlohmann::json& out, std::string* error) {
    std::string reason;
    if (TooDeep(text)) {
        reason = "nesting deeper than " + std::to_string(kMaxDepth) + " levels";
    } else {
        try {
            // If parse throws, the assignment never happens and the caller's value is kept.
            out = nlohmann::json::parse(text.begin(), text.end());
            return true;
        } catch (const std::exception& e) {
            reason = e.what();
        }
    }
    Log::Warning("Malformed JSON: " + reason);
    if (error) *error = reason;
    return false;
}

std::string JsonToText(const nlohmann::json& value, int indent) {
    try {
        return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception& e) {
        Log::Error(std::string("Cannot write JSON: ") + e.what());
        // Still valid JSON, so the result can be parsed even after a failure.
        return "null";
    }
}

namespace json_detail {

// Returns false, as OutOfRange does, so a reader can set the reason and fail in one return
// statement.
bool Mismatch(const char* expected, const nlohmann::json& value, std::string& why) {
    why = std::string("expected ") + expected + ", got " + value.type_name();
    return false;
}

namespace {
// Whole numbers written as 3.0 still read as integers; 2^53 is where doubles stop being exact.
bool IntegralDouble(const nlohmann::json& value, long double& out) {
    double d = value.get<double>();
    // 3.0 passes, while 3.5 fails. A whole value beyond 2^53, such as 1e300, fails here too and is
    // therefore reported as a type mismatch, not as out of range.
    if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > 9007199254740992.0) return false;
    out = d;
    return true;
}

}  // namespace

bool OutOfRange(const nlohmann::json& value, std::string& why) {
    why = "value " + value.dump() + " is out of range";
    return false;
}

bool ReadSigned(const nlohmann::json& value, long long min, long long max, long long& out, std::string& why) {
    // Must come before the is_number_integer test, which is also true for unsigned values:
    // 18446744073709551615 read as signed would turn into -1. Only max needs checking, as the
    // value cannot be negative. For an 8-bit field with max 127, 200 is refused. The cast of max
    // relies on it not being negative.
    if (value.is_number_unsigned()) {
        auto raw = value.get<unsigned long long>();
        if (raw > static_cast<unsigned long long>(max)) return OutOfRange(value, why);
        out = static_cast<long long>(raw);
        return true;
    }
    if (value.is_number_integer()) {
        auto raw = value.get<long long>();
        if (raw < min || raw > max) return OutOfRange(value, why);
        out = raw;
        return true;
    }
    if (value.is_number_float()) {
        long double raw = 0;
        if (!IntegralDouble(value, raw)) return Mismatch("integer", value, why);
        if (raw < static_cast<long double>(min) || raw > static_cast<long double>(max)) {
            return OutOfRange(value, why);
        }
        out = static_cast<long long>(raw);
        return true;
    }
    return Mismatch("integer", value, why);
}

bool ReadUnsigned(const nlohmann::json& value, unsigned long long max, unsigned long long& out,
                  std::string& why) {
    if (value.is_number_unsigned()) {
        auto raw = value.get<unsigned long long>();
        if (raw > max) return OutOfRange(value, why);
        out = raw;
        return true;
    }
    if (value.is_number_integer()) return OutOfRange(value, why);  // a negative integer
    if (value.is_number_float()) {
        long double raw = 0;
        if (!IntegralDouble(value, raw)) return Mismatch("integer", value, why);
        // Checked before the cast, because converting a negative or too large floating value to an
        // unsigned integer is undefined: -1.0 is refused, 3.0 becomes 3.
        if (raw < 0 || raw > static_cast<long double>(max)) return OutOfRange(value, why);
        out = static_cast<unsigned long long>(raw);
        return true;
    }
    return Mismatch("integer", value, why);
}

void LogWrongMember(const char* key, const std::string& why) {
    // A null key is printed as a question mark, since building a string from a null pointer is
    // undefined.
    Log::Warning(std::string("JSON member '") + (key ? key : "?") + "': " + why + "; keeping the default");
}

void LogNotObject(const char* key, const nlohmann::json& j) {
    Log::Warning(std::string("Cannot write JSON member '") + (key ? key : "?") + "' into a " + j.type_name());
}

}  // namespace json_detail
}  // namespace engine
