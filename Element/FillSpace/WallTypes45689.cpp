// Three-block walls. Columns on the floor: three side by side (type 8), or one column and beside
// it two one behind the other (9). A full-width base carrying two blocks side by side (4), two in
// line (5), or a block that carries the third (6).

#include <algorithm>

#include "Element/FillSpace/SpaceGeometry.h"
#include "Element/FillSpace/WallChooser.h"
#include "Element/FillSpace/WallFirstParts.h"
#include "Element/FillSpace/WallSecondGroup.h"
#include "Element/FillSpace/WallStrips.h"
#include "Element/FillSpace/WallTypeSearch.h"
#include "Element/FillSpace/WallTypeSupport.h"

using namespace wall;

namespace
{
// Type 8: blocks 2 and 3 side by side in the strip beside block 1, each as high as it may stand;
// the search varies block 2's rows. Blocks 2 and 3 come from line g on, block 3 never from a line
// before block 2's.
struct ThreeSideBySide : SideBySideInStrip<BesideFullHeight>
{
    using SideBySideInStrip::SideBySideInStrip;

    int SecondFrom() const { return at.g; }
    int ThirdFrom(int line2) const { return line2; }
    BlockCounts Third(const FirstPart& first, const UpperBlock& block2, const BoxInOrient& b3, int, std::uint8_t,
                      std::uint32_t r3) const
    {
        // As high as it may stand first, then as wide as the boxes left allow.
        const std::uint32_t nz3 = Layers(at.space.H, b3);
        if (nz3 == 0)
            return {};
        const std::uint32_t ny3 = Min(r3 / nz3, Rows(at.space.W - first.y - block2.y, b3));
        if (ny3 == 0)
            return {};
        return {Min(Div(r3, nz3, ny3), Deep(block2.x, b3)), ny3, nz3};
    }
    CWallPattern Finish(const WallCandidate& c) const { return CWallPattern(c.first.block1, c.second, c.third, 8); }
};

// Type 9: blocks 2 and 3 in line in the strip beside block 1, both as high and as wide as the strip
// allows whatever the boxes left; the search varies block 2's depth.
struct ColumnAndTwoInLine : BesideFullHeight
{
    static constexpr bool kThirdBlock = true;
    using BesideFullHeight::BesideFullHeight;
    std::uint32_t ny2 = 0;
    std::uint32_t nz2 = 0;

    std::uint32_t SecondSteps(const BoxInOrient& b2, std::uint32_t r2, const FirstPart& first)
    {
        nz2 = Layers(at.space.H, b2);
        ny2 = Rows(at.space.W - first.y, b2);
        if (nz2 == 0 || ny2 == 0)
            return 0;
        return Min(Div(r2, ny2, nz2), Deep(first.x, b2));
    }
    BlockCounts Second(const BoxInOrient&, std::uint32_t, const FirstPart&, std::uint32_t nx2) const
    {
        return {nx2, ny2, nz2};
    }
    double RoomForThird(const FirstPart& first, const UpperBlock& block2) const
    {
        return RoomVolume(first.x - block2.x, at.space.W - first.y, at.space.H);
    }
    bool ThirdStands(int line3, const CGoodsQty&, std::uint8_t, const CGoodsQty&) const
    {
        return at.boxes.OnFloor(line3);
    }
    BlockCounts Third(const FirstPart& first, const UpperBlock& block2, const BoxInOrient& b3, int, std::uint8_t,
                      std::uint32_t r3) const
    {
        const std::uint32_t ny3 = Rows(at.space.W - first.y, b3);
        const std::uint32_t nz3 = Layers(at.space.H, b3);
        if (ny3 == 0 || nz3 == 0)
            return {};
        return {Min(Div(r3, ny3, nz3), Deep(first.x - block2.x, b3)), ny3, nz3};
    }
    CWallPattern Finish(const WallCandidate& c) const { return CWallPattern(c.first.block1, c.second, c.third, 9); }
};

// Type 4: blocks 2 and 3 side by side across the base. Block 2 stands at the base's near side and
// the search varies its rows across; block 3 takes what is left across beside it.
struct SideBySideOnBase : FullWidthBase
{
    static constexpr bool kThirdBlock = true;
    using FullWidthBase::FullWidthBase;
    // Block 3's layers and depth depend only on block 1.
    CountsPerLine& up3 = FirstCountsBuffer();
    CountsPerLine& deep3 = SecondCountsBuffer();

