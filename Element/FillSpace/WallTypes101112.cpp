// Four-block walls: a column of block 4 on block 1 at the origin, and beside the column a second
// group in which block 3 stands on block 2 (type 10), behind it along x (11) or beside it (12).

#include <algorithm>

#include "Element/FillSpace/SpaceGeometry.h"
#include "Element/FillSpace/WallChooser.h"
#include "Element/FillSpace/WallTypeSupport.h"

using namespace wall;

namespace
{
// The column chosen for one width of block 1.
struct Column
{
    CWallBlock b1;
    CWallBlock b4;
    std::uint32_t N1 = 0;
    std::uint32_t N4 = 0;
    double Vc = 0.0;
    double xc = 0.0;  // depth of the column
    double yc = 0.0;  // width of the column
};

template <int Type>
CWallPattern MakeFourBlockWall(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                               std::uint32_t d, double bestVolume, const CStackTable* table)
{
    const CGoodsQty* line = FirstBlockLine(space, goods, g, o, table);
    if (line == nullptr)
        return CWallPattern();
    const BoxTable& boxes = BoxesFor(space, goods, g, o, table);
    const CBoxData& goods1 = line->goods;
    const BoxInOrient b1 = ReadBox(goods1, o);
    const std::uint32_t q = line->count;
    const double DX = space.L;
    const double DY = space.W;
    const double DZ = space.H;
    const bool skip = LineSkipEnabled();

    const std::uint32_t ny1max = ClampCount(DY / b1.W, b1.MH);
    const std::uint32_t nz1cap = ClampCount(DZ / b1.H, b1.MV);
    const std::uint32_t depth1 = Min(d, Floor(DX / b1.L), b1.MD);

    double B = bestVolume;
    bool found = false;
    CWallPattern best;
    const int lines = goods.GetSize();
    for (std::uint32_t ny1 = 1; ny1 <= ny1max; ++ny1)
    {
        // Stage 1: the column of the largest volume for this width (the later one among equals).
        bool haveColumn = false;
        Column column;
        double Bc = 0.0;
        const std::uint32_t nz1max = Min(q / ny1, nz1cap);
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
                for (std::uint8_t o4 = 0; o4 < kOrientationCount; ++o4)
                {
                    if (!Allowed(lj.goods, o4))
                        continue;
                    const BoxInOrient& b4 = boxes.Box(j, o4);
                    const std::uint32_t ny4 = ClampCount(std::min(DY, y1 + b4.OY) / b4.W, b4.MH);
                    if (ny4 == 0)
                        continue;
                    const std::uint32_t nz4 = Min(r / ny4, ClampCount((DZ - z1) / b4.H, b4.MV));
                    if (nz4 == 0)
                        continue;
                    const std::uint32_t nx4 =
                        Min(Div(r, ny4, nz4), Floor(std::min(DX, x1 + b4.OX) / b4.L), b4.MD);
                    if (nx4 == 0)
                        continue;
                    const std::uint32_t N4 = Boxes(nx4, ny4, nz4);
                    const double Vc = V1 + Volume(N4, b4.u);
                    if (Vc >= Bc)
                    {
                        Bc = Vc;
                        haveColumn = true;
                        column.b1 = CWallBlock{g, nx1, ny1, nz1, o};
                        column.b4 = CWallBlock{j, nx4, ny4, nz4, o4};
                        column.N1 = N1;
                        column.N4 = N4;
                        column.Vc = Vc;
                        column.xc = std::max(x1, nx4 * b4.L);
                        column.yc = std::max(y1, ny4 * b4.W);
                    }
                }
            }
        }
        if (!haveColumn)
            continue;

