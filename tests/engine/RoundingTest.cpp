/*
 * Checks rounding to the nearest whole number with ties to the even neighbour, for double and
 * float. One table of value pairs drives both overloads; signs of zero, NaN and infinities follow
 * as separate checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Rounding.h"

namespace {

struct RoundCase {
    double value;
    double rounded;
};

// Ties go to the even neighbour on both sides of zero; everything else to the nearest.
constexpr RoundCase kCases[] = {
    {0.0, 0.0},
    {0.4999, 0.0},
    {0.5, 0.0},
    {0.5001, 1.0},
    {1.5, 2.0},
    {2.5, 2.0},
    {3.5, 4.0},
    {4.49, 4.0},
    {4.51, 5.0},
    {7.5, 8.0},
    {-0.5, -0.0},
    {-1.5, -2.0},
    {-2.5, -2.0},
    {-2.51, -3.0},
    {-3.5, -4.0},
    {57515.5, 57516.0},
    {175712.5, 175712.0},
    {8388607.5, 8388608.0},
    {16777215.0, 16777215.0},
    {4503599627370495.5, 4503599627370496.0},
    {9007199254740994.0, 9007199254740994.0},
    {1e300, 1e300},
    {-1e300, -1e300},
};

TEST(RoundingTest, RoundsHalvesToEvenKeepingSignNaNAndInfinities) {
    for (const RoundCase& c : kCases) {
        // Zero and negative zero compare equal, so the row for -0.5 passes with either sign; the
        // signbit checks below settle that.
        EXPECT_EQ(engine::RoundHalfToEven(c.value), c.rounded) << c.value;
        const auto asFloat = static_cast<float>(c.value);
        // Only values that a float holds exactly go on: 0.5 does, 0.4999 does not, and its float
        // neighbour would be a different input.
        if (static_cast<double>(asFloat) != c.value || !std::isfinite(asFloat)) continue;  // not a float
        EXPECT_EQ(engine::RoundHalfToEven(asFloat), static_cast<float>(c.rounded)) << c.value;
    }
    // The sign stays, as std::nearbyint keeps it; NaN and infinities pass through.
    EXPECT_TRUE(std::signbit(engine::RoundHalfToEven(-0.3)));
    EXPECT_TRUE(std::signbit(engine::RoundHalfToEven(-0.5f)));
    EXPECT_TRUE(std::signbit(engine::RoundHalfToEven(-0.0)));
    EXPECT_FALSE(std::signbit(engine::RoundHalfToEven(0.3f)));
    // NaN equals nothing, itself included, so it cannot be a row of the table.
    EXPECT_TRUE(std::isnan(engine::RoundHalfToEven(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(engine::RoundHalfToEven(std::numeric_limits<float>::quiet_NaN())));
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(engine::RoundHalfToEven(inf), inf);
    EXPECT_EQ(engine::RoundHalfToEven(-inf), -inf);
}

}  // namespace
