#pragma once

#include <cmath>
#include <cstdint>

#include "Element/BoxData.h"
#include "Element/Orientation.h"

// Whether every LOAD size of the goods is positive and finite: goods of other sizes fit nowhere
// (a negative size times another would even give a positive volume).
inline bool HasUsableLoadSizes(const CBoxData& goods)
{
    for (const double size : {goods.LOAD_LENGTH, goods.LOAD_WIDTH, goods.LOAD_HEIGHT})
    {
        if (!(size > 0.0) || !std::isfinite(size))
            return false;
    }
    return true;
}

// Whether a wall could ever hold the goods: usable sizes and at least one allowed orientation.
inline bool IsPlaceableGoods(const CBoxData& goods)
{
    if (!HasUsableLoadSizes(goods))
        return false;
    for (std::uint8_t o = 0; o < kOrientationCount; ++o)
    {
        if (goods.GetAllow(o) != 0)
            return true;
    }
    return false;
}
