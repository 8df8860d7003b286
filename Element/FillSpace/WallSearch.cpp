#include "Element/FillSpace/WallSearch.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "Element/FillSpace/AxisSwap.h"
#include "Element/FillSpace/ClampCount.h"
#include "Element/FillSpace/ParallelFor.h"
#include "Element/FillSpace/SharedWallChoices.h"
#include "Element/FillSpace/SingleGoodsFill.h"
#include "Element/FillSpace/SpaceGeometry.h"
#include "Element/FillSpace/WallChooser.h"

namespace
{
// Levels outside 1 to 5 never reach these from FillSpaceWithWalls (it places nothing there);
// direct callers get the values of the nearest level.
std::int32_t NearestLevel(const CAlgoSettings& settings)
{
    return std::clamp<std::int32_t>(settings.ComputeLevel, 1, 5);
}

// Whether every line has finite positive LOAD sizes. The generators assume it (the mixed-goods
// entry refuses other goods); a direct caller with such goods gets no wall rather than a depth
// range without end.
bool HasUsableSizes(const CGoodsQtyArray& goods)
{
    for (const CGoodsQty& line : goods)
    {
        const CBoxData& g = line.goods;
        for (const double size : {g.LOAD_LENGTH, g.LOAD_WIDTH, g.LOAD_HEIGHT})
            if (!(std::isfinite(size) && size > 0.0))
                return false;
    }
    return true;
}

// Every candidate wall of the space: for each line, allowed orientation and depth from the
// shallowest worth trying to the deepest that fits, the chooser's best wall. The shallowest depth
// is cut by the best volume found before the orientation began: fewer boxes deep, even a wall
// filling the whole cross-section would stay below f times that volume.
//
// Block 1 never holds more boxes along x than the line's count or its place limit along x, so
// every depth from that bound on gives the same wall: the chooser runs up to it and the wall it
// gave there is used again for the deeper depths (at most maxRepeats more times, which the caller
// chooses so that further repeats change nothing). A very long space then costs no more than one
// as long as the line's boxes.
template <class Use>
void EnumerateWalls(const CPlacement& space, const CGoodsQtyArray& goods, const CAlgoSettings& settings,
                    const CStackTable* table, double f, std::uint64_t maxRepeats, Use&& use)
{
    if (!HasUsableSizes(goods))
        return;
    constexpr std::uint32_t kNoLimit = std::numeric_limits<std::uint32_t>::max();
    double bestV = 0.0;
    for (int i = 0; i < goods.GetSize(); ++i)
    {
        const CBoxData& g = goods[i].goods;
        for (std::uint8_t o = 0; o < kOrientationCount; ++o)
        {
            if (g.GetAllow(o) == 0)
                continue;
            const double D = g.GetLoadDeep(o);
            const std::uint32_t jmax = ClampCount(space.L / D, kNoLimit);
            const std::uint32_t j0 =
                std::max<std::uint32_t>(1, ClampCount(f * bestV / (space.W * space.H * D), kNoLimit));
            if (j0 > jmax)
                continue;
            const std::uint32_t sameFrom = std::min(goods[i].count, PlaceLimit(g.GetMaxPlaceDeep(o)));
            const std::uint32_t jlast = std::min(jmax, std::max(j0, sameFrom));
            CWallPattern p;
            double v = 0.0;
            for (std::uint64_t j = j0; j <= jlast; ++j)
            {
                p = BestWallPattern(space, goods, i, o, static_cast<std::uint32_t>(j), settings, table);
                if (p.type == 0)
                    continue;
                v = p.GetLoadedVolume(goods);
                if (v > bestV)
                    bestV = v;
                use(p, v);
            }
            if (p.type == 0)
                continue;
            // The last wall stands for every deeper depth (only reached when jlast >= sameFrom).
            const std::uint64_t deeper = jmax - jlast;
            std::uint64_t repeats = deeper;
            if (deeper > maxRepeats)
                repeats = maxRepeats + ((deeper - maxRepeats) & 1u);  // same parity: see the caller
            for (std::uint64_t k = 0; k < repeats; ++k)
                use(p, v);
        }
    }
}

void AppendBlocks(CPlacedBlockArray& to, const CPlacedBlockArray& from)
{
    for (const CPlacedBlock& b : from)
        to.Add(b);
}

// Greedy completion: one best wall at a time, always in the free piece of smallest x.
void CompletePlan(CPlan& plan, const CContainerData& container, const CAlgoSettings& settings)
{
    while (!plan.remainingGoods.IsEmpty() && !plan.freeSpaces.IsEmpty())
    {
        SortSpacesByX(plan.freeSpaces);
        const CPlacement first = plan.freeSpaces[0];
        CPlacedBlockArray newBlocks;
        CPlacementArray newSpaces;
        FillOneSpace(first, plan.remainingGoods, container, newBlocks, newSpaces, settings, nullptr);
        plan.freeSpaces.RemoveAt(0);
        if (newBlocks.IsEmpty())
            continue;  // nothing fits there: the space is gone
        AppendBlocks(plan.placedBlocks, newBlocks);
        plan.freeSpaces.AddAllNonEmpty(newSpaces);
        plan.remainingGoods.RemoveBlocks(newBlocks);
    }
}

// The look-ahead of one child: the grandchildren that placed boxes in the child's largest free
// piece, and whether one that placed nothing was dropped.
struct LookAhead
{
    bool applies = false;  // the child has goods and spaces
    bool droppedEmpty = false;
    CPlanArray grandchildren;
};

void LookOneWallFurther(const CPlan& child, const CContainerData& container, const CAlgoSettings& settings,
                        LookAhead& result)
{
    result.applies = true;
    CPlan copy = child;
    const int largest = FindLargestSpace(copy.freeSpaces);
    if (largest < 0)
        return;  // only pieces without volume: nothing to look into
    const CPlacement S = copy.freeSpaces[largest];
    copy.freeSpaces.RemoveAt(largest);
    CPlanArray grandchildren;
    {
        CWallEvaluatorList evaluators;
        CreateSubSpaceEvaluators(evaluators, settings);
        OfferWallCandidates(S, copy.remainingGoods, container, evaluators, settings, nullptr);
        BranchPlans(grandchildren, evaluators, copy, S);
    }
    for (const CPlan& grandchild : grandchildren)
    {
        if (grandchild.remainingGoods.IsEqual(copy.remainingGoods))
            result.droppedEmpty = true;
        else
            result.grandchildren.Add(grandchild);
    }
}

// Whether two plans are equal in everything the look-ahead and the completion read or keep.
bool SamePlan(const CPlan& a, const CPlan& b)
{
    if (a.remainingGoods.GetSize() != b.remainingGoods.GetSize()
        || a.placedBlocks.GetSize() != b.placedBlocks.GetSize() || a.freeSpaces.GetSize() != b.freeSpaces.GetSize())
        return false;
    for (int i = 0; i < a.remainingGoods.GetSize(); ++i)
    {
        const CGoodsQty& x = a.remainingGoods[i];
        const CGoodsQty& y = b.remainingGoods[i];
        if (x.count != y.count || x.spaceOrder != y.spaceOrder || !(x.goods == y.goods))
            return false;
    }
    for (int i = 0; i < a.freeSpaces.GetSize(); ++i)
        if (!(a.freeSpaces[i] == b.freeSpaces[i]))
            return false;
    for (int i = 0; i < a.placedBlocks.GetSize(); ++i)
        if (!(a.placedBlocks[i] == b.placedBlocks[i]))
            return false;
    return true;
}

// For each plan the index of the first plan equal to it (its own when none before is). Evaluators
// often keep the same wall, and equal plans grow alike: only the first of them needs the work.
std::vector<int> FirstEqualPlans(const CPlanArray& plans)
{
    std::vector<int> first(static_cast<std::size_t>(plans.GetSize()));
    std::vector<int> distinct;
    for (int i = 0; i < plans.GetSize(); ++i)
    {
        first[static_cast<std::size_t>(i)] = i;
        for (const int d : distinct)
            if (SamePlan(plans[d], plans[i]))
            {
                first[static_cast<std::size_t>(i)] = d;
                break;
            }
        if (first[static_cast<std::size_t>(i)] == i)
            distinct.push_back(i);
    }
    return first;
}

// The plans that are the first of their equals.
std::vector<int> DistinctPlans(const std::vector<int>& firstEqual)
{
    std::vector<int> distinct;
    for (std::size_t i = 0; i < firstEqual.size(); ++i)
        if (firstEqual[i] == static_cast<int>(i))
            distinct.push_back(static_cast<int>(i));
    return distinct;
}

// Runs task(i) in parallel and adds the chooser calls of every thread to the total.
template <class Task>
void ParallelCounted(int count, int threads, std::atomic<std::uint64_t>& chooserCalls, Task&& task)
{
    ParallelFor(count, threads, [&](int i) {
        const std::uint64_t before = WallChooserCallCount();
        task(i);
        chooserCalls.fetch_add(WallChooserCallCount() - before, std::memory_order_relaxed);
    });
}
}  // namespace