    ThirdBounds& most3 = ThirdBoundsBuffer();

    void ForFirst(const FirstPart& base)
    {
        const int lines = at.goods.GetSize();
        up3.Fill(at.boxes, lines, [&](const BoxInOrient& b) { return Layers(at.space.H - base.z, b); });
        deep3.Fill(at.boxes, lines, [&](const BoxInOrient& b) { return Deep(std::min(at.space.L, base.x + b.OX), b); });
        // Block 3 is never wider than it could be with no block 2 beside it.
        most3.Fill(at, base, [&](int k, std::uint8_t o3, const BoxInOrient& b, std::uint32_t& rows,
                                 std::uint32_t& layers, std::uint32_t& depth) {
            rows = Rows(std::min(at.space.W, base.y + b.OY), b);
            layers = up3.At(k, o3);
            depth = deep3.At(k, o3);
        });
    }
    double MostThird() const { return most3.Most(); }
    double MostThird(int k) const { return most3.Line(k); }
    std::uint32_t SecondSteps(const BoxInOrient& b2, std::uint32_t r2, const FirstPart& base) const
    {
        const std::uint32_t ny2max = Min(Floor(std::min(at.space.W, base.y + b2.OY) / b2.W), b2.MH);
        return r2 < ny2max ? 0 : ny2max;
    }
    BlockCounts Second(const BoxInOrient& b2, std::uint32_t r2, const FirstPart& base, std::uint32_t ny2) const
    {
        const std::uint32_t nz2 = Min(r2 / ny2, Layers(at.space.H - base.z, b2));
        if (nz2 == 0)
            return {};
        const std::uint32_t nx2 = Min(Div(r2, ny2, nz2), Deep(std::min(at.space.L, base.x + b2.OX), b2));
        // Block 3 starts where block 2 ends across, and must still stand on the base.
        if (!StartsOnBase(ny2 * b2.W, base.y))
            return {};
        return {nx2, ny2, nz2};
    }
    double RoomForThird(const FirstPart& base, const UpperBlock& block2) const
    {
        return RoomVolume(base.reachX, base.reachY - block2.y, at.space.H - base.z);
    }
    bool ThirdStands(int line3, const CGoodsQty&, std::uint8_t, const CGoodsQty&) const
    {
        return at.boxes.CarriedByFirst(line3);
    }
    BlockCounts Third(const FirstPart& base, const UpperBlock& block2, const BoxInOrient& b3, int k, std::uint8_t o3,
                      std::uint32_t r3) const
    {
        // No block 3 when less than one box width is left beside block 2.
        const double Y3 = std::min(at.space.W, base.y + b3.OY);
        const std::uint32_t ny3 = Rows(Y3 - block2.y, b3);
        if (ny3 == 0)
            return {};
        const std::uint32_t nz3 = Min(r3 / ny3, up3.At(k, o3));
        if (nz3 == 0)
            return {};
        return {Min(Div(r3, ny3, nz3), deep3.At(k, o3)), ny3, nz3};
    }
    CWallPattern Finish(const WallCandidate& c) const
    {
        const CGoodsQtyArray& goods = at.goods;
        const CWallBlock& keep1 = c.first.block1;
        if (c.second.GetExtentX(goods) >= c.third.GetExtentX(goods))
            return CWallPattern(keep1, c.second, c.third, 4);
        // The deeper block stands first across the base, unless block 2 would then reach past the
        // base by more than its own overhang allows (it was sized for the place next to the base's
        // edge only by block 3's allowance) or would start beyond the base.
        const BoxInOrient b2 = ReadBox(goods[c.second.goodsIndex].goods, c.second.orient);
        const double y1 = keep1.GetExtentY(goods);
        const double y3 = c.third.GetExtentY(goods);
        const double farAfterExchange = y3 + c.second.GetExtentY(goods);
        if (farAfterExchange > std::min(at.space.W, y1 + b2.OY) || !StartsOnBase(y3, y1))
            return CWallPattern(keep1, c.second, c.third, 4);
        return CWallPattern(keep1, c.third, c.second, 4);
    }
};

// Type 5: blocks 2 and 3 in line along the base. Block 2 takes the width and height above the base
// and the search varies its depth; block 3 stands behind it and may reach past the base's far face
// by its overhang.
struct InLineOnBase : FullWidthBase
{
    static constexpr bool kThirdBlock = true;
    using FullWidthBase::FullWidthBase;
    // Block 3's width and layers depend only on block 1.
    CountsPerLine& across3 = FirstCountsBuffer();
    CountsPerLine& up3 = SecondCountsBuffer();
    // Block 2's rows and layers for the orientation whose steps were asked last.
    std::uint32_t ny2 = 0;
    std::uint32_t nz2 = 0;

