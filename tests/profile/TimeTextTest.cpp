/*
 * Checks the conversions between tick counts, text, system clock time points and UTC dates. A tick
 * is 100 ns, counted from 1 January of year 1, and the valid range runs from 0 to MAX_TICKS at the
 * end of year 9999. Parse refuses values outside that range, while AddDays stops at its ends.
 * NowTicks reads the replaceable clock nowTicks, which is shared state, so the fixture sets it
 * back to null after each test.
 */
#include "profile/TimeText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "MainModelFixture.h"

namespace {

using ::testing::HasSubstr;
using namespace std::chrono;

// Midnight UTC: 738,885 days after 1 January of year 1, times 864,000,000,000 ticks a day.
constexpr int64_t kNewYear2024 = 638396640000000000;

class TimeTextTest : public ::testing::Test {
protected:
    void TearDown() override { TimeText::nowTicks = nullptr; }
};

TEST_F(TimeTextTest, NewYear2024IsTheDocumentedTickCount) {
    EXPECT_EQ(TimeText::FromTimePoint(sys_days{2024y / January / 1}), kNewYear2024);
    EXPECT_EQ(TimeText::ToText(kNewYear2024), "638396640000000000");
    EXPECT_EQ(TimeText::Parse("638396640000000000"), kNewYear2024);
    EXPECT_EQ(TimeText::DateOf(kNewYear2024), (UtcDate{2024, 1, 1, 1}));
    EXPECT_EQ(TimeText::ToTimePoint(kNewYear2024), TimeText::TimePoint(sys_days{2024y / January / 1}));
}

TEST_F(TimeTextTest, TicksAndTheSystemClockConvertBothWays) {
    EXPECT_EQ(TimeText::FromTimePoint(system_clock::time_point{}), TimeText::UNIX_EPOCH_TICKS);
    const auto instant = sys_days{2031y / March / 14} + 15h + 9min + 26s + 535897900ns;
    const int64_t ticks = TimeText::FromTimePoint(instant);
    // The time of day adds whole seconds, so only the fraction remains: 535,897,900 ns / 100 =
    // 5,358,979 ticks.
    EXPECT_EQ(ticks % TimeText::TICKS_PER_SECOND, 5358979);
    EXPECT_EQ(TimeText::ToTimePoint(ticks), time_point_cast<TimeText::Ticks>(instant));
    // Nanoseconds below one tick are floored.
    EXPECT_EQ(TimeText::FromTimePoint(instant + 99ns), ticks);
    // Year 1 is out of reach of nanosecond time points but not of tick ones.
    EXPECT_EQ(TimeText::ToTimePoint(0), TimeText::TimePoint(sys_days{1y / January / 1}));
}

TEST_F(TimeTextTest, UtcCalendarDates) {
    struct Case {
        year_month_day date;
        int32_t dayOfYear;
    };
    // Day 60 is 29 February in the leap year 2024 (31 + 29) but 1 March in 2100 (31 + 28 + 1),
    // which is not a leap year.
    const std::vector<Case> cases = {
        {1y / January / 1, 1},        {1970y / January / 1, 1},     {2023y / December / 31, 365},
        {2024y / February / 29, 60},  {2024y / December / 31, 366}, {2100y / March / 1, 60},
        {9999y / December / 31, 365},
    };
    for (const Case& c : cases) {
        const int64_t start = TimeText::FromTimePoint(sys_days{c.date});
        const UtcDate expected{static_cast<int32_t>(c.date.year()),
                               static_cast<int32_t>(unsigned(c.date.month())),
                               static_cast<int32_t>(unsigned(c.date.day())), c.dayOfYear};
        EXPECT_EQ(TimeText::DateOf(start), expected) << start;
        // The last tick of the day is still that day; the next one is not.
        const int64_t last = start + TimeText::TICKS_PER_DAY - 1;
        EXPECT_EQ(TimeText::DateOf(last), expected) << last;
        EXPECT_TRUE(TimeText::IsSameUtcDay(start, last));
        // The last case ends exactly at MAX_TICKS, where no next day exists to compare with.
        if (last < TimeText::MAX_TICKS) {
            EXPECT_FALSE(TimeText::IsSameUtcDay(last, last + 1));
            EXPECT_NE(TimeText::DateOf(last + 1), expected);
        }
    }
    EXPECT_EQ(TimeText::DateOf(TimeText::MAX_TICKS), (UtcDate{9999, 12, 31, 365}));
}

TEST_F(TimeTextTest, DatesIgnoreTheDeviceTimeZone) {
    const int64_t beforeMidnight = kNewYear2024 - 1;  // 23:59:59.9999999 UTC, 31 December 2023
    // The last two are POSIX zone strings, whose sign counts westward: "<+14>-14" is 14 hours
    // ahead of UTC and "<-12>12" is 12 hours behind. A local date would fail here: 14 hours ahead,
    // the first instant is already 1 January, and 12 hours behind, the second is still 31
    // December.
    for (const char* zone : {"UTC", "Pacific/Kiritimati", "Pacific/Pago_Pago", "<+14>-14", "<-12>12"}) {
        ScopedTimeZone tz(zone);
        EXPECT_EQ(TimeText::DateOf(beforeMidnight), (UtcDate{2023, 12, 31, 365})) << zone;
        EXPECT_EQ(TimeText::DateOf(kNewYear2024), (UtcDate{2024, 1, 1, 1})) << zone;
        EXPECT_FALSE(TimeText::IsSameUtcDay(beforeMidnight, kNewYear2024)) << zone;
    }
}

TEST_F(TimeTextTest, ParseAcceptsOnlyTickCounts) {
    // Blanks around the digits are accepted, blanks between them are not. MAX_TICKS + 1 still fits
    // in int64, so it needs a range check of its own besides the overflow check.
    const std::vector<std::pair<std::string, std::optional<int64_t>>> cases = {
        {"0", 0},
        {"007", 7},
        {" 42\n", 42},
        {"3155378975999999999", TimeText::MAX_TICKS},
        {"3155378976000000000", std::nullopt},   // past the year 9999
        {"99999999999999999999", std::nullopt},  // past int64
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-1", std::nullopt},
        {"+5", std::nullopt},
        {"12a", std::nullopt},
        {"1.5", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TimeText::Parse(text), expected) << '"' << text << '"';
}

TEST_F(TimeTextTest, ParseOrLogsAndFallsBack) {
    LogCapture log;
    EXPECT_EQ(TimeText::ParseOr("638396640000000000", 5, "time-gifts"), kNewYear2024);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(TimeText::ParseOr("later", 5, "time-gifts"), 5);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("time-gifts"));
    EXPECT_THAT(log.lines()[0], HasSubstr("later"));
}

TEST_F(TimeTextTest, NowComesFromTheInjectedClock) {
    TimeText::nowTicks = [] { return kNewYear2024 + 7; };
    EXPECT_EQ(TimeText::NowTicks(), kNewYear2024 + 7);
    EXPECT_EQ(TimeText::Now(), "638396640000000007");
    TimeText::nowTicks = nullptr;
    // Taken before NowTicks, so the reading below cannot be smaller unless the system clock is set
    // back in between.
    const int64_t before = TimeText::FromTimePoint(system_clock::now());
    const int64_t now = TimeText::NowTicks();
    EXPECT_GE(now, before);
    EXPECT_GT(now, kNewYear2024);
}

TEST_F(TimeTextTest, DayArithmeticStaysInTheCalendar) {
    EXPECT_EQ(TimeText::AddDays(kNewYear2024, -5), kNewYear2024 - 5 * TimeText::TICKS_PER_DAY);
    EXPECT_EQ(TimeText::AddDays(kNewYear2024, 1), kNewYear2024 + TimeText::TICKS_PER_DAY);
    // TICKS_PER_DAY is 2 January of year 1; five days earlier would be negative, so the result
    // stops at 0.
    EXPECT_EQ(TimeText::AddDays(TimeText::TICKS_PER_DAY, -5), 0);
    EXPECT_EQ(TimeText::AddDays(TimeText::MAX_TICKS - 1, 1), TimeText::MAX_TICKS);
    // This many days times TICKS_PER_DAY does not fit in int64, so the clamp has to work without
    // relying on that product.
    EXPECT_EQ(TimeText::AddDays(0, INT64_MIN), 0);
    EXPECT_EQ(TimeText::AddDays(0, INT64_MAX), TimeText::MAX_TICKS);
    EXPECT_DOUBLE_EQ(TimeText::SecondsBetween(kNewYear2024, kNewYear2024 + 300 * TimeText::TICKS_PER_SECOND),
                     300.0);
    EXPECT_DOUBLE_EQ(TimeText::SecondsBetween(kNewYear2024 + TimeText::TICKS_PER_SECOND / 2, kNewYear2024),
                     -0.5);
}

}  // namespace
