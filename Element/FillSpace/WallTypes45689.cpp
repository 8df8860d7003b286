// Three-block walls. Columns on the floor: three side by side (type 8), or one column and beside
// it two one behind the other (9). A full-width base carrying two blocks side by side (4), two in
// line (5), or a block that carries the third (6).

#include <algorithm>

#include "Element/FillSpace/SpaceGeometry.h"
#include "Element/FillSpace/WallChooser.h"
#include "Element/FillSpace/WallOnBase.h"
#include "Element/FillSpace/WallTypeSupport.h"

using namespace wall;

CWallPattern MakeWallPatternType8(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                  std::uint32_t d, double /*bestVolume*/, const CStackTable* table)
{
    const CGoodsQty* line = FirstBlockLine(space, goods, g, o, table);
    if (line == nullptr)
        return CWallPattern();
    const BoxTable& boxes = BoxesFor(space, goods, g, o, table);
    const BoxInOrient b1 = ReadBox(line->goods, o);
    const std::uint32_t q = line->count;
    const double DX = space.L;
    const double DY = space.W;
    const double DZ = space.H;
    const bool skip = LineSkipEnabled();

    const std::uint32_t nz1 = ClampCount(DZ / b1.H, b1.MV);
    if (nz1 == 0)
        return CWallPattern();
    const std::uint32_t ny1max = Min(q / nz1, Floor(DY / b1.W), b1.MH);
    const std::uint32_t depth1 = Min(d, Floor(DX / b1.L), b1.MD);

    double B = 0.0;
    bool found = false;
    CWallPattern best;
    const int lines = goods.GetSize();
    for (std::uint32_t ny1 = 1; ny1 <= ny1max; ++ny1)
    {
        const std::uint32_t nx1 = Min(depth1, Div(q, ny1, nz1));
        if (nx1 == 0)
            continue;
        const std::uint32_t N1 = Boxes(nx1, ny1, nz1);
        const double V1 = Volume(N1, b1.u);
        const double x1 = nx1 * b1.L;
        const double y1 = ny1 * b1.W;
        // Blocks 2 and 3 stand apart from each other in the strip beside block 1, no deeper than it.
        const double roomBeside = RoomVolume(x1, DY - y1, DZ);
        if (skip && BelowBest(V1 + std::min(roomBeside, 2.0 * boxes.MaxLineVolume()), B))
            continue;
        // Blocks 2 and 3 come from line g on, block 3 never from a line before block 2's.
        for (int j = g; j < lines; ++j)
        {
            const CGoodsQty& lj = goods[j];
            if (!boxes.OnFloor(j))
                continue;
            const std::uint32_t r2 = Less(lj.count, j == g, N1);
            if (r2 == 0)
                continue;
            // All boxes left of this line and of the fullest line, or the room, whichever is less.
            const double rest = Volume(r2, lj.goods.GetLoadVolume()) + boxes.MaxLineVolume();
            if (skip && BelowBest(V1 + std::min(roomBeside, rest), B))
                continue;
            for (std::uint8_t o2 = 0; o2 < kOrientationCount; ++o2)
            {
                if (!Allowed(lj.goods, o2))
                    continue;
                const BoxInOrient& b2 = boxes.Box(j, o2);
                const std::uint32_t nz2 = ClampCount(DZ / b2.H, b2.MV);
                if (nz2 == 0)
                    continue;
                const std::uint32_t ny2max = Min(r2 / nz2, Floor((DY - y1) / b2.W), b2.MH);
                for (std::uint32_t ny2 = 1; ny2 <= ny2max; ++ny2)
                {
                    const std::uint32_t nx2 = Min(Div(r2, nz2, ny2), Floor(x1 / b2.L), b2.MD);
                    if (nx2 == 0)
                        continue;
                    const std::uint32_t N2 = Boxes(nx2, ny2, nz2);
                    const double V12 = V1 + Volume(N2, b2.u);
                    const double x2 = nx2 * b2.L;
                    const double y2 = ny2 * b2.W;
                    // Not even all boxes of the fullest line could reach the best volume.
                    if (skip && V12 + boxes.MaxLineVolume() < B)
                        continue;
                    // Nor could block 3 beside block 2, no deeper than it, however it is filled.
                    if (skip && BelowBest(V12 + RoomVolume(x2, DY - y1 - y2, DZ), B))
                        continue;
                    for (int k = j; k < lines; ++k)
                    {
                        const CGoodsQty& lk = goods[k];
                        if (!boxes.OnFloor(k))
                            continue;
                        const std::uint32_t r3 = Less(Less(lk.count, k == g, N1), k == j, N2);
                        if (r3 < 1)
                            continue;
                        if (skip && V12 + Volume(r3, lk.goods.GetLoadVolume()) < B)
                            continue;
                        for (std::uint8_t o3 = 0; o3 < kOrientationCount; ++o3)
                        {
                            if (!Allowed(lk.goods, o3))
                                continue;
                            const BoxInOrient& b3 = boxes.Box(k, o3);
                            const std::uint32_t nz3 = ClampCount(DZ / b3.H, b3.MV);
                            if (nz3 == 0)
                                continue;
                            const std::uint32_t ny3 = Min(r3 / nz3, Floor((DY - y1 - y2) / b3.W), b3.MH);
                            if (ny3 == 0)
                                continue;
                            const std::uint32_t nx3 = Min(Div(r3, nz3, ny3), Floor(x2 / b3.L), b3.MD);
                            if (nx3 == 0)
                                continue;
                            const double V = V12 + Volume(Boxes(nx3, ny3, nz3), b3.u);
                            if (V >= B)
                            {
                                B = V;
                                found = true;
                                best = CWallPattern(CWallBlock{g, nx1, ny1, nz1, o}, CWallBlock{j, nx2, ny2, nz2, o2},
                                                    CWallBlock{k, nx3, ny3, nz3, o3}, 8);
                            }
                        }
                    }
                }
            }
        }
    }
    return found ? best : CWallPattern();
}