    ThirdBounds& most3 = ThirdBoundsBuffer();

    void ForFirst(const FirstPart& base)
    {
        const int lines = at.goods.GetSize();
        across3.Fill(at.boxes, lines, [&](const BoxInOrient& b) { return Rows(std::min(at.space.W, base.y + b.OY), b); });
        up3.Fill(at.boxes, lines, [&](const BoxInOrient& b) { return Layers(at.space.H - base.z, b); });
        // Block 3 is never deeper than it could be with no block 2 in front of it.
        most3.Fill(at, base, [&](int k, std::uint8_t o3, const BoxInOrient& b, std::uint32_t& rows,
                                 std::uint32_t& layers, std::uint32_t& depth) {
            rows = across3.At(k, o3);
            layers = up3.At(k, o3);
            depth = Deep(std::min(at.space.L, base.x + b.OX), b);
        });
    }
    double MostThird() const { return most3.Most(); }
    double MostThird(int k) const { return most3.Line(k); }
    std::uint32_t SecondSteps(const BoxInOrient& b2, std::uint32_t r2, const FirstPart& base)
    {
        ny2 = Rows(std::min(at.space.W, base.y + b2.OY), b2);
        nz2 = Layers(at.space.H - base.z, b2);
        if (ny2 == 0 || nz2 == 0)
            return 0;
        // Block 2 does not reach beyond block 1 along x.
        return Min(Div(r2, ny2, nz2), Deep(base.x, b2));
    }
    BlockCounts Second(const BoxInOrient& b2, std::uint32_t, const FirstPart& base, std::uint32_t nx2) const
    {
        // Block 3 starts where block 2 ends along x, and must still stand on the base.
        if (!StartsOnBase(nx2 * b2.L, base.x))
            return {};
        return {nx2, ny2, nz2};
    }
    double RoomForThird(const FirstPart& base, const UpperBlock& block2) const
    {
        return RoomVolume(base.reachX - block2.x, base.reachY, at.space.H - base.z);
    }
    bool ThirdStands(int line3, const CGoodsQty&, std::uint8_t, const CGoodsQty&) const
    {
        return at.boxes.CarriedByFirst(line3);
    }
    BlockCounts Third(const FirstPart& base, const UpperBlock& block2, const BoxInOrient& b3, int k, std::uint8_t o3,
                      std::uint32_t r3) const
    {
        const std::uint32_t ny3 = across3.At(k, o3);
        const std::uint32_t nz3 = up3.At(k, o3);
        if (ny3 == 0 || nz3 == 0)
            return {};
        const double X3 = std::min(at.space.L, base.x + b3.OX);
        return {Min(Div(r3, ny3, nz3), Deep(X3 - block2.x, b3)), ny3, nz3};
    }
    CWallPattern Finish(const WallCandidate& c) const { return CWallPattern(c.first.block1, c.second, c.third, 5); }
};

// Type 6: block 2 on the base across its width (the search varies its layers), block 3 on block 2
// within its footprint.
struct StackedOnBase : FullWidthBase
{
    static constexpr bool kThirdBlock = true;
    using FullWidthBase::FullWidthBase;
    // Block 2's rows for the orientation whose steps were asked last.
    std::uint32_t ny2 = 0;

