#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The whole part of a computed count or estimate: 0 for a value that is not finite or not
// positive (a ratio sum of 0, a volume of 0), at most 2^31 - 1, so no conversion is undefined.
inline std::int32_t TruncateToCount(double value)
{
    if (!std::isfinite(value) || !(value > 0.0))
        return 0;
    constexpr double kMost = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    if (value >= kMost)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}