CWallPattern MakeWallPatternType9(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                  std::uint32_t d, double bestVolume, const CStackTable* table)
{
    const CGoodsQty* line = FirstBlockLine(space, goods, g, o, table);
    if (line == nullptr)
        return CWallPattern();
    const BoxTable& boxes = BoxesFor(space, goods, g, o, table);
    const BoxInOrient b1 = ReadBox(line->goods, o);
    const std::uint32_t q = line->count;
    const double DX = space.L;
    const double DY = space.W;
    const double DZ = space.H;
    const bool skip = LineSkipEnabled();

    const std::uint32_t nz1 = ClampCount(DZ / b1.H, b1.MV);
    if (nz1 == 0)
        return CWallPattern();
    const std::uint32_t ny1max = Min(q / nz1, Floor(DY / b1.W), b1.MH);
    const std::uint32_t depth1 = Min(d, Floor(DX / b1.L), b1.MD);

    double B = bestVolume;
    bool found = false;
    CWallPattern best;
    const int lines = goods.GetSize();
    for (std::uint32_t ny1 = 1; ny1 <= ny1max; ++ny1)
    {
        const std::uint32_t nx1 = Min(depth1, Div(q, ny1, nz1));
        if (nx1 == 0)
            continue;
        const std::uint32_t N1 = Boxes(nx1, ny1, nz1);
        const double V1 = Volume(N1, b1.u);
        const double x1 = nx1 * b1.L;
        const double y1 = ny1 * b1.W;
        // Blocks 2 and 3 stand apart from each other in the strip beside block 1, no deeper than it.
        const double roomBeside = RoomVolume(x1, DY - y1, DZ);
        if (skip && BelowBest(V1 + std::min(roomBeside, 2.0 * boxes.MaxLineVolume()), B))
            continue;
        for (int j = 0; j < lines; ++j)
        {
            const CGoodsQty& lj = goods[j];
            if (!boxes.OnFloor(j))
                continue;
            const std::uint32_t r2 = Less(lj.count, j == g, N1);
            if (r2 == 0)
                continue;
            // All boxes left of this line and of the fullest line, or the room, whichever is less.
            const double rest = Volume(r2, lj.goods.GetLoadVolume()) + boxes.MaxLineVolume();
            if (skip && BelowBest(V1 + std::min(roomBeside, rest), B))
                continue;
            for (std::uint8_t o2 = 0; o2 < kOrientationCount; ++o2)
            {
                if (!Allowed(lj.goods, o2))
                    continue;
                const BoxInOrient& b2 = boxes.Box(j, o2);
                // Block 2 takes the whole strip beside block 1, whatever the boxes left.
                const std::uint32_t nz2 = ClampCount(DZ / b2.H, b2.MV);
                const std::uint32_t ny2 = Min(Floor((DY - y1) / b2.W), b2.MH);
                if (nz2 == 0 || ny2 == 0)
                    continue;
                const std::uint32_t nx2max = Min(Div(r2, ny2, nz2), Floor(x1 / b2.L), b2.MD);
                for (std::uint32_t nx2 = 1; nx2 <= nx2max; ++nx2)
                {
                    const std::uint32_t N2 = Boxes(nx2, ny2, nz2);
                    const double V12 = V1 + Volume(N2, b2.u);
                    const double x2 = nx2 * b2.L;
                    // Not even all boxes of the fullest line could reach the best volume.
                    if (skip && V12 + boxes.MaxLineVolume() < B)
                        continue;
                    // Nor could block 3 behind block 2, however it is filled.
                    if (skip && BelowBest(V12 + RoomVolume(x1 - x2, DY - y1, DZ), B))
                        continue;
                    for (int k = 0; k < lines; ++k)
                    {
                        const CGoodsQty& lk = goods[k];
                        if (!boxes.OnFloor(k))
                            continue;
                        const std::uint32_t r3 = Less(Less(lk.count, k == g, N1), k == j, N2);
                        if (r3 < 1)
                            continue;
                        if (skip && V12 + Volume(r3, lk.goods.GetLoadVolume()) < B)
                            continue;
                        for (std::uint8_t o3 = 0; o3 < kOrientationCount; ++o3)
                        {
                            if (!Allowed(lk.goods, o3))
                                continue;
                            const BoxInOrient& b3 = boxes.Box(k, o3);
                            const std::uint32_t ny3 = ClampCount((DY - y1) / b3.W, b3.MH);
                            const std::uint32_t nz3 = ClampCount(DZ / b3.H, b3.MV);
                            if (ny3 == 0 || nz3 == 0)
                                continue;
                            const std::uint32_t nx3 = Min(Div(r3, ny3, nz3), Floor((x1 - x2) / b3.L), b3.MD);
                            if (nx3 == 0)
                                continue;
                            const double V = V12 + Volume(Boxes(nx3, ny3, nz3), b3.u);
                            if (V >= B)
                            {
                                B = V;
                                found = true;
                                best = CWallPattern(CWallBlock{g, nx1, ny1, nz1, o}, CWallBlock{j, nx2, ny2, nz2, o2},
                                                    CWallBlock{k, nx3, ny3, nz3, o3}, 9);
                            }
                        }
                    }
                }
            }
        }
    }
    return found ? best : CWallPattern();
}

