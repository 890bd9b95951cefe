/*
 * Tests the helpers of GameExtension: the level reached with a point total, coin amounts grouped
 * by language, small arrays used as slots, and lists joined into text. The level tests pin single
 * thresholds and rounding cases first, then compare the function with a plain loop over the same
 * formula. The slot tests treat 0 as a free entry, and build on Length, which counts entries that
 * are not 0.
 */
#include "profile/GameExtension.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/AppInfo.h"

namespace {

using Level = std::pair<int32_t, int32_t>;

// expected holds the level and then the threshold still ahead: 30 points give {6, 40}.
struct LevelCase {
    int32_t points;
    Level expected;
};

TEST(GameExtensionLevelTest, TellingRows) {
    // Zero points is a case of its own with threshold 1, while 1 and negative totals get 30. The
    // lowest int32 is written as a subtraction because 2147483648 does not fit an int.
    const LevelCase cases[] = {
        {0, {5, 1}},        {1, {5, 30}},       {29, {5, 30}},      {30, {6, 40}},
        {65, {9, 79}},      {78, {9, 79}},      {79, {18, 83}},     {100, {21, 103}},
        {353, {49, 354}},   {354, {50, 1755}},  {1000, {50, 1755}}, {1754, {50, 1755}},
        {1755, {51, 1821}}, {5000, {88, 5056}}, {-1, {5, 30}},      {-2147483647 - 1, {5, 30}},
    };
    for (const LevelCase& c : cases)
        EXPECT_EQ(GameExtension::GetCurrentLevel(c.points), c.expected) << c.points;
}

// Threshold of a level: the point total just below it reaches it as the next level.
struct ThresholdCase {
    int32_t level;
    int32_t threshold;
};

TEST(GameExtensionLevelTest, LevelThresholds) {
    // Levels 5-9 (exponent 1.9) sit above levels 10-17 (exponent 1.5), so those only come after 79.
    const ThresholdCase early[] = {{5, 30}, {6, 40}, {7, 52}, {8, 65}, {9, 79}};
    for (const ThresholdCase& c : early) {
        // One point short must still give the same level: 51 points give {7, 52}. The step up is
        // not checked here, as 79 points lead from level 9 straight to 18.
        EXPECT_EQ(GameExtension::GetCurrentLevel(c.threshold - 1), (Level{c.level, c.threshold})) << c.level;
    }
    // Levels 10-17 start below 79 and are never the answer; their thresholds are still the table's.
    EXPECT_EQ(GameExtension::GetCurrentLevel(79), (Level{18, 83}));
    const ThresholdCase later[] = {{18, 83}, {49, 354}, {50, 1755}, {51, 1821}};
    for (const ThresholdCase& c : later) {
        EXPECT_EQ(GameExtension::GetCurrentLevel(c.threshold - 1), (Level{c.level, c.threshold})) << c.level;
        // Reaching a threshold exactly counts as passing it: 83 points give level 19.
        EXPECT_EQ(GameExtension::GetCurrentLevel(c.threshold).first, c.level + 1) << c.level;
    }
}

TEST(GameExtensionLevelTest, PowerIsTheCorrectlyRoundedFloat) {
    // 10000 ^ 1.9f narrowed to float is 26801330 here; a float power one ulp off gives 26801332.
    EXPECT_EQ(GameExtension::GetCurrentLevel(26801329), (Level{8119, 26801330}));
    // Between 2^24 and 2^25 neighbouring floats are 2 apart, so a power off by a single float
    // moves the threshold by 2 and is visible here.
    EXPECT_EQ(GameExtension::GetCurrentLevel(30635419), (Level{8711, 30635420}));
}

TEST(GameExtensionLevelTest, HalvesRoundToEven) {
    // The float powers of these levels end in exactly .5: 57515.5 -> 57516, 175712.5 -> 175712.
    EXPECT_EQ(GameExtension::GetCurrentLevel(57515), (Level{319, 57516}));
    EXPECT_EQ(GameExtension::GetCurrentLevel(175711), (Level{575, 175712}));
    // Rounding the half up would make the threshold 175713 and leave these points at level 575.
    EXPECT_EQ(GameExtension::GetCurrentLevel(175712).first, 576);
}

TEST(GameExtensionLevelTest, PastTheLastThresholdIsLevelZero) {
    EXPECT_EQ(GameExtension::GetCurrentLevel(39810707), (Level{9999, 39810708}));
    // With no threshold left above the points, the level is 0 and the second value stays at the
    // last threshold. Callers must tell the end by the level.
    EXPECT_EQ(GameExtension::GetCurrentLevel(39810708), (Level{0, 39810708}));
    EXPECT_EQ(GameExtension::GetCurrentLevel(std::numeric_limits<int32_t>::max()), (Level{0, 39810708}));
}

TEST(GameExtensionLevelTest, MatchesTheStepByStepWalk) {
    // The first step, in order, whose threshold exceeds the points; checked over a band of totals.
    auto walk = [](int32_t point) -> Level {
        // Without this line the loop would answer {5, 30} for zero.
        if (point == 0) return {5, 1};
        int32_t need = 0;
        // The level is i + 10 and the base of the power i + 11, so the walk runs from level 5 (6 ^
        // 1.9, rounded to 30) to level 9999 (base 10000).
        for (int32_t i = -5; i < 9990; ++i) {
            const float exponent = (i >= 0 && i <= 39) ? 1.5f : 1.9f;
            // The power is taken in double and narrowed once, but the exponent is the float 1.9f
            // widened, which is not the double 1.9.
            const float power = static_cast<float>(std::pow(double(i + 11), double(exponent)));
            need = static_cast<int32_t>(std::nearbyint(double(power)));
            if (need > point) return {i + 10, need};
        }
        return {0, need};
    };
    for (int32_t point = -3; point <= 6000; ++point)
        ASSERT_EQ(GameExtension::GetCurrentLevel(point), walk(point)) << point;
    // Beyond 6000 the totals are sampled, each about half as large again: 6000, 9007, 13517. point
    // * 3 stays below 120 million, so it cannot overflow.
    for (int32_t point = 6000; point < 40000000; point = point * 3 / 2 + 7) {
        ASSERT_EQ(GameExtension::GetCurrentLevel(point), walk(point)) << point;
    }
}

struct CoinCase {
    int64_t coin;
    const char* english;
    const char* vietnamese;
};

TEST(GameExtensionCoinTest, GroupsThousandsByCulture) {
    // The sign is not a digit: -999 gets no separator, -1000 gets one. The lowest int64 has no
    // positive counterpart, so a formatter that simply negates it would overflow.
    const CoinCase cases[] = {
        {0, "0", "0"},
        {7, "7", "7"},
        {999, "999", "999"},
        {1000, "1,000", "1.000"},
        {1500, "1,500", "1.500"},
        {12345, "12,345", "12.345"},
        {100000, "100,000", "100.000"},
        {1234567, "1,234,567", "1.234.567"},
        {-1, "-1", "-1"},
        {-999, "-999", "-999"},
        {-1000, "-1,000", "-1.000"},
        {-1234567, "-1,234,567", "-1.234.567"},
        {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807", "9.223.372.036.854.775.807"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808", "-9.223.372.036.854.775.808"},
    };
    for (const CoinCase& c : cases) {
        EXPECT_EQ(GameExtension::CoinToString(c.coin, "en"), c.english) << c.coin;
        EXPECT_EQ(GameExtension::CoinToString(c.coin, "vi"), c.vietnamese) << c.coin;
    }
}

TEST(GameExtensionCoinTest, OnlyVietnameseUsesTheFullStop) {
    // A shared prefix is not enough: "vi" counts alone or before a hyphen or underscore, while
    // "vie" and "video" fall back to en-US.
    const std::pair<const char*, const char*> cases[] = {
        {"vi", "vi"},         {"VI", "vi"},    {"vi-VN", "vi"},  {"vi_VN.UTF-8", "vi"},
        {"Vietnamese", "vi"}, {"en", "en-US"}, {"fr", "en-US"},  {"de", "en-US"},
        {"", "en-US"},        {"v", "en-US"},  {"vie", "en-US"}, {"video", "en-US"},
    };
    for (const auto& [language, culture] : cases) {
        EXPECT_EQ(GameExtension::GetLanguageString(language), culture) << language;
    }
    EXPECT_EQ(GameExtension::CoinToString(1500, "de"), "1,500");
    EXPECT_EQ(GameExtension::FormatGrouped(12345, "en-US"), "12,345");
}

TEST(GameExtensionCoinTest, DefaultReadsTheDeviceLanguage) {
    // The expected text is built from the device's own language, so the test holds on any machine;
    // a fixed "1,234,567" would fail on a Vietnamese one.
    const std::string culture = GameExtension::GetLanguageString(engine::AppInfo::Language());
    EXPECT_EQ(GameExtension::CoinToString(1234567), GameExtension::FormatGrouped(1234567, culture));
}

TEST(GameExtensionSlotTest, LengthCountsNonZeroEntries) {
    EXPECT_EQ(GameExtension::Length(std::array<int32_t, 4>{4, 7, 0, 0}), 2);
    // Length is a count, not a position: the last filled entry here is at index 3, yet the result
    // is 2.
    EXPECT_EQ(GameExtension::Length(std::array<int32_t, 4>{0, 7, 0, 3}), 2);
    EXPECT_EQ(GameExtension::Length(std::array<int32_t, 4>{0, 0, 0, 0}), 0);
    EXPECT_EQ(GameExtension::Length(std::vector<int32_t>{-1, 5}), 2);
    EXPECT_EQ(GameExtension::Length(std::span<const int32_t>{}), 0);
}

TEST(GameExtensionSlotTest, LengthOfHandlesCountsPresentOnes) {
    int a = 1, b = 2;
    const std::vector<int*> pointers = {&a, nullptr, &b, nullptr};
    EXPECT_EQ(GameExtension::Length(pointers), 2);
    const std::vector<std::optional<std::string>> optionals = {"x", std::nullopt};
    EXPECT_EQ(GameExtension::Length(optionals), 1);
}

using Slots = std::array<int32_t, 4>;

struct SlotCase {
    const char* label;
    Slots before;
    Slots after;
};

TEST(GameExtensionSlotTest, AddLastFillsTheFirstFreeSlot) {
    const SlotCase cases[] = {
        {"room left", {4, 7, 0, 0}, {4, 7, 9, 0}},
        {"full", {4, 7, 9, 2}, {4, 7, 9, 2}},
        {"empty", {0, 0, 0, 0}, {9, 0, 0, 0}},
        // A hole counts as free space only by the count: entry Length is written, live or not.
        {"after a hole", {0, 7, 5, 0}, {0, 7, 9, 0}},
    };
    for (const SlotCase& c : cases) {
        Slots slots = c.before;
        // The write goes to index Length. {4, 7, 0, 0} has length 2, so entry 2 becomes 9; {0, 7,
        // 5, 0} has length 2 as well, so its 5 is replaced. A full array has length 4, which is no
        // valid index, and stays unchanged.
        GameExtension::AddLast(slots, 9);
        EXPECT_EQ(slots, c.after) << c.label;
    }
    GameExtension::AddLast(std::span<int32_t>{}, 9);  // absent array: nothing to do
}

TEST(GameExtensionSlotTest, RemoveLastClearsTheLastFilledSlot) {
    const SlotCase cases[] = {
        {"three filled", {4, 7, 9, 0}, {4, 7, 0, 0}},
        {"full", {4, 7, 9, 2}, {4, 7, 9, 0}},
        {"one", {4, 0, 0, 0}, {0, 0, 0, 0}},
        {"empty", {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const SlotCase& c : cases) {
        Slots slots = c.before;
        GameExtension::RemoveLast(slots);
        EXPECT_EQ(slots, c.after) << c.label;
    }
    GameExtension::RemoveLast(std::span<int32_t>{});
}

TEST(GameExtensionSlotTest, RemoveAtIndexClearsInPlace) {
    Slots slots = {4, 7, 9, 2};
    GameExtension::RemoveAtIndex(slots, 1);
    EXPECT_EQ(slots, (Slots{4, 0, 9, 2}));
    // 4 is the first index past the end; indexes outside the array are ignored.
    GameExtension::RemoveAtIndex(slots, 4);
    GameExtension::RemoveAtIndex(slots, 100);
    GameExtension::RemoveAtIndex(slots, -1);
    EXPECT_EQ(slots, (Slots{4, 0, 9, 2}));
    GameExtension::RemoveAtIndex(std::span<int32_t>{}, 0);
}

TEST(GameExtensionLogListTest, EveryElementThenAComma) {
    EXPECT_EQ(GameExtension::LogList(std::vector<int32_t>{1, 2, 3}), "1,2,3,");
    EXPECT_EQ(GameExtension::LogList(std::vector<int32_t>{}), "");
    // int8_t is a character type to C++ streams, so this pins that it prints as a number.
    EXPECT_EQ(GameExtension::LogList(std::vector<int8_t>{-4}), "-4,");
    EXPECT_EQ(GameExtension::LogList(std::vector<QuestType>{QuestType::Spin, QuestType::Kill20Snake}),
              "Spin,Kill20Snake,");
    EXPECT_EQ(GameExtension::LogList(std::vector<std::string>{"a", "b"}), "a,b,");
    int value = 5;
    // Pointers print the value they point to. A null one prints nothing but keeps its comma, so
    // later elements stay in position.
    EXPECT_EQ(GameExtension::LogList(std::vector<int*>{&value, nullptr, &value}), "5,,5,");
    EXPECT_EQ(GameExtension::LogList(std::vector<std::optional<int>>{std::nullopt, 3}), ",3,");
}

}  // namespace
