// Walls of one block (type 1), two blocks side by side (2), a block on a base (3), and a block
// with a second one beside it carrying a third (7).

#include <algorithm>

#include "Element/FillSpace/SpaceGeometry.h"
#include "Element/FillSpace/WallChooser.h"
#include "Element/FillSpace/WallTypeSupport.h"

using namespace wall;

CWallPattern MakeWallPatternType1(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                  std::uint32_t d, double /*bestVolume*/, const CStackTable* table)
{
    const CGoodsQty* line = FirstBlockLine(space, goods, g, o, table);
    if (line == nullptr)
        return CWallPattern();
    const BoxInOrient b = ReadBox(line->goods, o);
    const std::uint32_t q = line->count;

    std::uint32_t nz = ClampCount(space.H / b.H, b.MV);
    std::uint32_t nx = Min(b.MD, d);
    std::uint32_t ny = ClampCount(space.W / b.W, b.MH);
    const std::uint64_t n = static_cast<std::uint64_t>(nx) * ny * nz;
    if (n == 0)
        return CWallPattern();
    if (q < n)
    {
        // Shrink to the boxes left, depth first, then height, then width.
        nx = Div(q, ny, nz);
        if (nx == 0)
        {
            nx = 1;
            nz = q / ny;
            if (nz == 0)
            {
                nz = 1;
                ny = q;
            }
        }
    }
    return CWallPattern(CWallBlock{g, nx, ny, nz, o}, 1);
}

CWallPattern MakeWallPatternType2(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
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

    const std::uint32_t nz1 = ClampCount(DZ / b1.H, b1.MV);
    if (nz1 == 0)
        return CWallPattern();
    const std::uint32_t ny1max = Min(q / nz1, Floor(DY / b1.W), b1.MH);
    const std::uint32_t depth1 = Min(d, Floor(DX / b1.L), b1.MD);

    double B = 0.0;
    bool found = false;
    CWallBlock keep1;
    CWallBlock keep2;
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
        for (int j = 0; j < lines; ++j)
        {
            const CGoodsQty& lj = goods[j];
            if (!boxes.OnFloor(j))
                continue;
            const std::uint32_t r = Less(lj.count, j == g, N1);
            if (r == 0)
                continue;
            for (std::uint8_t o2 = 0; o2 < kOrientationCount; ++o2)
            {
                if (!Allowed(lj.goods, o2))
                    continue;
                const BoxInOrient& b2 = boxes.Box(j, o2);
                const std::uint32_t nz2 = ClampCount(DZ / b2.H, b2.MV);
                if (nz2 == 0)
                    continue;
                const std::uint32_t ny2 = Min(r / nz2, Floor((DY - y1) / b2.W), b2.MH);
                if (ny2 == 0)
                    continue;
                const std::uint32_t nx2 = Min(Div(r, ny2, nz2), Floor(x1 / b2.L), b2.MD);
                if (nx2 == 0)
                    continue;
                const double V = V1 + Volume(Boxes(nx2, ny2, nz2), b2.u);
                if (V >= B)
                {
                    B = V;
                    found = true;
                    keep1 = CWallBlock{g, nx1, ny1, nz1, o};
                    keep2 = CWallBlock{j, nx2, ny2, nz2, o2};
                }
            }
        }
    }
    if (!found)
        return CWallPattern();
    // The deeper block stands first.
    if (keep1.GetExtentX(goods) >= keep2.GetExtentX(goods))
        return CWallPattern(keep1, keep2, 2);
    return CWallPattern(keep2, keep1, 2);
}

CWallPattern MakeWallPatternType3(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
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

    const std::uint32_t nz1max = ClampCount(DZ / b1.H, b1.MV);
    const std::uint32_t ny1 = ClampCount(DY / b1.W, b1.MH);
    if (nz1max == 0 || ny1 == 0 || q < ny1)
        return CWallPattern();
    const std::uint32_t depth1 = Min(d, Floor(DX / b1.L), b1.MD);

    double B = 0.0;
    bool found = false;
    CWallPattern best;
    const int lines = goods.GetSize();
    for (std::uint32_t nz1 = 1; nz1 <= nz1max; ++nz1)
    {
        const std::uint32_t nx1 = Min(depth1, Div(q, ny1, nz1));
        if (nx1 == 0)
            continue;
        const std::uint32_t N1 = Boxes(nx1, ny1, nz1);
        const double V1 = Volume(N1, b1.u);
        const double x1 = nx1 * b1.L;
        const double y1 = ny1 * b1.W;
        const double z1 = nz1 * b1.H;
        for (int j = 0; j < lines; ++j)
        {
            const CGoodsQty& lj = goods[j];
            if (!boxes.CarriedByFirst(j))
                continue;
            const std::uint32_t r = Less(lj.count, j == g, N1);
            if (r == 0)
                continue;
            for (std::uint8_t o2 = 0; o2 < kOrientationCount; ++o2)
            {
                if (!Allowed(lj.goods, o2))
                    continue;
                const BoxInOrient& b2 = boxes.Box(j, o2);
                const std::uint32_t ny2 = ClampCount(std::min(DY, y1 + b2.OY) / b2.W, b2.MH);
                if (ny2 == 0)
                    continue;
                const std::uint32_t nz2 = Min(r / ny2, ClampCount((DZ - z1) / b2.H, b2.MV));
                if (nz2 == 0)
                    continue;
                const std::uint32_t nx2 =
                    Min(Div(r, ny2, nz2), Floor((x1 + b2.OX) / b2.L), Floor(DX / b2.L), b2.MD);
                if (nx2 == 0)
                    continue;
                const double V = V1 + Volume(Boxes(nx2, ny2, nz2), b2.u);
                if (V >= B)
                {
                    B = V;
                    found = true;
                    best = CWallPattern(CWallBlock{g, nx1, ny1, nz1, o}, CWallBlock{j, nx2, ny2, nz2, o2}, 3);
                }
            }
        }
    }
    return found ? best : CWallPattern();
}

