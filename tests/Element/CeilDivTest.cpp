#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "Element/CeilDiv.h"

namespace
{
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
}

TEST(CeilDiv, RoundsUpAndNeverDividesByZero)
{
    struct Case
    {
        std::int32_t a, b, expected;
    };
    const Case cases[] = {
        {10, 4, 3},  {8, 4, 2},  {0, 4, 0},  {1, 1, 1},
        {-10, 4, -1},  // (a + b - 1) / b truncated toward zero
        {kMax, 1, kMax}, {kMax, 2, 1 << 30},  // the sum a + b - 1 does not overflow
        {5, 0, 5},   {5, -3, 5},  // a divisor below 1 counts as 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(CeilDiv(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

TEST(CeilDiv, CartonCountsAreClampedNeverWrapped)
{
    const WideCount big = kMax;
    struct Case
    {
        WideCount a, b;
        std::int32_t expected;
    };
    const Case cases[] = {
        {10, 4, 3},
        {10, 0, 10},                       // a divisor below 1 counts as 1
        {-10, 4, 0},                       // no negative carton counts
        {big * 2, 1, kMax},                // 2^32 - 2 is held at the top of the range
        {big * big * big, 1, kMax},        // a product of three counts overflows 64 bits
        {big * big * big, big * big, kMax},  // and still divides exactly
        {big * big * big - 1, big * big, kMax},
        {big * big * 3 + 1, big * big, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CeilDivCount(c.a, c.b), c.expected);
}
