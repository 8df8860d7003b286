/*
 * Picks, for one goods line and orientation, the wall that loads the most: it runs type 1, then
 * the later generators that the ComputeLevel admits, passing each the best volume found so far so
 * that it can prune. While BestWallPattern runs, a thread-local box table is filled once from the
 * goods, and the generators reuse it through BoxesFor. A generator called outside the chooser gets
 * a table filled for that call instead. The file also keeps the per-thread call count, the
 * process-wide line-skip switch and the small helpers the generators share.
 */
#include "Element/FillSpace/WallChooser.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "Element/FillSpace/SpaceGeometry.h"
#include "Element/FillSpace/WallTypeSupport.h"

namespace
{
// One flag for all threads, read and written with relaxed order because it guards no other data;
// changing it only alters how much the generators prune.
std::atomic<bool> g_lineSkip{true};
thread_local std::uint64_t t_chooserCalls = 0;
thread_local wall::BoxTable t_chooserBoxes;  // valid while a chooser call runs its generators
thread_local wall::BoxTable t_callBoxes;     // for a generator called on its own

// Fills the chooser's table for the generators it runs and forgets it when the call ends, so that
// no later call can mistake it for its own.
class ChooserBoxes
{
public:
    // Fill reads goods[g] without a bounds check, so construct this only once g is known to index
    // goods.
    ChooserBoxes(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                 const CStackTable* table)
    {
        t_chooserBoxes.Fill(space, goods, g, o, table);
    }
    ~ChooserBoxes() { t_chooserBoxes.Forget(); }
    // Copying is deleted so that exactly one destructor forgets each filling.
    ChooserBoxes(const ChooserBoxes&) = delete;
    ChooserBoxes& operator=(const ChooserBoxes&) = delete;
};

using Generator = CWallPattern (*)(const CPlacement&, const CGoodsQtyArray&, int, std::uint8_t, std::uint32_t,
                                   double, const CStackTable*);

// The generators after type 1, in the order they run, and the lowest level at which each runs.
struct LaterType
{
    Generator make;
    std::int32_t minLevel;
};

// No int32 level is below this value, so an entry with it runs at every ComputeLevel.
constexpr std::int32_t kEveryLevel = std::numeric_limits<std::int32_t>::min();

// A later type replaces the best only when it loads strictly more, so among equal volumes the
// earlier type in this list wins, and each raises the bound the next ones prune against. For
// example, ComputeLevel 3 runs the first eight entries and skips types 10 to 12, which need level
// 4.
constexpr LaterType kLaterTypes[] = {
    {wall::Type2AboveBest, kEveryLevel},
    {wall::Type3AboveBest, kEveryLevel},
    {wall::Type8AboveBest, 2},
    {MakeWallPatternType4, 2},
    {MakeWallPatternType6, 2},
    {MakeWallPatternType5, 2},
    {MakeWallPatternType7, 2},
    {MakeWallPatternType9, 2},
    {MakeWallPatternType10, 4},
    {MakeWallPatternType11, 4},
    {MakeWallPatternType12, 4},
};
}  // namespace

void SetWallLineSkip(bool enabled)
{
    g_lineSkip.store(enabled, std::memory_order_relaxed);
}

std::uint64_t WallChooserCallCount()
{
    return t_chooserCalls;
}

void CountSharedWallChooserCalls(std::uint64_t calls)
{
    t_chooserCalls += calls;
}

CWallPattern BestWallPattern(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                             std::uint32_t d, const CAlgoSettings& settings, const CStackTable* table)
{
    ++t_chooserCalls;
    CWallPattern best;
    double bestV = 0.0;

    // Type 1 is given a best volume of 0, so it has no earlier wall to prune against.
    const CWallPattern first = MakeWallPatternType1(space, goods, g, o, d, 0.0, table);
    // Returning here comes before the table is filled, which matters because Fill would index
    // goods[g] unchecked.
    if (first.type == 0)
        return best;
    const ChooserBoxes boxes(space, goods, g, o, table);  // type 1 succeeded: g and o are valid
    const double firstV = first.GetLoadedVolume(goods);
    // A type 1 wall that loads 0 is not taken, so best stays default-constructed.
    if (firstV > bestV)
    {
        best = first;
        bestV = firstV;
    }

    for (const LaterType& later : kLaterTypes)
    {
        if (settings.ComputeLevel < later.minLevel)
            continue;
        // Passing bestV lets the generator drop candidates that cannot reach the best so far.
        const CWallPattern p = later.make(space, goods, g, o, d, bestV, table);
        if (p.type == 0)
            continue;
        const double v = p.GetLoadedVolume(goods);
        if (v > bestV)
        {
            best = p;
            bestV = v;
        }
    }
    return best;
}