namespace
{
// Type 4: blocks 2 and 3 side by side across the base. Block 2 stands at the base's near side and
// the search varies its rows across; block 3 takes what is left across beside it.
struct SideBySideOnBase
{
    const CPlacement& space;
    const CGoodsQtyArray& goods;
    // Block 3's layers and depth depend only on block 1.
    CountsPerLine& up3 = FirstCountsBuffer();
    CountsPerLine& deep3 = SecondCountsBuffer();

    void ForBase(const BoxTable& boxes, int lines, const BaseLayers& base)
    {
        up3.Fill(boxes, lines, [&](const BoxInOrient& b) { return ClampCount((space.H - base.z) / b.H, b.MV); });
        deep3.Fill(boxes, lines,
                   [&](const BoxInOrient& b) { return Min(Floor(std::min(space.L, base.x + b.OX) / b.L), b.MD); });
    }
    std::uint32_t Block2Steps(const BoxInOrient& b2, std::uint32_t r2, const BaseLayers& base) const
    {
        const std::uint32_t ny2max = Min(Floor(std::min(space.W, base.y + b2.OY) / b2.W), b2.MH);
        return r2 < ny2max ? 0 : ny2max;
    }
    BlockCounts Block2(const BoxInOrient& b2, std::uint32_t r2, const BaseLayers& base, std::uint32_t ny2) const
    {
        const std::uint32_t nz2 = Min(r2 / ny2, ClampCount((space.H - base.z) / b2.H, b2.MV));
        if (nz2 == 0)
            return {};
        const std::uint32_t nx2 = Min(Div(r2, ny2, nz2), Floor(std::min(space.L, base.x + b2.OX) / b2.L), b2.MD);
        // Block 3 starts where block 2 ends across, and must still stand on the base.
        if (!StartsOnBase(ny2 * b2.W, base.y))
            return {};
        return {nx2, ny2, nz2};
    }
    double RoomForThird(const BaseLayers& base, const UpperBlock& block2) const
    {
        return RoomVolume(base.reachX, base.reachY - block2.y, space.H - base.z);
    }
    bool CarriesThird(const BoxTable& boxes, int k, const CGoodsQty&, std::uint8_t, const CGoodsQty&) const
    {
        return boxes.CarriedByFirst(k);
    }
    BlockCounts Block3(const BaseLayers& base, const UpperBlock& block2, const BoxInOrient& b3, int k, std::uint8_t o3,
                       std::uint32_t r3) const
    {
        // No block 3 when less than one box width is left beside block 2.
        const double Y3 = std::min(space.W, base.y + b3.OY);
        const std::uint32_t ny3 = ClampCount((Y3 - block2.y) / b3.W, b3.MH);
        if (ny3 == 0)
            return {};
        const std::uint32_t nz3 = Min(r3 / ny3, up3.At(k, o3));
        if (nz3 == 0)
            return {};
        return {Min(Div(r3, ny3, nz3), deep3.At(k, o3)), ny3, nz3};
    }
    CWallPattern Finish(const CWallBlock& keep1, const CWallBlock& keep2, const CWallBlock& keep3) const
    {
        if (keep2.GetExtentX(goods) >= keep3.GetExtentX(goods))
            return CWallPattern(keep1, keep2, keep3, 4);
        // The deeper block stands first across the base, unless block 2 would then reach past the
        // base by more than its own overhang allows (it was sized for the place next to the base's
        // edge only by block 3's allowance) or would start beyond the base.
        const BoxInOrient b2 = ReadBox(goods[keep2.goodsIndex].goods, keep2.orient);
        const double y1 = keep1.GetExtentY(goods);
        const double y3 = keep3.GetExtentY(goods);
        const double farAfterExchange = y3 + keep2.GetExtentY(goods);
        if (farAfterExchange > std::min(space.W, y1 + b2.OY) || !StartsOnBase(y3, y1))
            return CWallPattern(keep1, keep2, keep3, 4);
        return CWallPattern(keep1, keep3, keep2, 4);
    }
};

// Type 5: blocks 2 and 3 in line along the base. Block 2 takes the width and height above the base
// and the search varies its depth; block 3 stands behind it and may reach past the base's far face
// by its overhang.
struct InLineOnBase
{
    const CPlacement& space;
    // Block 3's width and layers depend only on block 1.
    CountsPerLine& across3 = FirstCountsBuffer();
    CountsPerLine& up3 = SecondCountsBuffer();
    // Block 2's rows and layers for the orientation whose steps were asked last.
    std::uint32_t ny2 = 0;
    std::uint32_t nz2 = 0;