CWallPattern MakeWallPatternType7(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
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
        // Blocks 2 and 3 stand one on the other in the strip beside block 1, no deeper than it.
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
                const std::uint32_t nz2max = ClampCount(DZ / b2.H, b2.MV);
                for (std::uint32_t nz2 = 1; nz2 <= nz2max; ++nz2)
                {
                    const std::uint32_t ny2 = Min(r2 / nz2, Floor((DY - y1) / b2.W), b2.MH);
                    if (ny2 == 0)
                        continue;
                    const std::uint32_t nx2 = Min(Div(r2, nz2, ny2), Floor(x1 / b2.L), b2.MD);
                    if (nx2 == 0)
                        continue;
                    const std::uint32_t N2 = Boxes(nx2, ny2, nz2);
                    const double V12 = V1 + Volume(N2, b2.u);
                    const double x2 = nx2 * b2.L;
                    const double y2 = ny2 * b2.W;
                    const double z2 = nz2 * b2.H;
                    // Not even all boxes of the fullest line could reach the best volume.
                    if (skip && V12 + boxes.MaxLineVolume() < B)
                        continue;
                    // Nor could block 3 on block 2, however it is filled.
                    const double room3 = RoomVolume(std::min(x1, x2 + boxes.MaxOverhangX()),
                                                    std::min(DY - y1, y2 + boxes.MaxOverhangY()), DZ - z2);
                    if (skip && BelowBest(V12 + room3, B))
                        continue;
                    for (int k = 0; k < lines; ++k)
                    {
                        const CGoodsQty& lk = goods[k];
                        const std::uint32_t r3 = Less(Less(lk.count, k == g, N1), k == j, N2);
                        if (r3 < 1)
                            continue;
                        if (skip && V12 + Volume(r3, lk.goods.GetLoadVolume()) < B)
                            continue;
                        if (!lj.goods.CanStackWith(o2, lk.goods, table))
                            continue;
                        for (std::uint8_t o3 = 0; o3 < kOrientationCount; ++o3)
                        {
                            if (!Allowed(lk.goods, o3))
                                continue;
                            const BoxInOrient& b3 = boxes.Box(k, o3);
                            const std::uint32_t ny3 = Min(Floor(std::min(DY - y1, y2 + b3.OY) / b3.W), b3.MH);
                            if (ny3 == 0)
                                continue;
                            const std::uint32_t nz3 = Min(r3 / ny3, ClampCount((DZ - z2) / b3.H, b3.MV));
                            if (nz3 == 0)
                                continue;
                            const std::uint32_t nx3 = Min(
                                Div(r3, ny3, nz3), Floor(std::min(std::min(DX, x1), x2 + b3.OX) / b3.L), b3.MD);
                            if (nx3 == 0)
                                continue;
                            const double V = V12 + Volume(Boxes(nx3, ny3, nz3), b3.u);
                            if (V >= B)
                            {
                                B = V;
                                found = true;
                                best = CWallPattern(CWallBlock{g, nx1, ny1, nz1, o}, CWallBlock{j, nx2, ny2, nz2, o2},
                                                    CWallBlock{k, nx3, ny3, nz3, o3}, 7);
                            }
                        }
                    }
                }
            }
        }
    }
    return found ? best : CWallPattern();
}

void CWallPattern::MaterializeWallType1(CPlacedBlockArray& out, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                                        const CPlacement& space) const
{
    const CPoint3D& p = space.origin;
    const CPlacedBlock b1 = MakeBlock(blocks[0], goods, p.x, p.y, p.z);
    out.Add(b1);
    CPlacement front;
    CPlacement side;
    CPlacement top;
    SplitSpaceAroundBlock(space, b1, front, side, top);
    spaces.AddNonEmpty(front);
    spaces.AddNonEmpty(side);
    spaces.AddNonEmpty(top);
}

void CWallPattern::MaterializeWallType2(CPlacedBlockArray& out, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                                        const CPlacement& space) const
{
    const CPoint3D& p = space.origin;
    const double y1 = blocks[0].GetExtentY(goods);
    const CPlacedBlock b1 = MakeBlock(blocks[0], goods, p.x, p.y, p.z);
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
    const CPlacedBlock b2 = MakeBlock(blocks[1], goods, p.x, p.y, p.z + z1);
    out.Add(b1);
    out.Add(b2);
    CPlacementArray pieces;
    AddSpacesAroundTwoBlocks(space, b1, b2, pieces);
    spaces.AddAllNonEmpty(pieces);
}

void CWallPattern::MaterializeWallType7(CPlacedBlockArray& out, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                                        const CPlacement& space) const
{
    const CPoint3D& p = space.origin;
    const double y1 = blocks[0].GetExtentY(goods);
    const double z2 = blocks[1].GetExtentZ(goods);
    const CPlacedBlock b1 = MakeBlock(blocks[0], goods, p.x, p.y, p.z);
    const CPlacedBlock b2 = MakeBlock(blocks[1], goods, p.x, p.y + y1, p.z);
    const CPlacedBlock b3 = MakeBlock(blocks[2], goods, p.x, p.y + y1, p.z + z2);
    out.Add(b1);
    out.Add(b2);
    out.Add(b3);
    CPlacement front;
    CPlacement side;
    CPlacement top;
    SplitSpaceAroundBlock(space, b1, front, side, top);
    spaces.AddNonEmpty(front);
    spaces.AddNonEmpty(top);
    AddSpacesAroundTwoBlocks(side, b2, b3, spaces);
}
