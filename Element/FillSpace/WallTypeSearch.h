#pragma once
// The one search behind the wall types of two, three and four blocks. A wall type describes only
// its geometry (see SearchWallType below): what stands at the origin first, where block 2 stands
// and which of its counts varies, where block 3 stands, which lines may stand there, and its tie
// rule. This search does the loops over lines, orientations and counts, the remaining counts, the
// tests for zero counts, the bounds that skip what cannot reach the best, and keeps the last
// candidate that reaches or ties it.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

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
    std::uint32_t Boxes() const { return wall::Boxes(nx, ny, nz); }
};

// Whole boxes of one box in a room along y, z or x, within the box's place limit on that axis.
inline std::uint32_t Rows(double room, const BoxInOrient& b)
{
    return ClampCount(room / b.W, b.MH);
}

inline std::uint32_t Layers(double room, const BoxInOrient& b)
{
    return ClampCount(room / b.H, b.MV);
}

inline std::uint32_t Deep(double room, const BoxInOrient& b)
{
    return ClampCount(room / b.L, b.MD);
}

// What every generator starts from: block 1's line, box and boxes left, and every line's boxes.
struct WallStart
{
    const CPlacement& space;
    const CGoodsQtyArray& goods;
    const BoxTable& boxes;
    const CStackTable* table;
    int g;
    std::uint8_t o;
    BoxInOrient b1;
    std::uint32_t q;       // boxes of line g left
    std::uint32_t depth1;  // most boxes of block 1 along x
};

// What stands at the origin before blocks 2 and 3: block 1, and in the four-block walls block 4 on
// it. Its extents are those of the whole part; blocks 2 and 3 stand in `room` (or less).
struct FirstPart
{
    CWallBlock block1;
    CWallBlock block4;  // goodsIndex -1 when there is none
    std::uint32_t boxes1 = 0;
    std::uint32_t boxes4 = 0;
    double volume = 0.0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;  // block 1's height
    // As far as a box standing on block 1 may reach along x and y, within the space.
    double reachX = 0.0;
    double reachY = 0.0;
    double room = 0.0;

    // A line's boxes less what this part takes from it.
    std::uint32_t Left(int line, std::uint32_t count) const
    {
        return Less(Less(count, line == block4.goodsIndex, boxes4), line == block1.goodsIndex, boxes1);
    }
};

// Block 1 with the given counts as the first part (without its room); false when it has no depth.
inline bool MakeFirstPart(const WallStart& at, const BlockCounts& n, FirstPart& first)
{
    if (n.nx == 0)
        return false;
    first.block1 = CWallBlock{at.g, n.nx, n.ny, n.nz, at.o};
    first.block4 = CWallBlock{};
    first.boxes1 = n.Boxes();
    first.volume = Volume(first.boxes1, at.b1.u);
    first.x = n.nx * at.b1.L;
    first.y = n.ny * at.b1.W;
    first.z = n.nz * at.b1.H;
    first.reachX = std::min(at.space.L, first.x + at.boxes.MaxOverhangX());
    first.reachY = std::min(at.space.W, first.y + at.boxes.MaxOverhangY());
    return true;
}

// The most that block 3 can load per line, for one first part: its boxes left, or the most rows,
// layers and depth that any block 3 of the line could take there, whichever gives fewer boxes. A
// type whose block 3 takes at most these counts (whatever block 2 is) may offer them, so that the
// search skips the lines and block 2s that stay below the best even so.
class ThirdBounds
{
public:
    // caps(line, orientation, box, rows, layers, depth) sets the counts that bound block 3 there.
    template <class Caps>
    void Fill(const WallStart& at, const FirstPart& first, Caps&& caps)
    {
        const int lines = at.goods.GetSize();
        m_line.assign(static_cast<std::size_t>(lines), 0.0);
        m_most = 0.0;
        for (int k = 0; k < lines; ++k)
        {
            const CGoodsQty& line = at.goods[k];
            const std::uint64_t left = first.Left(k, line.count);
            for (std::uint8_t o3 = 0; o3 < kOrientationCount; ++o3)
            {
                if (!Allowed(line.goods, o3))
                    continue;
                const BoxInOrient& b3 = at.boxes.Box(k, o3);
                std::uint32_t rows = 0;
                std::uint32_t layers = 0;
                std::uint32_t depth = 0;
                caps(k, o3, b3, rows, layers, depth);
                const std::uint64_t across = std::min<std::uint64_t>(left, std::uint64_t{rows} * layers);
                const std::uint64_t boxes = std::min<std::uint64_t>(left, across * depth);
                const double most = Volume(static_cast<std::uint32_t>(boxes), b3.u);
                m_line[static_cast<std::size_t>(k)] = std::max(m_line[static_cast<std::size_t>(k)], most);
                m_most = std::max(m_most, most);
            }
        }
    }
    double Line(int k) const { return m_line[static_cast<std::size_t>(k)]; }
    double Most() const { return m_most; }

private:
    std::vector<double> m_line;
    double m_most = 0.0;
};

