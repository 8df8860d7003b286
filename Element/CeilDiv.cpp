#include "Element/CeilDiv.h"

#include <limits>

std::int32_t CeilDiv(std::int32_t a, std::int32_t b)
{
    const std::int64_t divisor = b < 1 ? 1 : b;
    // At most a for a divisor of 1 and smaller otherwise, so the result fits.
    return static_cast<std::int32_t>((static_cast<std::int64_t>(a) + divisor - 1) / divisor);
}

std::int32_t CeilDivCount(WideCount a, WideCount b)
{
    const WideCount divisor = b < 1 ? 1 : b;
    const WideCount quotient = (a + divisor - 1) / divisor;
    if (quotient < 0)
        return 0;
    if (quotient > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(quotient);
}