    std::uint32_t SecondSteps(const BoxInOrient& b2, std::uint32_t r2, const FirstPart& base)
    {
        ny2 = Rows(std::min(at.space.W, base.y + b2.OY), b2);
        if (ny2 == 0 || r2 < ny2)
            return 0;
        return Layers(at.space.H - base.z, b2);
    }
    BlockCounts Second(const BoxInOrient& b2, std::uint32_t r2, const FirstPart& base, std::uint32_t nz2) const
    {
        return {Min(Div(r2, nz2, ny2), Deep(std::min(at.space.L, base.x + b2.OX), b2)), ny2, nz2};
    }
    double RoomForThird(const FirstPart& base, const UpperBlock& block2) const
    {
        return RoomVolume(block2.x, block2.y, at.space.H - base.z - block2.z);
    }
    bool ThirdStands(int, const CGoodsQty& line2, std::uint8_t o2, const CGoodsQty& line3) const
    {
        return line2.goods.CanStackWith(o2, line3.goods, at.table);
    }
    BlockCounts Third(const FirstPart& base, const UpperBlock& block2, const BoxInOrient& b3, int, std::uint8_t,
                      std::uint32_t r3) const
    {
        // Block 3 stays within block 2's footprint.
        const std::uint32_t ny3 = Rows(block2.y, b3);
        const std::uint32_t nz3 = Layers(at.space.H - base.z - block2.z, b3);
        if (ny3 == 0 || nz3 == 0)
            return {};
        return {Min(Div(r3, ny3, nz3), Deep(block2.x, b3)), ny3, nz3};
    }
    CWallPattern Finish(const WallCandidate& c) const { return CWallPattern(c.first.block1, c.second, c.third, 6); }
};
}  // namespace

CWallPattern MakeWallPatternType4(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                  std::uint32_t d, double bestVolume, const CStackTable* table)
{
    return GenerateWall<SideBySideOnBase>(space, goods, g, o, d, bestVolume, table);
}

CWallPattern MakeWallPatternType5(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                  std::uint32_t d, double bestVolume, const CStackTable* table)
{
    return GenerateWall<InLineOnBase>(space, goods, g, o, d, bestVolume, table);
}

CWallPattern MakeWallPatternType6(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                  std::uint32_t d, double bestVolume, const CStackTable* table)
{
    return GenerateWall<StackedOnBase>(space, goods, g, o, d, bestVolume, table);
}

CWallPattern MakeWallPatternType8(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                  std::uint32_t d, double /*bestVolume*/, const CStackTable* table)
{
    // Type 8 keeps its best candidate whatever the chooser holds: its best starts at 0.
    return GenerateWall<ThreeSideBySide>(space, goods, g, o, d, 0.0, table);
}

CWallPattern wall::Type8AboveBest(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                  std::uint32_t d, double bestVolume, const CStackTable* table)
{
    return GenerateWall<ThreeSideBySide>(space, goods, g, o, d, 0.0, table, bestVolume);
}

CWallPattern MakeWallPatternType9(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                  std::uint32_t d, double bestVolume, const CStackTable* table)
{
    return GenerateWall<ColumnAndTwoInLine>(space, goods, g, o, d, bestVolume, table);
}

void CWallPattern::MaterializeWallType8(CPlacedBlockArray& out, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                                        const CPlacement& space) const
{
    MaterializeBesideBlock1(*this, SecondGroup::SideBySide, out, spaces, goods, space);
}

void CWallPattern::MaterializeWallType9(CPlacedBlockArray& out, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                                        const CPlacement& space) const
{
    MaterializeBesideBlock1(*this, SecondGroup::InLine, out, spaces, goods, space);
}

