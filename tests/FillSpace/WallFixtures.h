#pragma once

// Goods, spaces and result checks shared by the wall tests.

#include <cstdint>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "Element/FillSpace/AlgoSettings.h"
#include "Element/FillSpace/WallPattern.h"
#include "Element/GoodsQty.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"

namespace wallfx
{
// Orientation masks: bit o allows orientation o.
inline constexpr unsigned kAll = 0x3F;
inline constexpr unsigned kOnlyA = 0x01;
inline constexpr unsigned kUpright = 0x03;  // A and B: the carton's height stays vertical

struct Carton
{
    double L = 600;
    double W = 400;
    double H = 500;
    unsigned allowed = kOnlyA;
    std::uint8_t stackClass = 1;
    std::uint8_t supportClass = 1;  // of every orientation
    double support = 1.0;           // every support fraction: 1.0 allows no overhang
    std::int32_t maxDeep = 0;       // stored limits, 0: none
    std::int32_t maxHorz = 0;
    std::int32_t maxVert = 0;
};

// A goods record with a distinct ID (Data1 = id) and the carton's rules.
CBoxData MakeGoods(const Carton& carton, std::uint32_t id);

// One line per carton and count, IDs 1, 2, ... in order.
struct GoodsLine
{
    Carton carton;
    std::uint32_t count;
};
CGoodsQtyArray MakeLines(std::initializer_list<GoodsLine> lines);

CPlacement MakeSpace(double L, double W, double H, double x = 0, double y = 0, double z = 0,
                     std::uint8_t floorClass = 0);
CContainerData MakeContainer(double L, double W, double H);

// Settings at one ComputeLevel.
inline CAlgoSettings Level(int level)
{
    CAlgoSettings settings;
    settings.ComputeLevel = level;
    return settings;
}

// The LOAD volume of one carton.
inline double Unit(const Carton& c)
{
    return c.L * c.W * c.H;
}

// Whether two block lists are identical field by field (goods compared by ID).
::testing::AssertionResult SameBlocks(const CPlacedBlockArray& a, const CPlacedBlockArray& b);
::testing::AssertionResult SameSpaces(const CPlacementArray& a, const CPlacementArray& b);

// The blocks place no more boxes of any line than its count and only goods of the list.
::testing::AssertionResult WithinCounts(const CPlacedBlockArray& blocks, const CGoodsQtyArray& goods);

std::string Describe(const CWallPattern& p);
}  // namespace wallfx
