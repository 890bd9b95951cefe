#pragma once
// Small shared utilities: coin display text, the points-to-length table of a snake, and the integer-slot
// arrays of the colour customisation (a fixed array used as a stack of non-zero ids, 0 = free slot).
#include <concepts>
#include <cstdint>
#include <optional>
#include <ranges>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "profile/GameEnums.h"

class GameExtension {
public:
    // Coin amount for display in the device's culture (engine::AppInfo::Language()):
    // 1234567 -> "1,234,567", or "1.234.567" on a Vietnamese device; negatives get a leading '-'.
    static std::string CoinToString(int64_t coin);
    // The same for a given system language ("vi", "en", ...), as GetLanguageString maps it.
    static std::string CoinToString(int64_t coin, std::string_view language);
    // Culture name of a system language: "vi" for Vietnamese ("vi", "vi-VN", "vi_VN", "Vietnamese", any
    // case), "en-US" for everything else.
    static std::string GetLanguageString(std::string_view language);
    // Whole number grouped by thousands in `culture`: '.' for "vi", ',' for any other culture.
    static std::string FormatGrouped(int64_t value, std::string_view culture);

    // (level, points at which the next level begins) for a snake with `point` points; the level is its
    // target number of parts, head included. Not monotonic: 78 -> (9, 79) but 79 -> (18, 83).
    // 0 -> (5, 1); beyond the last threshold (39810708) -> (0, 39810708).
    static std::pair<int32_t, int32_t> GetCurrentLevel(int32_t point);

    // Number of non-zero entries over the whole array (holes included in the scan).
    static int Length(std::span<const int32_t> array);
    // Number of present entries (non-null pointers, non-empty Refs or optionals) of any other array.
    template <std::ranges::input_range R>
    requires(
        !std::is_arithmetic_v<std::ranges::range_value_t<R>> &&
        std::is_constructible_v<bool, std::ranges::range_reference_t<R>>) static int Length(const R& array) {
        int count = 0;
        for (auto&& entry : array) {
            if (static_cast<bool>(entry)) ++count;
        }
        return count;
    }
    // Writes `value` into entry Length(array) when that entry exists; a full array is left alone.
    // Trap: after RemoveAtIndex made a hole, that entry may hold a live id, which gets overwritten.
    static void AddLast(std::span<int32_t> array, int32_t value);
    // Clears entry Length(array) - 1 when Length > 0.
    static void RemoveLast(std::span<int32_t> array);
    // Clears entry `index` without moving the others; an index outside the array does nothing.
    static void RemoveAtIndex(std::span<int32_t> array, int index);

    // Diagnostic text: every element's text followed by ',' ("1,2,3,"); an absent element adds only
    // the ','. Enumerations print their member names. Nothing reads it back.
    template <typename T>
    static std::string LogList(const std::vector<T>& list) {
        std::string text;
        for (const T& element : list) {
            text += ElementLogText(element);
            text += ',';
        }
        return text;
    }

private:
    template <typename T>
    static std::string ElementLogText(const T& value);
};

namespace game_extension_detail {
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
concept Streamable = requires(std::ostream& out, const T& value) {
    out << value;
};
}  // namespace game_extension_detail

template <typename T>
std::string GameExtension::ElementLogText(const T& value) {
    if constexpr (GameEnum<T>) {
        const std::string_view name = ToString(value);
        return name.empty() ? std::to_string(ToInt(value)) : std::string(name);
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T>) {
        std::ostringstream out;
        out << +value;  // '+' so that 8-bit integers print as numbers
        return out.str();
    } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        return value ? std::string(value) : std::string();
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_pointer_v<T>) {
        return value ? ElementLogText(*value) : std::string();
    } else if constexpr (game_extension_detail::IsOptional<T>::value) {
        return value ? ElementLogText(*value) : std::string();
    } else {
        static_assert(game_extension_detail::Streamable<T>, "LogList needs a printable element type");
        std::ostringstream out;
        out << value;
        return out.str();
    }
}
