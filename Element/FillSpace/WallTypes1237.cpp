// Walls of one block (type 1), two blocks side by side (2), a block on a base (3), and a block
// with a second one beside it carrying a third (7).

#include <algorithm>

#include "Element/FillSpace/SpaceGeometry.h"
#include "Element/FillSpace/WallChooser.h"
#include "Element/FillSpace/WallFirstParts.h"
#include "Element/FillSpace/WallSecondGroup.h"
#include "Element/FillSpace/WallStrips.h"
#include "Element/FillSpace/WallTypeSearch.h"
#include "Element/FillSpace/WallTypeSupport.h"

using namespace wall;

// Builds a single block of line g in orientation o, taking the first block line that
// FirstBlockLine finds, and returns an empty pattern when there is none or nothing fits.
CWallPattern MakeWallPatternType1(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                  std::uint32_t d, double /*bestVolume*/, const CStackTable* table)
{
    const CGoodsQty* line = FirstBlockLine(space, goods, g, o, table);
    if (line == nullptr)
        return CWallPattern();
    const BoxInOrient b = ReadBox(line->goods, o);
    const std::uint32_t q = line->count;

    // Each count is capped by what the space holds along that axis and by the box's own limit (MV,
    // MD or MH); depth is also capped by d.
    std::uint32_t nz = ClampCount(space.H / b.H, b.MV);
    std::uint32_t nx = Min(b.MD, d);
    std::uint32_t ny = ClampCount(space.W / b.W, b.MH);
    // The product is taken in 64 bits so three 32-bit counts cannot overflow before being compared
    // with the count left.
    const std::uint64_t n = static_cast<std::uint64_t>(nx) * ny * nz;
    // Zero when d is 0 or the space is too low or too narrow for one box.
    if (n == 0)
        return CWallPattern();
    // Only a line with fewer boxes left than the full block is shrunk; otherwise the full block
    // stands.
    if (q < n)
    {
        // Shrink to the boxes left, depth first, then height, then width.
        nx = Div(q, ny, nz);
        // Zero here means even one slice of ny by nz boxes needs more than q boxes.
        if (nx == 0)
        {
            nx = 1;
            // With depth fixed at one, as many full rows as q allows, e.g. q = 10 and ny = 4 give
            // nz = 2.
            nz = q / ny;
            // Fewer boxes than one row: e.g. q = 3 and ny = 4 give nz = 0, so the block becomes a
            // single layer of 3 boxes across.
            if (nz == 0)
            {
                nz = 1;
                ny = q;
            }
        }
    }
    return CWallPattern(CWallBlock{g, nx, ny, nz, o}, 1);
}

namespace
{
// Type 2: block 2 on the floor beside block 1, as high as it may stand and no deeper than block 1.
struct TwoSideBySide : TwoBlocks<BesideFullHeight>
{
    using TwoBlocks::TwoBlocks;

    // Block 2 is sized by FloorBlockBeside next to block 1, with the layers the full space height
    // allows.
    BlockCounts Second(const BoxInOrient& b2, std::uint32_t r2, const FirstPart& first, std::uint32_t) const
    {
        return FloorBlockBeside(at, b2, r2, first, Layers(at.space.H, b2));
    }
    CWallPattern Finish(const WallCandidate& c) const
    {
        // The deeper block stands first.
        if (c.first.block1.GetExtentX(at.goods) >= c.second.GetExtentX(at.goods))
            return CWallPattern(c.first.block1, c.second, 2);
        return CWallPattern(c.second, c.first.block1, 2);
    }
};

// Type 3: block 2 on a full-width base.
struct TwoStacked : TwoBlocks<FullWidthBase>
{
    using TwoBlocks::TwoBlocks;

    BlockCounts Second(const BoxInOrient& b2, std::uint32_t r2, const FirstPart& base, std::uint32_t) const
    {
        // Block 2 may reach past the base's far face by its overhang OX, e.g. base.x = 1000, OX =
        // 50, L = 300 give at most 3 boxes deep, also capped by the space length.
        return BlockOnFirst(at, b2, r2, base, Min(Floor((base.x + b2.OX) / b2.L), Deep(at.space.L, b2)));
    }
    CWallPattern Finish(const WallCandidate& c) const { return CWallPattern(c.first.block1, c.second, 3); }
};

// Type 7: block 2 on the floor beside block 1 with the layers that the search varies, block 3 on it.
struct StackedBesideBlock1 : StackedInStrip<BesideFullHeight, true>
{
    using StackedInStrip::StackedInStrip;

