/*
 * Checks how room becomes whole box counts: ClampCount truncates a ratio and caps it by a limit,
 * CountBoxes first divides a length by a box size, and PlaceLimit turns a signed limit into an
 * unsigned one. Non-positive or NaN room and sizes, and negative limits, all give 0.
 */
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "Element/FillSpace/ClampCount.h"

namespace
{

struct ClampCase
{
    const char* what;
    double room;
    std::uint32_t limit;
    std::uint32_t expected;
};

TEST(ClampCountTest, CountsWholeBoxesWithinTheLimit)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The last two cases bound the tolerance: a quotient that may land a rounding error short of 3
    // still yields 3, while a shortfall of 1e-5 box yields 2. Infinite room is capped at the limit
    // rather than cast to an integer.
    const ClampCase cases[] = {
        {"a whole ratio", 4.0, 999999, 4},
        {"a fraction is truncated", 4.99, 999999, 4},
        {"the limit caps", 7.5, 3, 3},
        {"a limit equal to the room", 3.0, 3, 3},
        {"zero room", 0.0, 999999, 0},
        {"negative room", -2.5, 999999, 0},
        {"undefined room", nan, 999999, 0},
        {"infinite room is capped, not converted", inf, 999999, 999999},
        {"a room beyond 32 bits is capped", 1e30, 4294967295u, 4294967295u},
        {"a zero limit", 5.0, 0, 0},
        {"3 inch boxes in 9 inches (noise below one box)", (3 * 25.4) / 25.4, 999999, 3},
        {"a real shortfall still loses the box", 2.99999, 999999, 2},
    };
    for (const ClampCase& c : cases)
        EXPECT_EQ(ClampCount(c.room, c.limit), c.expected) << c.what;
}

TEST(ClampCountTest, CountBoxesRefusesBoxesWithoutSize)
{
    // 1000 / 300 is 3.33, truncated to 3.
    EXPECT_EQ(CountBoxes(1000, 300, 999999), 3u);
    EXPECT_EQ(CountBoxes(1000, 0, 999999), 0u);
    EXPECT_EQ(CountBoxes(1000, -300, 999999), 0u);
    EXPECT_EQ(CountBoxes(1000, std::numeric_limits<double>::quiet_NaN(), 999999), 0u);
    EXPECT_EQ(CountBoxes(-1000, 300, 999999), 0u);
}

TEST(ClampCountTest, NegativePlaceLimitsAllowNothing)
{
    EXPECT_EQ(PlaceLimit(999999), 999999u);
    EXPECT_EQ(PlaceLimit(2), 2u);
    EXPECT_EQ(PlaceLimit(-1), 0u);
    EXPECT_EQ(PlaceLimit(std::numeric_limits<std::int32_t>::min()), 0u);
}

} // namespace
