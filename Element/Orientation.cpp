/*
 * Maps orientation codes through fixed tables for each exchange of two container axes, and decides
 * whether one stack class may stand on another.
 */
#include "Element/Orientation.h"

namespace
{
// Per code: the orientation after exchanging y and z, x and z, x and y.
constexpr std::uint8_t kAfterYZ[kOrientationCount] = {2, 5, 0, 4, 3, 1};
constexpr std::uint8_t kAfterXZ[kOrientationCount] = {4, 3, 5, 1, 0, 2};
constexpr std::uint8_t kAfterXY[kOrientationCount] = {1, 0, 3, 2, 5, 4};
}  // namespace

std::uint8_t RotateOrientXZ(std::uint8_t code)
{
    assert(IsValidOrientation(code));
    return kAfterXZ[code];
}

std::uint8_t RotateOrientYZ(std::uint8_t code)
{
    assert(IsValidOrientation(code));
    return kAfterYZ[code];
}

std::uint8_t RotateOrientXY(std::uint8_t code)
{
    assert(IsValidOrientation(code));
    return kAfterXY[code];
}

std::int32_t CanStackOn(std::uint8_t upperClass, std::uint8_t supportClass, const CStackTable* table)
{
    // Without a table, a class may stand on an equal or lower one: CanStackOn(3, 2) gives 1,
    // CanStackOn(2, 3) gives 0.
    if (table == nullptr)
        return upperClass >= supportClass ? 1 : 0;
    return (*table)[upperClass][supportClass];
}