    void ForBase(const BoxTable& boxes, int lines, const BaseLayers& base)
    {
        across3.Fill(boxes, lines,
                     [&](const BoxInOrient& b) { return ClampCount(std::min(space.W, base.y + b.OY) / b.W, b.MH); });
        up3.Fill(boxes, lines, [&](const BoxInOrient& b) { return ClampCount((space.H - base.z) / b.H, b.MV); });
    }
    std::uint32_t Block2Steps(const BoxInOrient& b2, std::uint32_t r2, const BaseLayers& base)
    {
        ny2 = ClampCount(std::min(space.W, base.y + b2.OY) / b2.W, b2.MH);
        nz2 = ClampCount((space.H - base.z) / b2.H, b2.MV);
        if (ny2 == 0 || nz2 == 0)
            return 0;
        // Block 2 does not reach beyond block 1 along x.
        return Min(Div(r2, ny2, nz2), Floor(base.x / b2.L), b2.MD);
    }
    BlockCounts Block2(const BoxInOrient& b2, std::uint32_t, const BaseLayers& base, std::uint32_t nx2) const
    {
        // Block 3 starts where block 2 ends along x, and must still stand on the base.
        if (!StartsOnBase(nx2 * b2.L, base.x))
            return {};
        return {nx2, ny2, nz2};
    }
    double RoomForThird(const BaseLayers& base, const UpperBlock& block2) const
    {
        return RoomVolume(base.reachX - block2.x, base.reachY, space.H - base.z);
    }
    bool CarriesThird(const BoxTable& boxes, int k, const CGoodsQty&, std::uint8_t, const CGoodsQty&) const
    {
        return boxes.CarriedByFirst(k);
    }
    BlockCounts Block3(const BaseLayers& base, const UpperBlock& block2, const BoxInOrient& b3, int k, std::uint8_t o3,
                       std::uint32_t r3) const
    {
        const std::uint32_t ny3 = across3.At(k, o3);
        const std::uint32_t nz3 = up3.At(k, o3);
        if (ny3 == 0 || nz3 == 0)
            return {};
        const double X3 = std::min(space.L, base.x + b3.OX);
        return {Min(Div(r3, ny3, nz3), Floor((X3 - block2.x) / b3.L), b3.MD), ny3, nz3};
    }
    CWallPattern Finish(const CWallBlock& keep1, const CWallBlock& keep2, const CWallBlock& keep3) const
    {
        return CWallPattern(keep1, keep2, keep3, 5);
    }
};

// Type 6: block 2 on the base across its width (the search varies its layers), block 3 on block 2
// within its footprint.
struct StackedOnBase
{
    const CPlacement& space;
    const CStackTable* table;
    // Block 2's rows for the orientation whose steps were asked last.
    std::uint32_t ny2 = 0;