// A buffer of the calling thread for the bounds (the generators never run inside one another).
inline ThirdBounds& ThirdBoundsBuffer()
{
    thread_local ThirdBounds bounds;
    return bounds;
}

// A type that knows such bounds offers MostThird() and MostThird(line).
template <class Geometry>
concept BoundsThird = requires(const Geometry& geometry) {
    geometry.MostThird();
    geometry.MostThird(0);
};

// Block 2 as counted, with its extents.
struct UpperBlock
{
    BlockCounts n;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// The candidate a search keeps.
struct WallCandidate
{
    FirstPart first;
    UpperBlock upper;  // block 2's counts and extents
    CWallBlock second;
    CWallBlock third;
    double volume = 0.0;
};

// What a wall type states (every member reads the space and lines from the WallStart it was made with):
//   static constexpr bool kThirdBlock                 whether a block 3 follows block 2
//   std::uint32_t FirstSteps(); bool First(std::uint32_t step, FirstPart&)
//       what stands first, for each value 1.. FirstSteps() of the count the search varies
//   void ForFirst(const FirstPart&)                   counts that depend on the first part only
//   bool SecondStands(int line)                       whether block 2 may be of that line
//   int SecondFrom(); int ThirdFrom(int line2)        the first line tried for block 2 and block 3
//   std::uint32_t SecondSteps(const BoxInOrient& b2, std::uint32_t r2, const FirstPart&)
//       how many values the count that the search varies for block 2 takes (1 up to that)
//   BlockCounts Second(const BoxInOrient& b2, std::uint32_t r2, const FirstPart&, std::uint32_t step)
//       block 2 for one value of that count (empty when it cannot stand there)
// and with a block 3:
//   double RoomForThird(const FirstPart&, const UpperBlock& block2)   where block 3 may stand
//   bool ThirdStands(int line3, const CGoodsQty& line2, std::uint8_t o2, const CGoodsQty& line3goods)
//   BlockCounts Third(const FirstPart&, const UpperBlock&, const BoxInOrient& b3, int k, std::uint8_t o3,
//                     std::uint32_t r3)
// The caller turns the kept candidate into a pattern by the type's tie rule. Candidates must reach
// `best`, which becomes the volume of the one kept; false when none does.
template <class Geometry>
class WallTypeSearch
{
public:
    // Candidates are kept from `best` on; the bounds may also skip what stays below `skipBelow`.
    WallTypeSearch(Geometry& geometry, const WallStart& at, double best, double skipBelow)
        : m_geometry(geometry), m_boxes(at.boxes), m_goods(at.goods), m_lines(at.goods.GetSize()),
          m_skip(LineSkipEnabled()), m_best(best), m_skipBelow(skipBelow), m_bound(std::max(best, skipBelow))
    {
    }

    bool Run(WallCandidate& keep)
    {
        const std::uint32_t steps = m_geometry.FirstSteps();
        for (std::uint32_t step = 1; step <= steps; ++step)
        {
            FirstPart first;
            if (!m_geometry.First(step, first))
                continue;
            if (m_skip && BelowBest(first.volume + std::min(first.room, 2.0 * m_boxes.MaxLineVolume()), m_bound))
                continue;
            m_geometry.ForFirst(first);
            for (int j = m_geometry.SecondFrom(); j < m_lines; ++j)
                TrySecondLine(first, j);
        }
        if (m_found)
            keep = m_keep;
        return m_found;
    }

private:
    void TrySecondLine(const FirstPart& first, int j)
    {
        const CGoodsQty& lj = m_goods[j];
        if (!m_geometry.SecondStands(j))
            return;
        const std::uint32_t r2 = first.Left(j, lj.count);
        if (r2 == 0)
            return;
        // All boxes left of this line and of the fullest line, or the room, whichever is less.
        const double rest = Volume(r2, lj.goods.GetLoadVolume()) + m_boxes.MaxLineVolume();
        if (m_skip && BelowBest(first.volume + std::min(first.room, rest), m_bound))
            return;
        for (std::uint8_t o2 = 0; o2 < kOrientationCount; ++o2)
        {
            if (!Allowed(lj.goods, o2))
                continue;
            const BoxInOrient& b2 = m_boxes.Box(j, o2);
            const std::uint32_t steps = m_geometry.SecondSteps(b2, r2, first);
            for (std::uint32_t step = 1; step <= steps; ++step)
            {
                UpperBlock block2;
                block2.n = m_geometry.Second(b2, r2, first, step);
                if (block2.n.Empty())
                    continue;
                block2.x = block2.n.nx * b2.L;
                block2.y = block2.n.ny * b2.W;
                block2.z = block2.n.nz * b2.H;
                const double V12 = first.volume + Volume(block2.n.Boxes(), b2.u);
                const CWallBlock second{j, block2.n.nx, block2.n.ny, block2.n.nz, o2};
                if constexpr (Geometry::kThirdBlock)
                    TryThird(first, block2, second, V12);
                else
                    Offer(first, block2, second, CWallBlock{}, V12);
            }
        }
    }