namespace wall
{
bool LineSkipEnabled()
{
    return g_lineSkip.load(std::memory_order_relaxed);
}

const CGoodsQty* FirstBlockLine(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                const CStackTable* table)
{
    // Returns null for an index outside goods, an invalid or disallowed orientation, a line that
    // may not stand in this space, or a line with no boxes left; the generators treat null as no
    // wall.
    if (g < 0 || g >= goods.GetSize() || !IsValidOrientation(o))
        return nullptr;
    const CGoodsQty& line = goods[g];
    if (!Allowed(line.goods, o) || !IsStackAllowed(line.goods, space, table) || line.count < 1)
        return nullptr;
    return &line;
}

void BoxTable::Fill(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                    const CStackTable* table)
{
    const CBoxData& first = goods[g].goods;
    // One row per goods line, with each orientation's box read once, so the generators look sizes
    // up here instead of rereading the goods.
    m_lines.resize(static_cast<std::size_t>(goods.GetSize()));
    // These are reset on each filling so that no value from an earlier filling survives.
    m_maxLineVolume = 0.0;
    m_maxOverhangX = 0.0;
    m_maxOverhangY = 0.0;
    for (int i = 0; i < goods.GetSize(); ++i)
    {
        const CBoxData& line = goods[i].goods;
        LineBoxes& row = m_lines[static_cast<std::size_t>(i)];
        for (std::uint8_t oi = 0; oi < kOrientationCount; ++oi)
        {
            row.box[oi] = ReadBox(line, oi);
            // A size that is not a number is kept as it is: std::min(room, x + NaN) then gives the
            // room, as in the generators.
            if (!(row.box[oi].OX <= m_maxOverhangX))
                m_maxOverhangX = row.box[oi].OX;
            if (!(row.box[oi].OY <= m_maxOverhangY))
                m_maxOverhangY = row.box[oi].OY;
        }
        row.onFloor = IsStackAllowed(line, space, table);
        row.carriedByFirst = first.CanStackWith(o, line, table);
        // Holds the largest total volume of any one line, count times load volume; for example, 10
        // boxes of 0.2 give 2.0, which the searches add as an upper bound for a further block.
        m_maxLineVolume = std::max(m_maxLineVolume, Volume(goods[i].count, line.GetLoadVolume()));
    }
    // Each filling on a thread gets a new number, so two fillings with the same arguments can
    // still be told apart.
    thread_local std::uint64_t fillings = 0;
    m_filling = ++fillings;
    // Only the addresses of the arguments are kept, so the table refers to the caller's objects.
    m_space = &space;
    m_goods = &goods;
    m_g = g;
    m_o = o;
    m_table = table;
}

const BoxTable& BoxesFor(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                         const CStackTable* table)
{
    // The table is reused only when the chooser filled it for the same arguments; otherwise it is
    // refilled on each call, so the returned table changes at the next miss on this thread.
    if (t_chooserBoxes.IsFor(space, goods, g, o, table))
        return t_chooserBoxes;
    t_callBoxes.Fill(space, goods, g, o, table);
    return t_callBoxes;
}

CountsPerLine& FirstCountsBuffer()
{
    // The buffer is thread-local and reused, so callers allocate nothing per call; its contents
    // are shared by every caller on the thread.
    thread_local CountsPerLine buffer;
    return buffer;
}

CountsPerLine& SecondCountsBuffer()
{
    thread_local CountsPerLine buffer;
    return buffer;
}

CPlacedBlock MakeBlock(const CWallBlock& slot, const CGoodsQtyArray& goods, double x, double y, double z)
{
    CPlacedBlock block;
    block.Create(goods[slot.goodsIndex].goods, slot.orient, slot.nx, slot.ny, slot.nz, CPoint3D(x, y, z));
    return block;
}

void AddSpacesAroundBlock(const CPlacement& space, const CPlacedBlock& block, CPlacementArray& spaces)
{
    CPlacement front;
    CPlacement side;
    CPlacement top;
    // Splits the space into the parts in front of, beside and above the block; empty parts are not
    // added.
    SplitSpaceAroundBlock(space, block, front, side, top);
    spaces.AddNonEmpty(front);
    spaces.AddNonEmpty(side);
    spaces.AddNonEmpty(top);
}
}  // namespace wall
