#pragma once

#include <cstdint>

#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "Element/FillSpace/AlgoSettings.h"
#include "Element/Guid.h"
#include "Element/Orientation.h"
#include "Element/Placement.h"

// Small records for the single-goods engine tests.
namespace singletest
{

constexpr std::uint8_t A = 0;
constexpr std::uint8_t B = 1;
constexpr std::uint8_t C = 2;
constexpr std::uint8_t D = 3;
constexpr std::uint8_t E = 4;
constexpr std::uint8_t F = 5;

// Bit o of a mask stands for orientation code o.
constexpr unsigned kAll = 0x3F;
constexpr unsigned Bit(std::uint8_t o) { return 1u << o; }

// Goods of the given LOAD (and REAL) sizes allowing the orientations of the mask, no overhang
// (support 1.0), stack class 1 and support class 1 everywhere, so that it stacks on itself.
inline CBoxData MakeGoods(double l, double w, double h, unsigned mask = kAll)
{
    CBoxData goods;
    goods.LOAD_LENGTH = goods.REAL_LENGTH = l;
    goods.LOAD_WIDTH = goods.REAL_WIDTH = w;
    goods.LOAD_HEIGHT = goods.REAL_HEIGHT = h;
    goods.ID = CGuid::New();
    goods.PCS_COUNT = 1;
    goods.STACK_CLASS = 1;
    for (std::uint8_t o = 0; o < kOrientationCount; ++o)
        goods.GetOrient(o).ALLOW = (mask >> o) & 1u ? 1 : 0;
    return goods;
}

inline CContainerData MakeContainer(double l, double w, double h)
{
    CContainerData container;
    container.REAL_L = l;
    container.REAL_W = w;
    container.REAL_H = h;
    container.ID = CGuid::New();
    return container;
}

inline CPlacement MakeSpace(double l, double w, double h, std::uint8_t floorClass = 0)
{
    return CPlacement(l, w, h, 0, 0, 0, floorClass);
}

inline CAlgoSettings Settings(std::int32_t maxBlock, std::int32_t level)
{
    CAlgoSettings settings;
    settings.MaxBlockSingleBox = maxBlock;
    settings.ComputeLevel = level;
    return settings;
}

} // namespace singletest