double DepthFactorForLevel(const CAlgoSettings& settings)
{
    static constexpr double kFactors[] = {0.8, 0.7, 0.6, 0.5, 0.1};
    return kFactors[NearestLevel(settings) - 1];
}

bool NeedsTurnedTry(const CPlacement& space, const CContainerData& container, const CAlgoSettings& settings)
{
    switch (NearestLevel(settings))
    {
    case 3:
        return space.L < 0.2 * container.REAL_L;
    case 4:
        return space.L < 0.5 * container.REAL_L;
    case 5:
        return space.L < 0.8 * container.REAL_L;
    default:
        return false;
    }
}

int OfferWallCandidates(const CPlacement& space, const CGoodsQtyArray& goods, const CContainerData& container,
                        CWallEvaluatorList& evaluators, const CAlgoSettings& settings, const CStackTable* table)
{
    if (evaluators.GetSize() == 0)
        return 1;  // nobody to offer to
    // Offering one wall again and again settles once it fills the largest keep count (a keep count
    // of 0 alternates between one kept wall and none, hence the parity kept above).
    std::uint64_t settle = 1;
    for (int e = 0; e < evaluators.GetSize(); ++e)
        settle = std::max<std::uint64_t>(settle, static_cast<std::uint64_t>(std::max(evaluators[e].GetKeep(), 1)));
    EnumerateWalls(space, goods, settings, table, 0.8, settle, [&](const CWallPattern& p, double) {
        for (int e = 0; e < evaluators.GetSize(); ++e)
            evaluators[e].Consider(p, goods, space, container);
    });
    return 1;
}