    CWallPattern Finish(const WallCandidate& c) const { return CWallPattern(c.first.block1, c.second, c.third, 7); }
};
}  // namespace

CWallPattern MakeWallPatternType2(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                  std::uint32_t d, double /*bestVolume*/, const CStackTable* table)
{
    // The caller's best volume is ignored; the search starts from 0.
    return GenerateWall<TwoSideBySide>(space, goods, g, o, d, 0.0, table);
}

CWallPattern MakeWallPatternType3(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                  std::uint32_t d, double /*bestVolume*/, const CStackTable* table)
{
    return GenerateWall<TwoStacked>(space, goods, g, o, d, 0.0, table);
}

CWallPattern wall::Type2AboveBest(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                  std::uint32_t d, double bestVolume, const CStackTable* table)
{
    // Same search as type 2, but the chooser's best volume is passed as the last argument while
    // the starting best stays 0.
    return GenerateWall<TwoSideBySide>(space, goods, g, o, d, 0.0, table, bestVolume);
}

CWallPattern wall::Type3AboveBest(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                  std::uint32_t d, double bestVolume, const CStackTable* table)
{
    // Same search as type 3, with the chooser's best volume passed the same way as for type 2.
    return GenerateWall<TwoStacked>(space, goods, g, o, d, 0.0, table, bestVolume);
}

CWallPattern MakeWallPatternType7(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                  std::uint32_t d, double bestVolume, const CStackTable* table)
{
    return GenerateWall<StackedBesideBlock1>(space, goods, g, o, d, bestVolume, table);
}

void CWallPattern::MaterializeWallType1(CPlacedBlockArray& out, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                                        const CPlacement& space) const
{
    const CPoint3D& p = space.origin;
    const CPlacedBlock b1 = MakeBlock(blocks[0], goods, p.x, p.y, p.z);
    out.Add(b1);
    AddSpacesAroundBlock(space, b1, spaces);
}

void CWallPattern::MaterializeWallType2(CPlacedBlockArray& out, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                                        const CPlacement& space) const
{
    const CPoint3D& p = space.origin;
    const double y1 = blocks[0].GetExtentY(goods);
    const CPlacedBlock b1 = MakeBlock(blocks[0], goods, p.x, p.y, p.z);
    // Block 2 starts where block 1 ends across, at the same x and z.
    const CPlacedBlock b2 = MakeBlock(blocks[1], goods, p.x, p.y + y1, p.z);
    out.Add(b1);
    out.Add(b2);
    SplitSpaceAroundBlocksSideBySide(space, b1, b2, spaces);
}

void CWallPattern::MaterializeWallType3(CPlacedBlockArray& out, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                                        const CPlacement& space) const
{
    const CPoint3D& p = space.origin;
    const double z1 = blocks[0].GetExtentZ(goods);
    const CPlacedBlock b1 = MakeBlock(blocks[0], goods, p.x, p.y, p.z);
    // Block 2 rests on block 1's top, at the same x and y.
    const CPlacedBlock b2 = MakeBlock(blocks[1], goods, p.x, p.y, p.z + z1);
    out.Add(b1);
    out.Add(b2);
    CPlacementArray pieces;
    // The pieces are gathered apart first so that only the non-empty ones reach the caller's list.
    AddSpacesAroundTwoBlocks(space, b1, b2, pieces);
    spaces.AddAllNonEmpty(pieces);
}

void CWallPattern::MaterializeWallType7(CPlacedBlockArray& out, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                                        const CPlacement& space) const
{
    // Type 7 shares the beside-block-1 layout, with blocks 2 and 3 stacked.
    MaterializeBesideBlock1(*this, SecondGroup::Stacked, out, spaces, goods, space);
}
