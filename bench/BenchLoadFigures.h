#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>

#include "Element/ContainerData.h"
#include "Element/GoodsQty.h"
#include "Element/PlacedBlock.h"

// Small helpers shared by the mixed and standard-instance benchmarks.

// The index of the block's goods in the list (its first line), or -1.
inline int GoodsIndexOf(const CGoodsQtyArray& goods, const CPlacedBlock& block)
{
    for (int i = 0; i < goods.GetSize(); ++i)
    {
        if (goods[i].goods.ID == block.GetGoods().ID)
            return i;
    }
    return -1;
}

// LOAD volume of the blocks over the container's inner volume, in per cent.
inline double UtilisationPercent(const CPlacedBlockArray& blocks, const CContainerData& container)
{
    const double volume = container.REAL_L * container.REAL_W * container.REAL_H;
    return volume > 0 ? 100.0 * blocks.GetLoadVolume() / volume : 0.0;
}

// A whole decimal number within [low, high]; false for anything else.
inline bool ParseWhole(const char* text, long low, long high, int& value)
{
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < low || parsed > high)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

// Milliseconds since start.
inline double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