int BestSingleWall(const CPlacement& space, const CGoodsQtyArray& goods, const CContainerData& /*container*/,
                   CPlacedBlockArray& blocks, CPlacementArray& spaces, const CAlgoSettings& settings,
                   const CStackTable* table)
{
    CWallPattern kept;
    double keptV = 0.0;
    CSharedWallChoices* shared = CSharedWallChoices::OfThisThread();
    CSharedWallChoices::Key key;
    if (shared != nullptr)
        key = shared->KeyFor(space, goods, settings, table);
    std::uint64_t sharedCalls = 0;
    if (shared != nullptr && shared->Find(key, kept, keptV, sharedCalls))
    {
        CountSharedWallChooserCalls(sharedCalls);
    }
    else
    {
        const std::uint64_t before = WallChooserCallCount();
        // Keeping a wall again changes nothing: one repeat is enough.
        EnumerateWalls(space, goods, settings, table, DepthFactorForLevel(settings), 1,
                       [&](const CWallPattern& p, double v) {
                           if (v >= keptV)
                           {
                               kept = p;
                               keptV = v;
                           }
                       });
        if (shared != nullptr)
            shared->Keep(std::move(key), kept, keptV, WallChooserCallCount() - before);
    }
    if (keptV != 0.0)
        kept.Materialize(blocks, spaces, goods, space);
    return 1;
}