        // Stage 2: blocks 2 and 3 beside that column, no deeper than it.
        const int line4 = column.b4.goodsIndex;
        const double Vc = column.Vc;
        const double xc = column.xc;
        const double yc = column.yc;
        // Blocks 2 and 3 stand in the room beside the column, no deeper than it, apart from each other.
        const double roomBeside = RoomVolume(xc, DY - yc, DZ);
        if (skip && BelowBest(Vc + std::min(roomBeside, 2.0 * boxes.MaxLineVolume()), B))
            continue;
        for (int k = 0; k < lines; ++k)
        {
            const CGoodsQty& lk = goods[k];
            const std::uint32_t r2 = Less(Less(lk.count, k == line4, column.N4), k == g, column.N1);
            if (r2 < 1 || !boxes.OnFloor(k))
                continue;
            // All boxes left of this line and of the fullest line, or the room, whichever is less.
            const double rest = Volume(r2, lk.goods.GetLoadVolume()) + boxes.MaxLineVolume();
            if (skip && BelowBest(Vc + std::min(roomBeside, rest), B))
                continue;
            for (std::uint8_t o2 = 0; o2 < kOrientationCount; ++o2)
            {
                if (!Allowed(lk.goods, o2))
                    continue;
                const BoxInOrient& b2 = boxes.Box(k, o2);

                // Block 3 for one block 2.
                auto tryBlock3 = [&](std::uint32_t nx2, std::uint32_t ny2, std::uint32_t nz2) {
                    const std::uint32_t N2 = Boxes(nx2, ny2, nz2);
                    const double Vc2 = Vc + Volume(N2, b2.u);
                    const double x2 = nx2 * b2.L;
                    const double y2 = ny2 * b2.W;
                    const double z2 = nz2 * b2.H;
                    // Not even all boxes of the fullest line could reach the best volume.
                    if (skip && Vc2 + boxes.MaxLineVolume() < B)
                        return;
                    // Nor could block 3 in the room its type leaves it, however it is filled.
                    double room3 = 0.0;
                    if (Type == 10)
                        room3 = RoomVolume(std::min(xc, x2 + boxes.MaxOverhangX()),
                                           std::min(DY - yc, y2 + boxes.MaxOverhangY()), DZ - z2);
                    else if (Type == 11)
                        room3 = RoomVolume(xc - x2, y2, DZ);
                    else
                        room3 = RoomVolume(x2, DY - yc - y2, DZ);
                    if (skip && BelowBest(Vc2 + room3, B))
                        return;
                    for (int m = 0; m < lines; ++m)
                    {
                        const CGoodsQty& lm = goods[m];
                        const std::uint32_t r3 =
                            Less(Less(Less(lm.count, m == g, column.N1), m == k, N2), m == line4, column.N4);
                        if (r3 < 1)
                            continue;
                        if (skip && Vc2 + Volume(r3, lm.goods.GetLoadVolume()) < B)
                            continue;
                        const bool stands = Type == 10 ? lk.goods.CanStackWith(o2, lm.goods, table)
                                                       : boxes.OnFloor(m);
                        if (!stands)
                            continue;
                        for (std::uint8_t o3 = 0; o3 < kOrientationCount; ++o3)
                        {
                            if (!Allowed(lm.goods, o3))
                                continue;
                            const BoxInOrient& b3 = boxes.Box(m, o3);
                            std::uint32_t nx3 = 0;
                            std::uint32_t ny3 = 0;
                            std::uint32_t nz3 = 0;
                            if (Type == 10)
                            {
                                // On block 2, within the column's depth and the width left beside it.
                                ny3 = Min(Floor(std::min(DY - yc, y2 + b3.OY) / b3.W), b3.MH);
                                if (ny3 == 0)
                                    continue;
                                nz3 = Min(r3 / ny3, ClampCount((DZ - z2) / b3.H, b3.MV));
                                if (nz3 == 0)
                                    continue;
                                nx3 = Min(Div(r3, ny3, nz3), Floor(std::min(xc, x2 + b3.OX) / b3.L), b3.MD);
                            }
                            else if (Type == 11)
                            {
                                // On the floor behind block 2, no wider than it, up to the column's depth.
                                ny3 = ClampCount(y2 / b3.W, b3.MH);
                                if (ny3 == 0)
                                    continue;
                                nz3 = Min(Floor(DZ / b3.H), r3 / ny3, b3.MV);
                                if (nz3 == 0)
                                    continue;
                                nx3 = Min(Div(r3, ny3, nz3), Floor((xc - x2) / b3.L), b3.MD);
                            }
                            else
                            {
                                // On the floor beside block 2, no deeper than it.
                                ny3 = Min(Floor((DY - yc - y2) / b3.W), b3.MH);
                                if (ny3 == 0)
                                    continue;
                                nz3 = Min(r3 / ny3, ClampCount(DZ / b3.H, b3.MV));
                                if (nz3 == 0)
                                    continue;
                                nx3 = Min(Div(r3, ny3, nz3), Floor(x2 / b3.L), b3.MD);
                            }
                            if (nx3 == 0)
                                continue;
                            const double V = Vc2 + Volume(Boxes(nx3, ny3, nz3), b3.u);
                            if (V >= B)
                            {
                                B = V;
                                found = true;
                                best = CWallPattern(column.b1, CWallBlock{k, nx2, ny2, nz2, o2},
                                                    CWallBlock{m, nx3, ny3, nz3, o3}, column.b4, Type);
                            }
                        }
                    }
                };

                if (Type == 10)
                {
                    const std::uint32_t nz2max = ClampCount(DZ / b2.H, b2.MV);
                    for (std::uint32_t nz2 = 1; nz2 <= nz2max; ++nz2)
                    {
                        const std::uint32_t ny2 = Min(r2 / nz2, Floor((DY - yc) / b2.W), b2.MH);
                        if (ny2 == 0)
                            continue;
                        const std::uint32_t nx2 = Min(Div(r2, nz2, ny2), Floor(xc / b2.L), b2.MD);
                        if (nx2 == 0)
                            continue;
                        tryBlock3(nx2, ny2, nz2);
                    }
                }
                else if (Type == 11)
                {
                    const std::uint32_t nz2 = ClampCount(DZ / b2.H, b2.MV);
                    if (nz2 == 0)
                        continue;
                    const std::uint32_t ny2 = Min(r2 / nz2, Floor((DY - yc) / b2.W), b2.MH);
                    if (ny2 == 0)
                        continue;
                    const std::uint32_t nx2max = Min(Div(r2, nz2, ny2), Floor(xc / b2.L), b2.MD);
                    for (std::uint32_t nx2 = 1; nx2 <= nx2max; ++nx2)
                        tryBlock3(nx2, ny2, nz2);
                }
                else
                {
                    const std::uint32_t nz2 = ClampCount(DZ / b2.H, b2.MV);
                    if (nz2 == 0)
                        continue;
                    const std::uint32_t ny2max = Min(r2 / nz2, Floor((DY - yc) / b2.W), b2.MH);
                    for (std::uint32_t ny2 = 1; ny2 <= ny2max; ++ny2)
                    {
                        const std::uint32_t nx2 = Min(Div(r2, nz2, ny2), Floor(xc / b2.L), b2.MD);
                        if (nx2 == 0)
                            continue;
                        tryBlock3(nx2, ny2, nz2);
                    }
                }
            }
        }
    }
    return found ? best : CWallPattern();
}

