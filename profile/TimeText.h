#pragma once
// Time stamps of the player profile: the decimal text of a UTC tick count, that is the number of
// 100-nanosecond intervals since 00:00:00 on 1 January of the year 1 (proleptic Gregorian calendar).
// 00:00:00 UTC on 1 January 2024 is "638396640000000000". Day checks use the UTC calendar date, never
// the device's time zone.
//
// The clock is injectable: tests set `nowTicks` to pin "now"; left empty, the system clock is used.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

// A UTC calendar date.
struct UtcDate {
    int32_t year = 1;
    int32_t month = 1;      // 1 to 12
    int32_t day = 1;        // 1 to 31
    int32_t dayOfYear = 1;  // 1 to 366
    bool operator==(const UtcDate&) const = default;
};

class TimeText {
public:
    // One tick is 100 ns; a time point on the system clock counted in ticks covers years 1 to 9999
    // (the nanosecond system_clock::time_point only covers about 1678 to 2262).
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    using TimePoint = std::chrono::time_point<std::chrono::system_clock, Ticks>;

    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr int64_t TICKS_PER_DAY = 86'400 * TICKS_PER_SECOND;
    // Ticks at 00:00:00 UTC, 1 January 1970.
    static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
    // The last tick of the year 9999; larger counts are not readable time stamps.
    static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;

    // Source of "now" in ticks; empty means the system clock. Tests assign it and clear it afterwards.
    static inline std::function<int64_t()> nowTicks;

    // Current UTC instant in ticks, from `nowTicks` when set.
    static int64_t NowTicks();
    // Text of the current UTC instant ("638396640000000000" style).
    static std::string Now();
    // Decimal text of a tick count, no grouping, no sign for non-negative counts.
    static std::string ToText(int64_t ticks);
    // `ticks` moved by whole days (negative goes back), kept within 0 .. MAX_TICKS.
    static int64_t AddDays(int64_t ticks, int64_t days);

    // The tick count of a time stamp text: decimal digits, surrounding white space allowed, at most
    // MAX_TICKS. Nothing for an empty text, a sign, a non-digit or an out-of-range count.
    static std::optional<int64_t> Parse(std::string_view text);
    // Parse, or `fallback` with a warning naming `what` (the profile key) when the text is unreadable.
    static int64_t ParseOr(std::string_view text, int64_t fallback, std::string_view what);

    // Ticks <-> the system clock. Counts outside 0 .. MAX_TICKS are clamped first.
    static TimePoint ToTimePoint(int64_t ticks);
    // Any system_clock time point (nanoseconds are floored to whole ticks).
    template <class Duration>
    static int64_t FromTimePoint(std::chrono::time_point<std::chrono::system_clock, Duration> time) {
        const auto sinceEpoch = std::chrono::floor<Ticks>(time.time_since_epoch());
        return sinceEpoch.count() + UNIX_EPOCH_TICKS;
    }

    // UTC calendar date of a tick count (clamped to 0 .. MAX_TICKS).
    static UtcDate DateOf(int64_t ticks);
    // True when both instants fall on the same UTC calendar day.
    static bool IsSameUtcDay(int64_t ticksA, int64_t ticksB);
    // Seconds from `fromTicks` to `toTicks` (negative when `to` is earlier).
    static double SecondsBetween(int64_t fromTicks, int64_t toTicks);

    static int64_t Clamp(int64_t ticks);
};