int FillOneSpaceWithWalls(const CPlacement& space, const CGoodsQtyArray& goods, const CContainerData& container,
                          CPlacedBlockArray& blocks, CPlacementArray& spaces, const CAlgoSettings& settings,
                          const CStackTable* table)
{
    CPlacedBlockArray blocks1;
    CPlacementArray spaces1;
    BestSingleWall(space, goods, container, blocks1, spaces1, settings, table);

    if (NeedsTurnedTry(space, container, settings))
    {
        CPlacement turnedSpace = space;
        CContainerData turnedContainer = container;
        CGoodsQtyArray turnedGoods = goods;
        SwapSpaceXY(turnedSpace);
        SwapContainerXY(turnedContainer);
        SwapGoodsListXY(turnedGoods);
        CPlacedBlockArray blocks2;
        CPlacementArray spaces2;
        BestSingleWall(turnedSpace, turnedGoods, turnedContainer, blocks2, spaces2, settings, table);
        SwapBlocksXY(blocks2);
        SwapSpacesXY(spaces2);
        if (blocks2.GetLoadVolume() > blocks1.GetLoadVolume())
        {
            blocks = blocks2;
            spaces = spaces2;
            return 1;
        }
    }
    blocks = blocks1;
    spaces = spaces1;
    return 1;
}

int FillOneSpace(const CPlacement& space, const CGoodsQtyArray& goods, const CContainerData& container,
                 CPlacedBlockArray& blocks, CPlacementArray& spaces, const CAlgoSettings& settings,
                 const CStackTable* table)
{
    if (goods.GetSize() != 1)
        return FillOneSpaceWithWalls(space, goods, container, blocks, spaces, settings, table);

    CPlacedBlockArray sliceBlocks;
    CPlacementArray sliceSpaces;
    if (settings.ComputeLevel > 2)
    {
        // The slice method loads as many boxes as fit, whatever the line's count.
        PackSingleGoodsInSpace(space, goods[0].goods, container, sliceBlocks, sliceSpaces, settings);
        if (static_cast<std::uint32_t>(sliceBlocks.GetBoxCount()) > goods[0].count)
        {
            sliceBlocks.RemoveAll();
            sliceSpaces.RemoveAll();
        }
    }
    CPlacedBlockArray wallBlocks;
    CPlacementArray wallSpaces;
    FillOneSpaceWithWalls(space, goods, container, wallBlocks, wallSpaces, settings, table);
    if (sliceBlocks.GetLoadVolume() > wallBlocks.GetLoadVolume())
    {
        blocks = sliceBlocks;
        spaces = sliceSpaces;
    }
    else
    {
        blocks = wallBlocks;
        spaces = wallSpaces;
    }
    return 1;
}

int FindWinningPlan(const CPlanArray& plans)
{
    int winner = -1;
    double bestVolume = 0.0;
    double bestDepth = 0.0;
    int bestBlocks = 0;
    for (int i = 0; i < plans.GetSize(); ++i)
    {
        const CPlacedBlockArray& blocks = plans[i].placedBlocks;
        const double volume = blocks.GetLoadVolume();
        bool better = volume > bestVolume;
        if (!better && winner >= 0 && volume == bestVolume)
        {
            const double depth = blocks.GetLoadExtentX();
            better = depth < bestDepth || (depth == bestDepth && blocks.GetSize() < bestBlocks);
        }
        if (better)
        {
            winner = i;
            bestVolume = volume;
            bestDepth = blocks.GetLoadExtentX();
            bestBlocks = blocks.GetSize();
        }
    }
    return winner;
}

void BranchPlans(CPlanArray& children, const CWallEvaluatorList& evaluators, const CPlan& parent,
                 const CPlacement& space)
{
    for (int e = 0; e < evaluators.GetSize(); ++e)
    {
        for (const CWallPattern& pattern : evaluators[e])
        {
            CPlan child;
            if (pattern.type != 0)
            {
                CPlacedBlockArray newBlocks;
                CPlacementArray newSpaces;
                pattern.Materialize(newBlocks, newSpaces, parent.remainingGoods, space);
                child.remainingGoods = parent.remainingGoods;
                child.remainingGoods.RemoveBlocks(newBlocks);
                child.placedBlocks = parent.placedBlocks;
                AppendBlocks(child.placedBlocks, newBlocks);
                child.freeSpaces = parent.freeSpaces;
                child.freeSpaces.AddAllNonEmpty(newSpaces);
            }
            else
            {
                child = parent;
            }
            children.Add(std::move(child));
        }
    }
}

