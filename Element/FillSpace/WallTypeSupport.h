#pragma once

// Shared pieces of the wall generators and materialisers (not a public interface).

#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "Element/BoxData.h"
#include "Element/FillSpace/ClampCount.h"
#include "Element/FillSpace/WallPattern.h"
#include "Element/GoodsQty.h"
#include "Element/Orientation.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"

namespace wall
{
// One box of a goods line standing in one orientation, as the generators read it.
struct BoxInOrient
{
    double L;   // size along x
    double W;   // size along y
    double H;   // size along z
    double u;   // LOAD volume of one box
    double OX;  // how far it may reach beyond its support along x
    double OY;  // ... along y
    std::uint32_t MD;  // most boxes of one block along x
    std::uint32_t MH;  // ... along y
    std::uint32_t MV;  // ... along z; 1 when its top face may not carry the goods itself
};

inline BoxInOrient ReadBox(const CBoxData& g, std::uint8_t o)
{
    // The mixed-goods entry refuses goods without finite positive sizes before any wall is built.
    assert(std::isfinite(g.LOAD_LENGTH) && g.LOAD_LENGTH > 0);
    assert(std::isfinite(g.LOAD_WIDTH) && g.LOAD_WIDTH > 0);
    assert(std::isfinite(g.LOAD_HEIGHT) && g.LOAD_HEIGHT > 0);
    BoxInOrient b;
    b.L = g.GetLoadDeep(o);
    b.W = g.GetLoadHorz(o);
    b.H = g.GetLoadVert(o);
    b.u = g.GetLoadVolume();
    b.OX = g.GetMaxOverhangX(o);
    b.OY = g.GetMaxOverhangY(o);
    b.MD = PlaceLimit(g.GetMaxPlaceDeep(o));
    b.MH = PlaceLimit(g.GetMaxPlaceHorz(o));
    b.MV = PlaceLimit(g.GetMaxPlaceVert(o));
    // Boxes stacked inside one block stand on each other like any other boxes.
    if (b.MV > 1 && !g.CanStackWith(o, g))
        b.MV = 1;
    return b;
}

inline constexpr std::uint32_t kNoCap = std::numeric_limits<std::uint32_t>::max();

// Whole boxes in a ratio, with no cap of its own.
inline std::uint32_t Floor(double ratio)
{
    return ClampCount(ratio, kNoCap);
}

inline std::uint32_t Min(std::uint32_t a, std::uint32_t b)
{
    return a < b ? a : b;
}

inline std::uint32_t Min(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    return Min(Min(a, b), c);
}

inline std::uint32_t Min(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    return Min(Min(a, b, c), d);
}

// a / (b x c) for counts; callers have made sure that b and c are not 0. The product is taken in
// 64 bits so that it cannot wrap to a small divisor.
inline std::uint32_t Div(std::uint32_t a, std::uint32_t b, std::uint32_t c = 1)
{
    assert(b != 0 && c != 0);
    return static_cast<std::uint32_t>(a / (static_cast<std::uint64_t>(b) * c));
}

// Boxes of a block; the counts of a kept block never exceed the line's count, so this fits.
inline std::uint32_t Boxes(std::uint32_t nx, std::uint32_t ny, std::uint32_t nz)
{
    return nx * ny * nz;
}

inline double Volume(std::uint32_t n, double u)
{
    return n * u;
}

// count less what the earlier blocks of the candidate take from the same line (never below 0).
inline std::uint32_t Less(std::uint32_t count, bool same, std::uint32_t taken)
{
    if (!same)
        return count;
    return taken < count ? count - taken : 0;
}

inline bool Allowed(const CBoxData& g, std::uint8_t o)
{
    return g.GetAllow(o) != 0;
}

// Whether an upper block that starts at `start` along an axis has part of its bottom on a base
// ending at `baseEnd`. A start at the end (or within rounding noise of it) rests on nothing, however
// far the goods may reach beyond their support.
inline bool StartsOnBase(double start, double baseEnd)
{
    return start < baseEnd - baseEnd * 1e-9;
}

// Whether the generators skip what cannot reach the best volume: a line for the last block, or a
// whole branch whose room or boxes are too few.
bool LineSkipEnabled();

// The volume of a room; none when any side is not positive (no box fits there).
inline double RoomVolume(double x, double y, double z)
{
    return x > 0.0 && y > 0.0 && z > 0.0 ? x * y * z : 0.0;
}

// Whether candidates that hold at most `most` in volume all stay strictly below the best. The bound
// is widened far beyond the counting tolerance (a count may exceed its room by 1e-9) and the
// rounding of the sums, so that a candidate that could reach or tie the best is never skipped. A
// bound that is not a number skips nothing.
inline bool BelowBest(double most, double best)
{
    return most * (1.0 + 1e-6) < best;
}

// The line of block 1 when the shared rejections pass, else null: the index is in the list, the
// orientation is allowed, the goods may stand on the space's floor and the line has a box left.
const CGoodsQty* FirstBlockLine(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                const CStackTable* table);

// Every line's boxes in every orientation, whether the line may stand on the space's floor and
// whether block 1 (line g in orientation o) may carry it: what the generators' inner loops would
// otherwise read again for every count they try. The rows live in a buffer of the calling thread
// that only grows, so the generators allocate nothing once a thread has seen a list that long.
struct LineBoxes
{
    BoxInOrient box[kOrientationCount];
    bool onFloor = false;
    bool carriedByFirst = false;
};

class BoxTable
{
public:
    void Fill(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o, const CStackTable* table);
    bool IsFor(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
               const CStackTable* table) const
    {
        return m_space == &space && m_goods == &goods && m_g == g && m_o == o && m_table == table;
    }
    void Forget() { m_goods = nullptr; }
    // Tells one filling from every other on this thread, so that what is worked out from a table
    // can be kept while the same filling serves further generators.
    std::uint64_t Filling() const { return m_filling; }

