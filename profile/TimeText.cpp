/*
 * Converts between tick counts, their decimal text, clock time points and UTC dates. Tick counts
 * given to the calendar and difference methods are clamped first, so bad values saturate at the
 * ends of the range and the arithmetic can't overflow. Text is treated more strictly: Parse
 * refuses an out-of-range count, and ParseOr then returns the caller's fallback.
 */
#include "profile/TimeText.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"

namespace {
// 719162 days; the assertion proves that the division leaves no remainder.
constexpr int64_t kDaysToUnixEpoch = TimeText::UNIX_EPOCH_TICKS / TimeText::TICKS_PER_DAY;
static_assert(kDaysToUnixEpoch * TimeText::TICKS_PER_DAY == TimeText::UNIX_EPOCH_TICKS);

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
}  // namespace

int64_t TimeText::NowTicks() {
    // An injected value is returned as is, without clamping.
    if (nowTicks) return nowTicks();
    return FromTimePoint(std::chrono::system_clock::now());
}

std::string TimeText::Now() {
    return ToText(NowTicks());
}

std::string TimeText::ToText(int64_t ticks) {
    return std::to_string(ticks);
}

int64_t TimeText::Clamp(int64_t ticks) {
    return std::clamp<int64_t>(ticks, 0, MAX_TICKS);
}

int64_t TimeText::AddDays(int64_t ticks, int64_t days) {
    // Both are bounded well inside int64 once clamped: |days| beyond the calendar just saturates.
    const int64_t maxDays = MAX_TICKS / TICKS_PER_DAY + 1;
    // The limit is 3652059 days, about 3.16e18 ticks; adding a clamped count stays near 6.3e18,
    // below the int64 maximum of about 9.22e18.
    days = std::clamp<int64_t>(days, -maxDays, maxDays);
    return Clamp(Clamp(ticks) + days * TICKS_PER_DAY);
}

std::optional<int64_t> TimeText::Parse(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // Digit runs too long for uint64 fail here; leading zeros are fine, so "007" gives 7.
    if (error != std::errc() || ptr != end) return std::nullopt;
    if (value > static_cast<uint64_t>(MAX_TICKS)) return std::nullopt;
    return static_cast<int64_t>(value);
}

int64_t TimeText::ParseOr(std::string_view text, int64_t fallback, std::string_view what) {
    if (auto ticks = Parse(text)) return *ticks;
    engine::Log::Warning("TimeText: \"" + std::string(what) + "\" = \"" + std::string(text) +
                         "\" is not a tick count; using " + ToText(fallback));
    return fallback;
}

TimeText::TimePoint TimeText::ToTimePoint(int64_t ticks) {
    return TimePoint(Ticks(Clamp(ticks) - UNIX_EPOCH_TICKS));
}

UtcDate TimeText::DateOf(int64_t ticks) {
    using namespace std::chrono;
    // For 638396640000000000 this is 738885; less 719162 that leaves 19723 days after 1970, which
    // is 1 January 2024.
    const int64_t daysSinceYear1 = Clamp(ticks) / TICKS_PER_DAY;
    const sys_days day{days(daysSinceYear1 - kDaysToUnixEpoch)};
    const year_month_day ymd{day};
    const sys_days newYear{ymd.year() / January / 1};
    UtcDate date;
    date.year = static_cast<int32_t>(ymd.year());
    date.month = static_cast<int32_t>(static_cast<unsigned>(ymd.month()));
    date.day = static_cast<int32_t>(static_cast<unsigned>(ymd.day()));
    // The + 1 makes 1 January day 1.
    date.dayOfYear = static_cast<int32_t>((day - newYear).count()) + 1;
    return date;
}

bool TimeText::IsSameUtcDay(int64_t ticksA, int64_t ticksB) {
    return Clamp(ticksA) / TICKS_PER_DAY == Clamp(ticksB) / TICKS_PER_DAY;
}

double TimeText::SecondsBetween(int64_t fromTicks, int64_t toTicks) {
    // Differences of clamped counts fit in int64 (both lie in 0 .. MAX_TICKS).
    const int64_t delta = Clamp(toTicks) - Clamp(fromTicks);
    // Spans beyond 2^53 ticks, about 28 years, may be rounded in the conversion to double.
    return static_cast<double>(delta) / static_cast<double>(TICKS_PER_SECOND);
}