int FillSpaceWithWalls(const CPlacement& space, const CContainerData& container, const CGoodsQtyArray& goods,
                       CPlacedBlockArray& blocks, CPlacementArray& spaces, const CAlgoSettings& settings)
{
    return FillSpaceWithWalls(space, container, goods, blocks, spaces, settings, CWallSearchOptions());
}

int FillSpaceWithWalls(const CPlacement& space, const CContainerData& container, const CGoodsQtyArray& goods,
                       CPlacedBlockArray& blocks, CPlacementArray& spaces, const CAlgoSettings& settings,
                       const CWallSearchOptions& options)
{
    std::atomic<std::uint64_t> chooserCalls{0};

    // The first wall, proposed in several ways: one child per kept wall.
    CPlan root;
    root.remainingGoods = goods;
    CPlanArray working;
    {
        const std::uint64_t before = WallChooserCallCount();
        CWallEvaluatorList evaluators;
        CreateEvaluators(evaluators, settings);
        OfferWallCandidates(space, goods, container, evaluators, settings, nullptr);
        BranchPlans(working, evaluators, root, space);
        chooserCalls += WallChooserCallCount() - before;
    }

    // Look one wall further into each child's largest piece. Once a look-ahead wall that placed
    // nothing was dropped, that child and every later one contribute only themselves.
    CPlanArray setAside;
    if (settings.ComputeLevel > 3)
    {
        const int n = working.GetSize();
        std::vector<LookAhead> ahead(static_cast<std::size_t>(n));
        const std::vector<int> firstEqual = FirstEqualPlans(working);
        const std::vector<int> distinct = DistinctPlans(firstEqual);
        ParallelCounted(static_cast<int>(distinct.size()), options.threads, chooserCalls, [&](int d) {
            const int i = distinct[static_cast<std::size_t>(d)];
            const CPlan& child = working[i];
            if (!child.remainingGoods.IsEmpty() && !child.freeSpaces.IsEmpty())
                LookOneWallFurther(child, container, settings, ahead[static_cast<std::size_t>(i)]);
        });
        for (std::size_t i = 0; i < ahead.size(); ++i)
            if (firstEqual[i] != static_cast<int>(i))
                ahead[i] = ahead[static_cast<std::size_t>(firstEqual[i])];
        CPlanArray next;
        bool droppedEmpty = false;
        for (int i = 0; i < n; ++i)
        {
            LookAhead& a = ahead[static_cast<std::size_t>(i)];
            if (!a.applies)
            {
                setAside.Add(working[i]);
                continue;
            }
            droppedEmpty = droppedEmpty || a.droppedEmpty;
            if (!droppedEmpty)
                for (CPlan& grandchild : a.grandchildren)
                    next.Add(std::move(grandchild));
            next.Add(working[i]);
        }
        working = next;
    }

    // Complete every plan greedily; the plans are independent of each other, and equal plans end
    // equal. Plans that meet the same space with the same goods left choose the same wall there.
    {
        const std::vector<int> firstEqual = FirstEqualPlans(working);
        const std::vector<int> distinct = DistinctPlans(firstEqual);
        CSharedWallChoices shared;
        ParallelCounted(static_cast<int>(distinct.size()), options.threads, chooserCalls, [&](int d) {
            const CSharedWallChoices::Use use(shared);
            CPlan& plan = working[distinct[static_cast<std::size_t>(d)]];
            if (!plan.remainingGoods.IsEmpty() && !plan.freeSpaces.IsEmpty())
                CompletePlan(plan, container, settings);
        });
        for (int i = 0; i < working.GetSize(); ++i)
            if (firstEqual[static_cast<std::size_t>(i)] != i)
                working[i] = working[firstEqual[static_cast<std::size_t>(i)]];
    }
    const int completed = working.GetSize();
    for (const CPlan& plan : setAside)
        working.Add(plan);

    const int winner = FindWinningPlan(working);
    if (winner >= 0)
    {
        blocks = working[winner].placedBlocks;
        spaces = working[winner].freeSpaces;
    }

    if (options.stats != nullptr)
    {
        options.stats->chooserCalls = chooserCalls.load();
        options.stats->plansCompleted = completed;
    }
    return 1;
}
