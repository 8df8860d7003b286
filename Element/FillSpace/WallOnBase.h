#pragma once
// The search shared by the walls whose block 1 is a full-width base carrying blocks 2 and 3. A wall
// type describes only its geometry (see OnBaseGeometry below); this search does the loops, the
// counting, the tests for zero counts, the bounds that skip what cannot reach the best, and keeps the
// last candidate that reaches or ties it.

#include <algorithm>
#include <cstdint>

#include "Element/FillSpace/WallTypeSupport.h"

namespace wall
{
// Counts of one block along x, y and z; no block when any is 0.
struct BlockCounts
{
    std::uint32_t nx = 0;
    std::uint32_t ny = 0;
    std::uint32_t nz = 0;

    bool Empty() const { return nx == 0 || ny == 0 || nz == 0; }
};

// Block 1 for one number of layers, with the room above it in which blocks 2 and 3 stand: as far as
// any box may reach beyond the base along x and y, within the space.
struct BaseLayers
{
    BlockCounts n;
    std::uint32_t boxes = 0;
    double volume = 0.0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double reachX = 0.0;
    double reachY = 0.0;
    double roomAbove = 0.0;
};

// Block 2 as counted, with its extents.
struct UpperBlock
{
    BlockCounts n;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// What a wall type on a base states (all members are called with the space D = (DX, DY, DZ)):
//   int type;
//   void ForBase(const BoxTable&, int lines, const BaseLayers&)   counts that depend on block 1 only
//   std::uint32_t Block2Steps(const BoxInOrient& b2, std::uint32_t r2, const BaseLayers&)
//       how many values the count that the search varies for block 2 takes (1 up to that)
//   BlockCounts Block2(const BoxInOrient& b2, std::uint32_t r2, const BaseLayers&, std::uint32_t step)
//       block 2 for one value of that count (empty when it cannot stand there)
//   double RoomForThird(const BaseLayers&, const UpperBlock& block2)   where block 3 may stand
//   bool CarriesThird(const BoxTable&, int k, const CGoodsQty& line2, std::uint8_t o2, const CGoodsQty& line3)
//   BlockCounts Block3(const BaseLayers&, const UpperBlock&, const BoxInOrient& b3, int k, std::uint8_t o3,
//                      std::uint32_t r3)
//   CWallPattern Finish(const CWallBlock&, const CWallBlock&, const CWallBlock&)   its tie rule
template <class Geometry>
CWallPattern SearchWallOnBase(Geometry& geometry, const CPlacement& space, const CGoodsQtyArray& goods, int g,
                              std::uint8_t o, std::uint32_t d, double bestVolume, const CStackTable* table)
{
    // Block 1: the whole width; the search varies its layers. No base when the shared rejections
    // fail, no box fits across or upward, or fewer boxes are left than one full row across.
    const CGoodsQty* line = FirstBlockLine(space, goods, g, o, table);
    if (line == nullptr)
        return CWallPattern();
    const BoxInOrient b1 = ReadBox(line->goods, o);
    const std::uint32_t nz1max = ClampCount(space.H / b1.H, b1.MV);
    const std::uint32_t ny1 = ClampCount(space.W / b1.W, b1.MH);
    const std::uint32_t q = line->count;
    if (nz1max == 0 || ny1 == 0 || q < ny1)
        return CWallPattern();
    const std::uint32_t depth1 = Min(d, Floor(space.L / b1.L), b1.MD);
    const BoxTable& boxes = BoxesFor(space, goods, g, o, table);
    const bool skip = LineSkipEnabled();

    double B = bestVolume;
    bool found = false;
    CWallBlock keep1;
    CWallBlock keep2;
    CWallBlock keep3;
    const int lines = goods.GetSize();
    for (std::uint32_t nz1 = 1; nz1 <= nz1max; ++nz1)
    {
        BaseLayers base;
        base.n = BlockCounts{Min(depth1, Div(q, ny1, nz1)), ny1, nz1};
        if (base.n.nx == 0)
            continue;
        base.boxes = Boxes(base.n.nx, ny1, nz1);
        base.volume = Volume(base.boxes, b1.u);
        base.x = base.n.nx * b1.L;
        base.y = ny1 * b1.W;
        base.z = nz1 * b1.H;
        base.reachX = std::min(space.L, base.x + boxes.MaxOverhangX());
        base.reachY = std::min(space.W, base.y + boxes.MaxOverhangY());
        base.roomAbove = RoomVolume(base.reachX, base.reachY, space.H - base.z);
        const double V1 = base.volume;
        if (skip && BelowBest(V1 + std::min(base.roomAbove, 2.0 * boxes.MaxLineVolume()), B))
            continue;
        geometry.ForBase(boxes, lines, base);
        for (int j = 0; j < lines; ++j)
        {
            const CGoodsQty& lj = goods[j];
            if (!boxes.CarriedByFirst(j))
                continue;
            const std::uint32_t r2 = Less(lj.count, j == g, base.boxes);
            if (r2 == 0)
                continue;
            // All boxes left of this line and of the fullest line, or the room, whichever is less.
            const double rest = Volume(r2, lj.goods.GetLoadVolume()) + boxes.MaxLineVolume();
            if (skip && BelowBest(V1 + std::min(base.roomAbove, rest), B))
                continue;
            for (std::uint8_t o2 = 0; o2 < kOrientationCount; ++o2)
            {
                if (!Allowed(lj.goods, o2))
                    continue;
                const BoxInOrient& b2 = boxes.Box(j, o2);
                const std::uint32_t steps = geometry.Block2Steps(b2, r2, base);
                for (std::uint32_t step = 1; step <= steps; ++step)
                {
                    UpperBlock block2;
                    block2.n = geometry.Block2(b2, r2, base, step);
                    if (block2.n.Empty())
                        continue;
                    const std::uint32_t N2 = Boxes(block2.n.nx, block2.n.ny, block2.n.nz);
                    const double V12 = V1 + Volume(N2, b2.u);
                    block2.x = block2.n.nx * b2.L;
                    block2.y = block2.n.ny * b2.W;
                    block2.z = block2.n.nz * b2.H;
                    // Not even all boxes of the fullest line could reach the best volume.
                    if (skip && V12 + boxes.MaxLineVolume() < B)
                        continue;
                    // Nor could block 3 in its room, however it is filled.
                    if (skip && BelowBest(V12 + geometry.RoomForThird(base, block2), B))
                        continue;
                    for (int k = 0; k < lines; ++k)
                    {
                        const CGoodsQty& lk = goods[k];
                        const std::uint32_t r3 = Less(Less(lk.count, k == g, base.boxes), k == j, N2);
                        if (r3 < 1)
                            continue;
                        if (skip && V12 + Volume(r3, lk.goods.GetLoadVolume()) < B)
                            continue;
                        if (!geometry.CarriesThird(boxes, k, lj, o2, lk))
                            continue;
                        for (std::uint8_t o3 = 0; o3 < kOrientationCount; ++o3)
                        {
                            if (!Allowed(lk.goods, o3))
                                continue;
                            const BoxInOrient& b3 = boxes.Box(k, o3);
                            const BlockCounts n3 = geometry.Block3(base, block2, b3, k, o3, r3);
                            if (n3.Empty())
                                continue;
                            const double V = V12 + Volume(Boxes(n3.nx, n3.ny, n3.nz), b3.u);
                            if (V >= B)
                            {
                                B = V;
                                found = true;
                                keep1 = CWallBlock{g, base.n.nx, base.n.ny, base.n.nz, o};
                                keep2 = CWallBlock{j, block2.n.nx, block2.n.ny, block2.n.nz, o2};
                                keep3 = CWallBlock{k, n3.nx, n3.ny, n3.nz, o3};
                            }
                        }
                    }
                }
            }
        }
    }
    return found ? geometry.Finish(keep1, keep2, keep3) : CWallPattern();
}
}  // namespace wall