    void ForBase(const BoxTable&, int, const BaseLayers&) {}
    std::uint32_t Block2Steps(const BoxInOrient& b2, std::uint32_t r2, const BaseLayers& base)
    {
        ny2 = ClampCount(std::min(space.W, base.y + b2.OY) / b2.W, b2.MH);
        if (ny2 == 0 || r2 < ny2)
            return 0;
        return ClampCount((space.H - base.z) / b2.H, b2.MV);
    }
    BlockCounts Block2(const BoxInOrient& b2, std::uint32_t r2, const BaseLayers& base, std::uint32_t nz2) const
    {
        return {Min(Div(r2, nz2, ny2), Floor(std::min(space.L, base.x + b2.OX) / b2.L), b2.MD), ny2, nz2};
    }
    double RoomForThird(const BaseLayers& base, const UpperBlock& block2) const
    {
        return RoomVolume(block2.x, block2.y, space.H - base.z - block2.z);
    }
    bool CarriesThird(const BoxTable&, int, const CGoodsQty& line2, std::uint8_t o2, const CGoodsQty& line3) const
    {
        return line2.goods.CanStackWith(o2, line3.goods, table);
    }
    BlockCounts Block3(const BaseLayers& base, const UpperBlock& block2, const BoxInOrient& b3, int, std::uint8_t,
                       std::uint32_t r3) const
    {
        // Block 3 stays within block 2's footprint.
        const std::uint32_t ny3 = Min(Floor(block2.y / b3.W), b3.MH);
        const std::uint32_t nz3 = ClampCount((space.H - base.z - block2.z) / b3.H, b3.MV);
        if (ny3 == 0 || nz3 == 0)
            return {};
        return {Min(Div(r3, ny3, nz3), Floor(block2.x / b3.L), b3.MD), ny3, nz3};
    }
    CWallPattern Finish(const CWallBlock& keep1, const CWallBlock& keep2, const CWallBlock& keep3) const
    {
        return CWallPattern(keep1, keep2, keep3, 6);
    }
};
}  // namespace