    void TryThird(const FirstPart& first, const UpperBlock& block2, const CWallBlock& second, double V12)
    {
        // Not even all boxes of the fullest line could reach the best volume.
        if (m_skip && V12 + m_boxes.MaxLineVolume() < m_bound)
            return;
        // Nor could block 3 in its room, however it is filled.
        if (m_skip && BelowBest(V12 + m_geometry.RoomForThird(first, block2), m_bound))
            return;
        // Nor the largest block 3 that could stand on this first part.
        if constexpr (BoundsThird<Geometry>)
            if (m_skip && V12 + m_geometry.MostThird() < m_bound)
                return;
        const int j = second.goodsIndex;
        const CGoodsQty& lj = m_goods[j];
        for (int k = m_geometry.ThirdFrom(j); k < m_lines; ++k)
        {
            const CGoodsQty& lk = m_goods[k];
            const std::uint32_t r3 = Less(first.Left(k, lk.count), k == j, block2.n.Boxes());
            if (r3 < 1)
                continue;
            if (m_skip && V12 + Volume(r3, lk.goods.GetLoadVolume()) < m_bound)
                continue;
            if constexpr (BoundsThird<Geometry>)
                if (m_skip && V12 + m_geometry.MostThird(k) < m_bound)
                    continue;
            if (!m_geometry.ThirdStands(k, lj, second.orient, lk))
                continue;
            for (std::uint8_t o3 = 0; o3 < kOrientationCount; ++o3)
            {
                if (!Allowed(lk.goods, o3))
                    continue;
                const BoxInOrient& b3 = m_boxes.Box(k, o3);
                const BlockCounts n3 = m_geometry.Third(first, block2, b3, k, o3, r3);
                if (n3.Empty())
                    continue;
                Offer(first, block2, second, CWallBlock{k, n3.nx, n3.ny, n3.nz, o3}, V12 + Volume(n3.Boxes(), b3.u));
            }
        }
    }

    // Kept when it reaches or ties the best so far: among equals the last one found wins.
    void Offer(const FirstPart& first, const UpperBlock& block2, const CWallBlock& second, const CWallBlock& third,
               double volume)
    {
        if (volume >= m_best)
        {
            m_best = volume;
            m_bound = std::max(volume, m_skipBelow);
            m_found = true;
            m_keep = WallCandidate{first, block2, second, third, volume};
        }
    }

    Geometry& m_geometry;
    const BoxTable& m_boxes;
    const CGoodsQtyArray& m_goods;
    const int m_lines;
    const bool m_skip;
    double m_best;
    const double m_skipBelow;
    double m_bound;  // what the bounds compare with: the larger of the two
    bool m_found = false;
    WallCandidate m_keep;
};

template <class Geometry>
bool SearchWallType(Geometry& geometry, const WallStart& at, double best, WallCandidate& keep,
                    double skipBelow = -std::numeric_limits<double>::infinity())
{
    return WallTypeSearch<Geometry>(geometry, at, best, skipBelow).Run(keep);
}

// The generator of one wall type: the shared rejections, then the type's search from `best` (free to
// skip what stays below `skipBelow`), its kept candidate laid into a pattern by the type's
// Finish(const WallCandidate&).
template <class Geometry>
CWallPattern GenerateWall(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                          std::uint32_t d, double best, const CStackTable* table,
                          double skipBelow = -std::numeric_limits<double>::infinity())
{
    const CGoodsQty* line = FirstBlockLine(space, goods, g, o, table);
    if (line == nullptr)
        return CWallPattern();
    const BoxInOrient b1 = ReadBox(line->goods, o);
    const WallStart at{space, goods, BoxesFor(space, goods, g, o, table), table, g, o, b1, line->count,
                       Min(d, Floor(space.L / b1.L), b1.MD)};
    Geometry geometry(at);
    WallCandidate kept;
    if (!SearchWallType(geometry, at, best, kept, skipBelow))
        return CWallPattern();
    return geometry.Finish(kept);
}
}  // namespace wall