// Blocks in the order slot 1, slot 4, slot 2, slot 3; the pieces between blocks 1 and 4 first,
// then the column's front and top, then the pieces around blocks 2 and 3 in the column's side.
template <int Type>
void MaterializeFourBlockWall(const CWallPattern& wall, CPlacedBlockArray& out, CPlacementArray& spaces,
                              const CGoodsQtyArray& goods, const CPlacement& space)
{
    const CPoint3D& p = space.origin;
    const double w = std::max(wall.blocks[0].GetExtentY(goods), wall.blocks[3].GetExtentY(goods));
    const double z1 = wall.blocks[0].GetExtentZ(goods);
    const double x2 = wall.blocks[1].GetExtentX(goods);
    const double y2 = wall.blocks[1].GetExtentY(goods);
    const double z2 = wall.blocks[1].GetExtentZ(goods);
    const CPlacedBlock b1 = MakeBlock(wall.blocks[0], goods, p.x, p.y, p.z);
    const CPlacedBlock b4 = MakeBlock(wall.blocks[3], goods, p.x, p.y, p.z + z1);
    const CPlacedBlock b2 = MakeBlock(wall.blocks[1], goods, p.x, p.y + w, p.z);
    CPoint3D at3(p.x, p.y + w, p.z + z2);
    if (Type == 11)
        at3 = CPoint3D(p.x + x2, p.y + w, p.z);
    else if (Type == 12)
        at3 = CPoint3D(p.x, p.y + w + y2, p.z);
    const CPlacedBlock b3 = MakeBlock(wall.blocks[2], goods, at3.x, at3.y, at3.z);
    out.Add(b1);
    out.Add(b4);
    out.Add(b2);
    out.Add(b3);

    CPlacement front;
    CPlacement side;
    CPlacement top;
    SplitSpaceAroundTwoBlocks(space, b1, b4, front, side, top, spaces);
    spaces.AddNonEmpty(front);
    spaces.AddNonEmpty(top);
    if (Type == 10)
        AddSpacesAroundTwoBlocks(side, b2, b3, spaces);
    else if (Type == 11)
        SplitSpaceAroundBlocksInLine(side, b2, b3, spaces);
    else
        SplitSpaceAroundBlocksSideBySide(side, b2, b3, spaces);
}
}  // namespace

CWallPattern MakeWallPatternType10(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                   std::uint32_t d, double bestVolume, const CStackTable* table)
{
    return MakeFourBlockWall<10>(space, goods, g, o, d, bestVolume, table);
}

CWallPattern MakeWallPatternType11(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                   std::uint32_t d, double bestVolume, const CStackTable* table)
{
    return MakeFourBlockWall<11>(space, goods, g, o, d, bestVolume, table);
}

CWallPattern MakeWallPatternType12(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                   std::uint32_t d, double bestVolume, const CStackTable* table)
{
    return MakeFourBlockWall<12>(space, goods, g, o, d, bestVolume, table);
}

void CWallPattern::MaterializeWallType10(CPlacedBlockArray& out, CPlacementArray& spaces,
                                         const CGoodsQtyArray& goods, const CPlacement& space) const
{
    MaterializeFourBlockWall<10>(*this, out, spaces, goods, space);
}

void CWallPattern::MaterializeWallType11(CPlacedBlockArray& out, CPlacementArray& spaces,
                                         const CGoodsQtyArray& goods, const CPlacement& space) const
{
    MaterializeFourBlockWall<11>(*this, out, spaces, goods, space);
}

void CWallPattern::MaterializeWallType12(CPlacedBlockArray& out, CPlacementArray& spaces,
                                         const CGoodsQtyArray& goods, const CPlacement& space) const
{
    MaterializeFourBlockWall<12>(*this, out, spaces, goods, space);
}