CWallPattern MakeWallPatternType4(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                  std::uint32_t d, double bestVolume, const CStackTable* table)
{
    SideBySideOnBase geometry{space, goods};
    return SearchWallOnBase(geometry, space, goods, g, o, d, bestVolume, table);
}

CWallPattern MakeWallPatternType5(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                  std::uint32_t d, double bestVolume, const CStackTable* table)
{
    InLineOnBase geometry{space};
    return SearchWallOnBase(geometry, space, goods, g, o, d, bestVolume, table);
}

CWallPattern MakeWallPatternType6(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                  std::uint32_t d, double bestVolume, const CStackTable* table)
{
    StackedOnBase geometry{space, table};
    return SearchWallOnBase(geometry, space, goods, g, o, d, bestVolume, table);
}

void CWallPattern::MaterializeWallType8(CPlacedBlockArray& out, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                                        const CPlacement& space) const
{
    const CPoint3D& p = space.origin;
    const double y1 = blocks[0].GetExtentY(goods);
    const double y2 = blocks[1].GetExtentY(goods);
    const CPlacedBlock b1 = MakeBlock(blocks[0], goods, p.x, p.y, p.z);
    const CPlacedBlock b2 = MakeBlock(blocks[1], goods, p.x, p.y + y1, p.z);
    const CPlacedBlock b3 = MakeBlock(blocks[2], goods, p.x, p.y + y1 + y2, p.z);
    out.Add(b1);
    out.Add(b2);
    out.Add(b3);
    CPlacement front;
    CPlacement side;
    CPlacement top;
    SplitSpaceAroundBlock(space, b1, front, side, top);
    spaces.AddNonEmpty(front);
    spaces.AddNonEmpty(top);
    SplitSpaceAroundBlocksSideBySide(side, b2, b3, spaces);
}

void CWallPattern::MaterializeWallType9(CPlacedBlockArray& out, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                                        const CPlacement& space) const
{
    const CPoint3D& p = space.origin;
    const double y1 = blocks[0].GetExtentY(goods);
    const double x2 = blocks[1].GetExtentX(goods);
    const CPlacedBlock b1 = MakeBlock(blocks[0], goods, p.x, p.y, p.z);
    const CPlacedBlock b2 = MakeBlock(blocks[1], goods, p.x, p.y + y1, p.z);
    const CPlacedBlock b3 = MakeBlock(blocks[2], goods, p.x + x2, p.y + y1, p.z);
    out.Add(b1);
    out.Add(b2);
    out.Add(b3);
    CPlacement front;
    CPlacement side;
    CPlacement top;
    SplitSpaceAroundBlock(space, b1, front, side, top);
    spaces.AddNonEmpty(front);
    spaces.AddNonEmpty(top);
    SplitSpaceAroundBlocksInLine(side, b2, b3, spaces);
}

