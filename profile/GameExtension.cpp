#include "profile/GameExtension.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "engine/app/AppInfo.h"
#include "engine/core/Rounding.h"

namespace {
// The level table walks i = -5 .. 9989; level i + 10 begins at (i + 11) ^ exponent points.
constexpr int32_t kFirstStep = -5;
constexpr int32_t kEndStep = 9990;
constexpr size_t kStepCount = static_cast<size_t>(kEndStep - kFirstStep);

struct LevelTable {
    std::array<int32_t, kStepCount> need{};     // threshold of each step
    std::array<int32_t, kStepCount> highest{};  // running maximum of `need`, for the binary search
};

const LevelTable& Levels() {
    static const LevelTable table = [] {
        LevelTable t;
        int32_t highest = 0;
        for (size_t k = 0; k < kStepCount; ++k) {
            const int32_t i = kFirstStep + static_cast<int32_t>(k);
            const float exponent = (i >= 0 && i <= 39) ? 1.5f : 1.9f;
            // The float power is the correctly rounded float of the exact power. powf is not that
            // everywhere (glibc's is one ulp off for a few steps, e.g. level 8119), but the double
            // power narrowed to float is, for every step of this table.
            const float power =
                static_cast<float>(std::pow(static_cast<double>(i + 11), static_cast<double>(exponent)));
            // Many steps land exactly on .5: ties go to even.
            t.need[k] = static_cast<int32_t>(engine::RoundHalfToEven(static_cast<double>(power)));
            highest = std::max(highest, t.need[k]);
            t.highest[k] = highest;
        }
        return t;
    }();
    return table;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool IsVietnamese(std::string_view language) {
    if (StartsWithNoCase(language, "vietnamese")) return language.size() == 10;
    if (!StartsWithNoCase(language, "vi")) return false;
    return language.size() == 2 || language[2] == '-' || language[2] == '_';
}
}  // namespace

std::string GameExtension::CoinToString(int64_t coin) {
    return CoinToString(coin, engine::AppInfo::Language());
}

std::string GameExtension::CoinToString(int64_t coin, std::string_view language) {
    return FormatGrouped(coin, GetLanguageString(language));
}

std::string GameExtension::GetLanguageString(std::string_view language) {
    return IsVietnamese(language) ? "vi" : "en-US";
}

std::string GameExtension::FormatGrouped(int64_t value, std::string_view culture) {
    const char separator = culture == "vi" ? '.' : ',';
    // Magnitude in unsigned arithmetic so that the most negative value has one too.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string reversed;
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0) reversed += separator;
        reversed += static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude != 0);
    if (value < 0) reversed += '-';
    return std::string(reversed.rbegin(), reversed.rend());
}

std::pair<int32_t, int32_t> GameExtension::GetCurrentLevel(int32_t point) {
    if (point == 0) return {5, 1};
    const LevelTable& table = Levels();
    // The first step whose threshold exceeds `point` is the first whose running maximum does.
    const auto it = std::upper_bound(table.highest.begin(), table.highest.end(), point);
    if (it == table.highest.end()) return {0, table.need.back()};
    const size_t k = static_cast<size_t>(it - table.highest.begin());
    return {kFirstStep + static_cast<int32_t>(k) + 10, table.need[k]};
}

int GameExtension::Length(std::span<const int32_t> array) {
    return static_cast<int>(std::count_if(array.begin(), array.end(), [](int32_t v) { return v != 0; }));
}

void GameExtension::AddLast(std::span<int32_t> array, int32_t value) {
    const size_t n = static_cast<size_t>(Length(array));
    if (n < array.size()) array[n] = value;
}

void GameExtension::RemoveLast(std::span<int32_t> array) {
    const size_t n = static_cast<size_t>(Length(array));
    if (n > 0) array[n - 1] = 0;
}

void GameExtension::RemoveAtIndex(std::span<int32_t> array, int index) {
    if (index < 0 || static_cast<size_t>(index) >= array.size()) return;
    array[static_cast<size_t>(index)] = 0;
}
