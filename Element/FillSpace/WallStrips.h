#pragma once
// Blocks 2 and 3 on the floor in the strip beside what stands first (block 1 as high as it may
// stand, or the column of blocks 1 and 4), no deeper than it: the rules that the wall types of
// that shape share. `Beside` is what stands first (see WallFirstParts.h).

#include <algorithm>
#include <cstdint>

#include "Element/FillSpace/WallTypeSearch.h"

namespace wall
{
// Block 2 in the strip, nz2 layers high: as many rows as the boxes left and the strip allow, then as
// deep as the boxes left and the first part allow.
inline BlockCounts FloorBlockBeside(const WallStart& at, const BoxInOrient& b2, std::uint32_t r2,
                                    const FirstPart& first, std::uint32_t nz2)
{
    if (nz2 == 0)
        return {};
    const std::uint32_t ny2 = Min(r2 / nz2, Rows(at.space.W - first.y, b2));
    if (ny2 == 0)
        return {};
    return {Min(Div(r2, nz2, ny2), Deep(first.x, b2)), ny2, nz2};
}

// Block 2 as high as it may stand, the search varying its rows; block 3 on the floor beside it, no
// deeper than it (counted by the type).
template <class Beside>
struct SideBySideInStrip : Beside
{
    static constexpr bool kThirdBlock = true;
    using Beside::Beside;
    // Block 2's layers for the orientation whose steps were asked last.
    std::uint32_t nz2 = 0;

    std::uint32_t SecondSteps(const BoxInOrient& b2, std::uint32_t r2, const FirstPart& first)
    {
        nz2 = Layers(this->at.space.H, b2);
        if (nz2 == 0)
            return 0;
        return Min(r2 / nz2, Rows(this->at.space.W - first.y, b2));
    }
    BlockCounts Second(const BoxInOrient& b2, std::uint32_t r2, const FirstPart& first, std::uint32_t ny2) const
    {
        return {Min(Div(r2, nz2, ny2), Deep(first.x, b2)), ny2, nz2};
    }
    double RoomForThird(const FirstPart& first, const UpperBlock& block2) const
    {
        return RoomVolume(block2.x, this->at.space.W - first.y - block2.y, this->at.space.H);
    }
    bool ThirdStands(int line3, const CGoodsQty&, std::uint8_t, const CGoodsQty&) const
    {
        return this->at.boxes.OnFloor(line3);
    }
};

// Block 2 with the layers that the search varies; block 3 on it, reaching beyond it by its overhang
// within the strip and the first part's depth (and, when kWithinSpace, the space's length).
template <class Beside, bool kWithinSpace>
struct StackedInStrip : Beside
{
    static constexpr bool kThirdBlock = true;
    using Beside::Beside;

    std::uint32_t SecondSteps(const BoxInOrient& b2, std::uint32_t, const FirstPart&) const
    {
        return Layers(this->at.space.H, b2);
    }
    BlockCounts Second(const BoxInOrient& b2, std::uint32_t r2, const FirstPart& first, std::uint32_t nz2) const
    {
        return FloorBlockBeside(this->at, b2, r2, first, nz2);
    }
    double RoomForThird(const FirstPart& first, const UpperBlock& block2) const
    {
        const BoxTable& boxes = this->at.boxes;
        return RoomVolume(std::min(first.x, block2.x + boxes.MaxOverhangX()),
                          std::min(this->at.space.W - first.y, block2.y + boxes.MaxOverhangY()),
                          this->at.space.H - block2.z);
    }
    bool ThirdStands(int, const CGoodsQty& line2, std::uint8_t o2, const CGoodsQty& line3) const
    {
        return line2.goods.CanStackWith(o2, line3.goods, this->at.table);
    }
    BlockCounts Third(const FirstPart& first, const UpperBlock& block2, const BoxInOrient& b3, int, std::uint8_t,
                      std::uint32_t r3) const
    {
        const CPlacement& space = this->at.space;
        const std::uint32_t ny3 = Rows(std::min(space.W - first.y, block2.y + b3.OY), b3);
        if (ny3 == 0)
            return {};
        const std::uint32_t nz3 = Min(r3 / ny3, Layers(space.H - block2.z, b3));
        if (nz3 == 0)
            return {};
        const double depth = kWithinSpace ? std::min(space.L, first.x) : first.x;
        return {Min(Div(r3, ny3, nz3), Deep(std::min(depth, block2.x + b3.OX), b3)), ny3, nz3};
    }
};
}  // namespace wall
