#pragma once

#include <cmath>
#include <cstdint>

// The number of whole boxes in a room given as a ratio length / box size, at most limit.
//
// Every count the engine takes from a size ratio goes through here, so that all generators agree:
// a negative or undefined room holds nothing, a huge or infinite room is capped by the limit before
// any conversion, and a ratio that falls short of a whole number only by rounding noise (sizes
// converted from inches that tile a length exactly) still counts that box. The tolerance is
// relative (1e-9), far below one box for any whole-millimetre size.
inline std::uint32_t ClampCount(double room, std::uint32_t limit)
{
    if (!(room > 0.0))  // negative, zero or NaN
        return 0;
    const double tolerant = room + room * 1e-9;
    if (static_cast<double>(limit) <= tolerant)
        return limit;
    return static_cast<std::uint32_t>(std::floor(tolerant));
}

// A place limit as the goods record returns it (signed; 0 already reads as no limit). A negative
// stored limit allows no box rather than being read as a huge unsigned number.
inline std::uint32_t PlaceLimit(std::int32_t limit)
{
    return limit < 0 ? 0u : static_cast<std::uint32_t>(limit);
}

// n(length, size, limit): whole boxes of the given size in the length, at most limit. A box
// without a positive size fits nowhere (it would otherwise count as infinitely many).
inline std::uint32_t CountBoxes(double length, double size, std::uint32_t limit)
{
    if (!(size > 0.0))
        return 0;
    return ClampCount(length / size, limit);
}