    const BoxInOrient& Box(int line, std::uint8_t o) const { return m_lines[static_cast<std::size_t>(line)].box[o]; }
    bool OnFloor(int line) const { return m_lines[static_cast<std::size_t>(line)].onFloor; }
    bool CarriedByFirst(int line) const { return m_lines[static_cast<std::size_t>(line)].carriedByFirst; }
    // The largest volume that all boxes of one line hold: no block can add more.
    double MaxLineVolume() const { return m_maxLineVolume; }
    // The farthest any box of any line may reach beyond its support along x and y (at least 0; not a
    // number when some line's is not).
    double MaxOverhangX() const { return m_maxOverhangX; }
    double MaxOverhangY() const { return m_maxOverhangY; }

private:
    std::vector<LineBoxes> m_lines;
    double m_maxLineVolume = 0.0;
    double m_maxOverhangX = 0.0;
    double m_maxOverhangY = 0.0;
    const CPlacement* m_space = nullptr;
    const CGoodsQtyArray* m_goods = nullptr;
    int m_g = -1;
    std::uint8_t m_o = 0;
    const CStackTable* m_table = nullptr;
    std::uint64_t m_filling = 0;
};

// The table for a generator whose block 1 is line g in orientation o (valid, as FirstBlockLine
// found): the chooser's, filled once for all its generators, or else one filled for this call.
const BoxTable& BoxesFor(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                         const CStackTable* table);

// Box counts of a later block along one axis, per line and orientation, where the room along that
// axis does not depend on the blocks before it: worked out once for the room rather than for every
// candidate. The rows live in a buffer of the calling thread that only grows.
class CountsPerLine
{
public:
    // count(box) gives the count for one line in one orientation.
    template <class Count>
    void Fill(const BoxTable& boxes, int lines, Count&& count)
    {
        m_counts.resize(static_cast<std::size_t>(lines) * kOrientationCount);
        for (int line = 0; line < lines; ++line)
            for (std::uint8_t o = 0; o < kOrientationCount; ++o)
                m_counts[Index(line, o)] = count(boxes.Box(line, o));
    }
    std::uint32_t At(int line, std::uint8_t o) const { return m_counts[Index(line, o)]; }

private:
    static std::size_t Index(int line, std::uint8_t o)
    {
        return static_cast<std::size_t>(line) * kOrientationCount + o;
    }
    std::vector<std::uint32_t> m_counts;
};

// Two buffers of the calling thread for the generators (which never run inside one another).
CountsPerLine& FirstCountsBuffer();
CountsPerLine& SecondCountsBuffer();

// Types 2, 3 and 8 as the chooser runs them. Their generators keep their best wall from 0 whatever
// the chooser holds; the chooser takes only a wall that loads more than bestVolume, so these may
// skip whatever stays below it, and give the generator's wall whenever it loads more.
CWallPattern Type2AboveBest(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                            std::uint32_t d, double bestVolume, const CStackTable* table);
CWallPattern Type3AboveBest(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                            std::uint32_t d, double bestVolume, const CStackTable* table);
CWallPattern Type8AboveBest(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                            std::uint32_t d, double bestVolume, const CStackTable* table);

// The placed block of a slot whose corner stands at (x, y, z).
CPlacedBlock MakeBlock(const CWallBlock& slot, const CGoodsQtyArray& goods, double x, double y, double z);

// Cuts the space around a block at its origin and appends the front, side and top pieces.
void AddSpacesAroundBlock(const CPlacement& space, const CPlacedBlock& block, CPlacementArray& spaces);

}  // namespace wall