namespace
{
// Types 4 and 5: the wall's region over the space's full height gives the front and side pieces;
// the room above block 1 is cut around blocks 2 and 3 when block 1 carries both entirely, and
// otherwise only the columns above blocks 2 and 3 are offered (not the room under an overhang).
void AddSpacesAroundBase(const CWallPattern& wall, const CPlacedBlock& b1, const CPlacedBlock& b2,
                         const CPlacedBlock& b3, bool carried, bool inLine, const CGoodsQtyArray& goods,
                         const CPlacement& space, CPlacementArray& spaces)
{
    CPlacement region;
    region.Set(wall.GetExtentX(goods), wall.GetExtentY(goods), space.H, space.origin, space.floorClass);
    CPlacement front;
    CPlacement side;
    CPlacement top;
    SplitSpaceAroundRegion(space, region, front, side, top);
    spaces.AddNonEmpty(front);
    spaces.AddNonEmpty(side);

    const double z1 = b1.GetLoadSizeZ();
    if (carried)
    {
        CPlacement above;
        above.Set(region.L, region.W, space.H - z1,
                  CPoint3D(space.origin.x, space.origin.y, space.origin.z + z1), b1.GetSupportStackClass());
        if (inLine)
            SplitSpaceAroundBlocksInLine(above, b2, b3, spaces);
        else
            SplitSpaceAroundBlocksSideBySide(above, b2, b3, spaces);
        return;
    }
    for (const CPlacedBlock* b : {&b2, &b3})
    {
        const double z = b->GetLoadSizeZ();
        spaces.AddNonEmpty(CPlacement(b->GetLoadSizeX(), b->GetLoadSizeY(), space.H - z1 - z, b->position.x,
                                      b->position.y, b->position.z + z, b->GetSupportStackClass()));
    }
}
}  // namespace

void CWallPattern::MaterializeWallType4(CPlacedBlockArray& out, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                                        const CPlacement& space) const
{
    const CPoint3D& p = space.origin;
    const double z1 = blocks[0].GetExtentZ(goods);
    const double y2 = blocks[1].GetExtentY(goods);
    const CPlacedBlock b1 = MakeBlock(blocks[0], goods, p.x, p.y, p.z);
    const CPlacedBlock b2 = MakeBlock(blocks[1], goods, p.x, p.y, p.z + z1);
    const CPlacedBlock b3 = MakeBlock(blocks[2], goods, p.x, p.y + y2, p.z + z1);
    out.Add(b1);
    out.Add(b2);
    out.Add(b3);
    const double x1 = blocks[0].GetExtentX(goods);
    const double y1 = blocks[0].GetExtentY(goods);
    const double x2 = blocks[1].GetExtentX(goods);
    const double x3 = blocks[2].GetExtentX(goods);
    const double y3 = blocks[2].GetExtentY(goods);
    const bool carried = x1 >= x2 && x1 >= x3 && y1 >= y2 + y3;
    AddSpacesAroundBase(*this, b1, b2, b3, carried, false, goods, space, spaces);
}

void CWallPattern::MaterializeWallType5(CPlacedBlockArray& out, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                                        const CPlacement& space) const
{
    const CPoint3D& p = space.origin;
    const double z1 = blocks[0].GetExtentZ(goods);
    const double x2 = blocks[1].GetExtentX(goods);
    const CPlacedBlock b1 = MakeBlock(blocks[0], goods, p.x, p.y, p.z);
    const CPlacedBlock b2 = MakeBlock(blocks[1], goods, p.x, p.y, p.z + z1);
    const CPlacedBlock b3 = MakeBlock(blocks[2], goods, p.x + x2, p.y, p.z + z1);
    out.Add(b1);
    out.Add(b2);
    out.Add(b3);
    const double x1 = blocks[0].GetExtentX(goods);
    const double y1 = blocks[0].GetExtentY(goods);
    const double y2 = blocks[1].GetExtentY(goods);
    const double x3 = blocks[2].GetExtentX(goods);
    const double y3 = blocks[2].GetExtentY(goods);
    const bool carried = y1 >= y2 && y1 >= y3 && x1 >= x2 + x3;
    AddSpacesAroundBase(*this, b1, b2, b3, carried, true, goods, space, spaces);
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
    CPlacement front3;
    CPlacement side3;
    CPlacement top3;
    SplitSpaceAroundBlock(top, b3, front3, side3, top3);
    spaces.AddNonEmpty(front3);
    spaces.AddNonEmpty(side3);
    spaces.AddNonEmpty(top3);
    spaces.AddAllNonEmpty(between);
}
