#pragma once

#include <cstdint>

// The upper bound of an integer-program column taken from a signed count limit or quantity.
// -1 alone means "no limit" and gives noLimitBound; any other negative value allows nothing
// (read as unsigned it would become a bound near 4.29e9).
inline double CountBound(std::int32_t value, double noLimitBound)
{
    if (value == -1)
        return noLimitBound;
    return value < 0 ? 0.0 : static_cast<double>(value);
}