namespace
{
// Types 4 and 5: block 1 at the origin, blocks 2 and 3 on it side by side across or in line along x.
// The wall's region over the space's full height gives the front and side pieces; the room above
// block 1 is cut around blocks 2 and 3 when block 1 carries both entirely, and otherwise only the
// columns above blocks 2 and 3 are offered (not the room under an overhang).
void MaterializeOnBase(const CWallPattern& wall, bool inLine, CPlacedBlockArray& out, CPlacementArray& spaces,
                       const CGoodsQtyArray& goods, const CPlacement& space)
{
    const CPoint3D& p = space.origin;
    const CWallBlock* slot = wall.blocks;
    const double z1 = slot[0].GetExtentZ(goods);
    const double x2 = slot[1].GetExtentX(goods);
    const double y2 = slot[1].GetExtentY(goods);
    const CPlacedBlock b1 = MakeBlock(slot[0], goods, p.x, p.y, p.z);
    const CPlacedBlock b2 = MakeBlock(slot[1], goods, p.x, p.y, p.z + z1);
    const CPlacedBlock b3 = inLine ? MakeBlock(slot[2], goods, p.x + x2, p.y, p.z + z1)
                                   : MakeBlock(slot[2], goods, p.x, p.y + y2, p.z + z1);
    out.Add(b1);
    out.Add(b2);
    out.Add(b3);
    const double x1 = slot[0].GetExtentX(goods);
    const double y1 = slot[0].GetExtentY(goods);
    const double x3 = slot[2].GetExtentX(goods);
    const double y3 = slot[2].GetExtentY(goods);
    const bool carried = inLine ? y1 >= y2 && y1 >= y3 && x1 >= x2 + x3 : x1 >= x2 && x1 >= x3 && y1 >= y2 + y3;

    CPlacement region;
    region.Set(wall.GetExtentX(goods), wall.GetExtentY(goods), space.H, space.origin, space.floorClass);
    CPlacement front;
    CPlacement side;
    CPlacement top;
    SplitSpaceAroundRegion(space, region, front, side, top);
    spaces.AddNonEmpty(front);
    spaces.AddNonEmpty(side);
    const double baseTop = b1.GetLoadSizeZ();
    if (carried)
    {
        CPlacement above;
        above.Set(region.L, region.W, space.H - baseTop, CPoint3D(p.x, p.y, p.z + baseTop),
                  b1.GetSupportStackClass());
        if (inLine)
            SplitSpaceAroundBlocksInLine(above, b2, b3, spaces);
        else
            SplitSpaceAroundBlocksSideBySide(above, b2, b3, spaces);
        return;
    }
    for (const CPlacedBlock* b : {&b2, &b3})
    {
        const double z = b->GetLoadSizeZ();
        spaces.AddNonEmpty(CPlacement(b->GetLoadSizeX(), b->GetLoadSizeY(), space.H - baseTop - z, b->position.x,
                                      b->position.y, b->position.z + z, b->GetSupportStackClass()));
    }
}
}  // namespace

void CWallPattern::MaterializeWallType4(CPlacedBlockArray& out, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                                        const CPlacement& space) const
{
    MaterializeOnBase(*this, false, out, spaces, goods, space);
}

void CWallPattern::MaterializeWallType5(CPlacedBlockArray& out, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                                        const CPlacement& space) const
{
    MaterializeOnBase(*this, true, out, spaces, goods, space);
}

void CWallPattern::MaterializeWallType6(CPlacedBlockArray& out, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                                        const CPlacement& space) const
{
    const CPoint3D& p = space.origin;
    const double z1 = blocks[0].GetExtentZ(goods);
    const double z2 = blocks[1].GetExtentZ(goods);
    const CPlacedBlock b1 = MakeBlock(blocks[0], goods, p.x, p.y, p.z);
    const CPlacedBlock b2 = MakeBlock(blocks[1], goods, p.x, p.y, p.z + z1);
    const CPlacedBlock b3 = MakeBlock(blocks[2], goods, p.x, p.y, p.z + z1 + z2);
    out.Add(b1);
    out.Add(b2);
    out.Add(b3);
    CPlacement front;
    CPlacement side;
    CPlacement top;
    CPlacementArray between;
    SplitSpaceAroundTwoBlocks(space, b1, b2, front, side, top, between);
    spaces.AddNonEmpty(front);
    spaces.AddNonEmpty(side);
    AddSpacesAroundBlock(top, b3, spaces);
    spaces.AddAllNonEmpty(between);
}
