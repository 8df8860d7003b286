/*
 * Tests the search that fills a cuboid space with walls of goods: FillSpaceWithWalls, its
 * one-space forms with the turned retry and the single-line slice alternative, BestSingleWall, the
 * winner's tie-breaks, and how many chooser calls and completed plans each level costs. Search
 * routes a thread count and a stats sink through CWallSearchOptions, so tests can compare counts
 * as well as blocks. Most tests loop over levels 1 to 5 and accept a result only if ValidResult
 * holds, which joins the geometric plan check with the per-line count check. Some tests read or
 * set process-wide state (the chooser call counter, SetWallLineSkip), so the order of calls inside
 * them matters.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Element/FillSpace/AxisSwap.h"
#include "Element/FillSpace/SingleGoodsFill.h"
#include "Element/FillSpace/SpaceGeometry.h"
#include "Element/FillSpace/WallChooser.h"
#include "Element/FillSpace/WallSearch.h"
#include "WallFixtures.h"
#include "support/PlanChecker.h"

using namespace wallfx;

namespace
{
// Box wraps this carton as goods of any id, and the orientation tests depend on A being 600 deep.
const Carton kBox{};  // 600 x 400 x 500, only A
// A 12000 long container. Most spaces here are shorter than it, and the turned-retry cases are
// decided against it.
const CContainerData kContainer = MakeContainer(12000, 2350, 2380);

// Bundles one call's outputs with its counters, so two searches can be compared as a whole.
struct Result
{
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
    CWallSearchStats stats;
};

// threads 0 is passed on unchanged, so the search's own default applies. The stats pointer aims
// into r, so r.stats holds this call's counts when it is returned.
Result Search(const CPlacement& space, const CGoodsQtyArray& goods, int level, int threads = 0,
              const CContainerData& container = kContainer)
{
    Result r;
    CWallSearchOptions options;
    options.threads = threads;
    options.stats = &r.stats;
    FillSpaceWithWalls(space, container, goods, r.blocks, r.spaces, Level(level), options);
    return r;
}

// A placed box of goods id at (x, y, z), to fill hand-made plans.
CPlacedBlock Box(std::uint32_t id, double x, double y, double z, std::uint32_t nx = 1)
{
    // One block in orientation 0 with nx boxes along x and one along y and z. For example, nx = 2
    // gives a block 1200 deep.
    return CPlacedBlock(MakeGoods(kBox, id), 0, nx, 1, 1, CPoint3D(x, y, z));
}

// Fills only placedBlocks, which is all FindWinningPlan ranks by in these tests.
CPlan PlanOf(std::initializer_list<CPlacedBlock> blocks)
{
    CPlan plan;
    for (const CPlacedBlock& b : blocks)
        plan.placedBlocks.Add(b);
    return plan;
}

// Three goods of different shapes and rules.
CGoodsQtyArray Mixed(std::uint32_t scale = 1)
{
    Carton a{600, 400, 500, kAll};
    Carton b{450, 350, 300, kUpright};
    b.support = 0.7;
    // The trailing class numbers and maxVert give the search stacking rules to respect beside the
    // plain line a.
    Carton c{800, 500, 400, kUpright, 2, 2};
    c.maxVert = 2;
    // scale multiplies every count: 20/30/8 at 1, 60/90/24 at 3.
    return MakeLines({{a, 20 * scale}, {b, 30 * scale}, {c, 8 * scale}});
}

::testing::AssertionResult ValidResult(const CPlacement& space, const CGoodsQtyArray& goods,
                                       const CPlacedBlockArray& blocks, const CPlacementArray& spaces)
{
    ::testing::AssertionResult valid = PlanIsValidInSpace(space, blocks, spaces);
    // A geometric failure returns first, so its message is not replaced by the count check's.
    if (!valid)
        return valid;
    return WithinCounts(blocks, goods);
}
}  // namespace

// The carton's smallest side, 2500, is above the space's 2350 width and 2380 height, so no
// orientation fits. The block of id 7 and the space of length 1 must survive, which shows the
// search appends to its outputs and does not clear them.
TEST(WallSearch, NothingFitsLeavesTheOutputsAlone)
{
    const CGoodsQtyArray goods = MakeLines({{Carton{3000, 2500, 2600, kAll}, 10}});
    const CPlacement space = MakeSpace(2000, 2350, 2380);
    for (int level = 1; level <= 5; ++level)
    {
        CPlacedBlockArray blocks;
        CPlacementArray spaces;
        blocks.Add(Box(7, 0, 0, 0));
        spaces.AddNonEmpty(MakeSpace(1, 2, 3));
        FillSpaceWithWalls(space, kContainer, goods, blocks, spaces, Level(level));
        ASSERT_EQ(blocks.GetSize(), 1);
        EXPECT_EQ(blocks[0].GetGoods().ID.Data1, 7u);
        ASSERT_EQ(spaces.GetSize(), 1);
        EXPECT_EQ(spaces[0].L, 1.0);
    }
}

// The chooser count of 0 shows these levels are rejected before any wall is tried, unlike
// NeedsTurnedTry and DepthFactorForLevel, which map such levels to the nearest one.
TEST(WallSearch, LevelsOutsideOneToFivePlaceNothing)
{
    const CGoodsQtyArray goods = MakeLines({{kBox, 10}});
    const CPlacement space = MakeSpace(2000, 2350, 2380);
    for (int level : {0, 6, -1})
    {
        const Result r = Search(space, goods, level);
        EXPECT_EQ(r.blocks.GetSize(), 0) << "level " << level;
        EXPECT_EQ(r.stats.chooserCalls, 0u);
    }
}

TEST(WallSearch, PlansByLevel)
{
    // Plenty of candidate walls, so every evaluator keeps its full count: levels 1 to 3 complete
    // exactly the children of the first wall (1, 1 + 2, 1 + 2 + 2); levels 4 and 5 add the
    // look-ahead grandchildren (at most 8 + 8 x 4 and 12 + 12 x 6).
    const CGoodsQtyArray goods = Mixed(3);
    const CPlacement space = MakeSpace(5000, 2350, 2380);
    // Indexed by level, with index 0 unused. Levels 4 and 5 are checked as a range, because how
    // many grandchildren complete depends on the walls found.
    const int children[] = {0, 1, 3, 5, 8, 12};
    const int most[] = {0, 1, 3, 5, 40, 84};
    for (int level = 1; level <= 5; ++level)
    {
        const Result r = Search(space, goods, level);
        SCOPED_TRACE("level " + std::to_string(level));
        // Up to level 3 there is no look-ahead, so the count is exact.
        if (level <= 3)
        {
            EXPECT_EQ(r.stats.plansCompleted, children[level]);
        }
        else
        {
            EXPECT_GT(r.stats.plansCompleted, children[level]);
            EXPECT_LE(r.stats.plansCompleted, most[level]);
        }
        EXPECT_GT(r.stats.chooserCalls, 0u);
        EXPECT_GT(r.blocks.GetSize(), 0);
        EXPECT_TRUE(ValidResult(space, goods, r.blocks, r.spaces));
    }
}

TEST(WallSearch, WinnerTieBreaks)
{
    CPlanArray plans;
    EXPECT_EQ(FindWinningPlan(plans), -1);
    plans.Add(CPlan());  // loads nothing: never wins
    EXPECT_EQ(FindWinningPlan(plans), -1);

    // More volume wins wherever it stands.
    plans.Add(PlanOf({Box(1, 0, 0, 0)}));
    plans.Add(PlanOf({Box(1, 0, 0, 0), Box(1, 600, 0, 0)}));
    // Index 2 holds two boxes against one at index 1, and index 0 loads nothing.
    EXPECT_EQ(FindWinningPlan(plans), 2);

    // Equal volume: the one reaching less far along x, whichever comes first.
    CPlanArray depth;
    // Both plans hold 2 boxes. The first reaches x = 1200, the second only 600.
    depth.Add(PlanOf({Box(1, 0, 0, 0, 2)}));                     // 1200 deep
    depth.Add(PlanOf({Box(1, 0, 0, 0), Box(1, 0, 400, 0)}));    // 600 deep
    EXPECT_EQ(FindWinningPlan(depth), 1);
    CPlanArray depth2;
    depth2.Add(PlanOf({Box(1, 0, 0, 0), Box(1, 0, 400, 0)}));
    depth2.Add(PlanOf({Box(1, 0, 0, 0, 2)}));
    // Same two plans in reverse order: the shallower one still wins, now at index 0.
    EXPECT_EQ(FindWinningPlan(depth2), 0);

    // Equal volume and depth: fewer blocks; all equal: the earlier.
    CPlanArray blocks;
    blocks.Add(PlanOf({Box(1, 0, 0, 0), Box(1, 600, 0, 0)}));
    blocks.Add(PlanOf({Box(1, 0, 0, 0, 2)}));
    blocks.Add(PlanOf({Box(1, 0, 400, 0, 2)}));
    // All three reach x = 1200 with two boxes. Plans 1 and 2 each have one block against plan 0's
    // two, and plan 1 comes first.
    EXPECT_EQ(FindWinningPlan(blocks), 1);
}

// Across the container 5 boxes of 400 fit in 2350 and 4 of 500 fit in 2380, so 1 x 5 x 4 = 20.
TEST(WallSearch, ChildThatPlacedEverythingIsSetAsideAndWins)
{
    // One wall of 1 x 5 x 4 takes all 20 boxes.
    const CGoodsQtyArray goods = MakeLines({{kBox, 20}});
    const CPlacement space = SpaceFromContainer(kContainer);
    for (int level : {4, 5})
    {
        const Result r = Search(space, goods, level);
        EXPECT_EQ(r.blocks.GetBoxCount(), 20);
        // An extent of 600 shows the whole load is one wall deep, not boxes spread over later
        // walls.
        EXPECT_EQ(r.blocks.GetLoadExtentX(), 600.0);
        EXPECT_TRUE(ValidResult(space, goods, r.blocks, r.spaces));
    }
}

TEST(WallSearch, TurnedRetryByLevelAndLength)
{
    struct Case
    {
        double length;
        bool byLevel[6];  // levels 0 to 5
    };
    // byLevel is indexed 0 to 5. Level 0 is checked too, to show it behaves like level 1.
    const Case cases[] = {
        {1000, {false, false, false, true, true, true}},
        {3000, {false, false, false, false, true, true}},
        {10000, {false, false, false, false, false, false}},
        {2400, {false, false, false, false, true, true}},  // the comparison is strict
    };
    for (const Case& c : cases)
        for (int level = 0; level <= 5; ++level)
            EXPECT_EQ(NeedsTurnedTry(MakeSpace(c.length, 2350, 2380), kContainer, Level(level)), c.byLevel[level])
                << c.length << " at level " << level;
    // Nearest level outside 1 to 5.
    EXPECT_TRUE(NeedsTurnedTry(MakeSpace(9000, 2350, 2380), kContainer, Level(9)));
    // 0 and 7 take the factors of the nearest levels, 1 and 5.
    EXPECT_EQ(DepthFactorForLevel(Level(0)), 0.8);
    EXPECT_EQ(DepthFactorForLevel(Level(3)), 0.6);
    EXPECT_EQ(DepthFactorForLevel(Level(7)), 0.1);
}

TEST(WallSearch, TurnedRetryTakesTheBetterWallInTheUnturnedFrame)
{
    // A short, wide space: walls built across it load more.
    Carton box{600, 400, 500, kUpright};
    const CGoodsQtyArray goods = MakeLines({{box, 200}});
    const CPlacement space = MakeSpace(1000, 2350, 500, 3000, 0, 0);
    for (int level = 1; level <= 5; ++level)
    {
        SCOPED_TRACE("level " + std::to_string(level));
        CPlacedBlockArray direct;
        CPlacementArray directSpaces;
        BestSingleWall(space, goods, kContainer, direct, directSpaces, Level(level));

        CPlacement turnedSpace = space;
        CContainerData turnedContainer = kContainer;
        CGoodsQtyArray turnedGoods = goods;
        // The turned result is built by swapping x and y in space, container and goods together,
        // so all three agree in one frame.
        SwapSpaceXY(turnedSpace);
        SwapContainerXY(turnedContainer);
        SwapGoodsListXY(turnedGoods);
        CPlacedBlockArray turned;
        CPlacementArray turnedSpaces;
        BestSingleWall(turnedSpace, turnedGoods, turnedContainer, turned, turnedSpaces, Level(level));

        CPlacedBlockArray blocks;
        CPlacementArray spaces;
        FillOneSpaceWithWalls(space, goods, kContainer, blocks, spaces, Level(level));
        EXPECT_TRUE(ValidResult(space, goods, blocks, spaces));
        const bool turns = NeedsTurnedTry(space, kContainer, Level(level));
        // The turned blocks lie in the turned frame while the result is in the unturned one, so
        // only volumes can be compared.
        if (turns && turned.GetLoadVolume() > direct.GetLoadVolume())
        {
            EXPECT_EQ(blocks.GetLoadVolume(), turned.GetLoadVolume());
        }
        else
        {
            // When the turn is not tried or does not load more, the result must be the direct wall
            // exactly, spaces included.
            EXPECT_TRUE(SameBlocks(blocks, direct));
            EXPECT_TRUE(SameSpaces(spaces, directSpaces));
        }
        // The else branch demands the direct wall itself, so this requires the turned wall to load
        // more at levels 3 to 5, where a 1000 long space is turned.
        if (level >= 3)
        {
            EXPECT_GT(blocks.GetLoadVolume(), direct.GetLoadVolume());
        }
    }
}

TEST(WallSearch, SingleLineSliceResultOverItsCountTakesTheWalls)
{
    // The slice method fills the space with 4 boxes; the line wants 3.
    const CGoodsQtyArray goods = MakeLines({{kBox, 3}});
    // 1200 x 800 x 500 holds 2 x 2 x 1 = 4 boxes of 600 x 400 x 500, one more than the line has.
    const CPlacement space = MakeSpace(1200, 800, 500);
    CPlacedBlockArray sliceBlocks;
    CPlacementArray sliceSpaces;
    // Level 3 is chosen because the slice result is only considered from that level on, as the
    // next test shows.
    ASSERT_EQ(PackSingleGoodsInSpace(space, goods[0].goods, kContainer, sliceBlocks, sliceSpaces, Level(3)), 1);
    ASSERT_EQ(sliceBlocks.GetBoxCount(), 4);

    CPlacedBlockArray walls;
    CPlacementArray wallSpaces;
    FillOneSpaceWithWalls(space, goods, kContainer, walls, wallSpaces, Level(3));
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
    FillOneSpace(space, goods, kContainer, blocks, spaces, Level(3));
    EXPECT_EQ(blocks.GetBoxCount(), 3);
    // The slice result exceeds the line's count, so FillOneSpace must return exactly what the wall
    // search gives.
    EXPECT_TRUE(SameBlocks(blocks, walls));
    EXPECT_TRUE(SameSpaces(spaces, wallSpaces));
}

TEST(WallSearch, SingleLineSliceResultWinsWhenItLoadsMore)
{
    // Slices side by side in several orientations put 14 boxes into the space, one wall 13.
    const CGoodsQtyArray goods = MakeLines({{Carton{500, 400, 300, kAll}, 100}});
    const CPlacement space = MakeSpace(1100, 900, 900);
    for (int level = 1; level <= 5; ++level)
    {
        SCOPED_TRACE("level " + std::to_string(level));
        CPlacedBlockArray walls;
        CPlacementArray wallSpaces;
        FillOneSpaceWithWalls(space, goods, kContainer, walls, wallSpaces, Level(level));
        CPlacedBlockArray slices;
        CPlacementArray sliceSpaces;
        PackSingleGoodsInSpace(space, goods[0].goods, kContainer, slices, sliceSpaces, Level(level));
        CPlacedBlockArray blocks;
        CPlacementArray spaces;
        FillOneSpace(space, goods, kContainer, blocks, spaces, Level(level));
        EXPECT_TRUE(ValidResult(space, goods, blocks, spaces));
        // Only at level 3 is the slice result required to load more. At other levels the test just
        // follows whichever branch applies.
        if (level == 3)
        {
            EXPECT_GT(slices.GetLoadVolume(), walls.GetLoadVolume());
        }
        // Below level 3 the walls are kept even when slices would load more.
        if (level >= 3 && slices.GetLoadVolume() > walls.GetLoadVolume())
        {
            EXPECT_TRUE(SameBlocks(blocks, slices));
        }
        else
        {
            EXPECT_TRUE(SameBlocks(blocks, walls));
        }
    }
}

TEST(WallSearch, OrientationDeeperThanTheSpaceOffersNoWall)
{
    const CPlacement space = MakeSpace(500, 2350, 2380);
    // A is 600 deep and cannot stand in the space; B is 400 deep.
    for (int level = 1; level <= 5; ++level)
    {
        CPlacedBlockArray none;
        CPlacementArray noSpaces;
        // kBox allows only A, which is 600 deep, so nothing fits in 500 and neither output gets an
        // entry.
        BestSingleWall(space, MakeLines({{kBox, 50}}), kContainer, none, noSpaces, Level(level));
        EXPECT_EQ(none.GetSize(), 0);
        EXPECT_EQ(noSpaces.GetSize(), 0);

        // kUpright also allows orientation 1, 400 deep, so every block must use it.
        const CGoodsQtyArray both = MakeLines({{Carton{600, 400, 500, kUpright}, 50}});
        CPlacedBlockArray blocks;
        CPlacementArray spaces;
        BestSingleWall(space, both, kContainer, blocks, spaces, Level(level));
        ASSERT_GT(blocks.GetSize(), 0);
        for (const CPlacedBlock& b : blocks)
            EXPECT_EQ(b.orient, 1);
        EXPECT_TRUE(ValidResult(space, both, blocks, spaces));
    }
}

TEST(WallSearch, BestSingleWallAppendsTheLargestWall)
{
    const CGoodsQtyArray goods = Mixed();
    const CPlacement space = MakeSpace(3000, 2350, 2380, 2000, 0, 0);
    for (int level = 1; level <= 5; ++level)
    {
        CPlacedBlockArray blocks;
        CPlacementArray spaces;
        // A foreign block of id 9, whose goods are not in the list. It is removed before the
        // validity check, since it would break the count check.
        blocks.Add(Box(9, 0, 0, 0));
        BestSingleWall(space, goods, kContainer, blocks, spaces, Level(level));
        ASSERT_GT(blocks.GetSize(), 1);
        EXPECT_EQ(blocks[0].GetGoods().ID.Data1, 9u);  // appended after what was there
        blocks.RemoveAt(0);
        EXPECT_TRUE(ValidResult(space, goods, blocks, spaces));
        // No single wall the chooser offers for this space loads more.
        double most = 0;
        // Brute force over every line, all 6 orientations and every depth up to floor(3000 /
        // deep), taking the largest wall the chooser offers. The appended wall must match it
        // exactly.
        for (int g = 0; g < goods.GetSize(); ++g)
            for (std::uint8_t o = 0; o < 6; ++o)
            {
                if (goods[g].goods.GetAllow(o) == 0)
                    continue;
                const std::uint32_t deepest = static_cast<std::uint32_t>(space.L / goods[g].goods.GetLoadDeep(o));
                for (std::uint32_t d = 1; d <= deepest; ++d)
                    most = std::max(most, BestWallPattern(space, goods, g, o, d, Level(level)).GetLoadedVolume(goods));
            }
        EXPECT_EQ(blocks.GetLoadVolume(), most) << "level " << level;
    }
}

TEST(WallSearch, BestSingleWallKeepsTheLaterOfEqualWalls)
{
    // Room for one box; the two lines are alike, so the second line's wall loads as much.
    const CGoodsQtyArray goods = MakeLines({{kBox, 5}, {kBox, 5}});
    const CPlacement space = MakeSpace(600, 400, 500);
    for (int level = 1; level <= 5; ++level)
    {
        CPlacedBlockArray blocks;
        CPlacementArray spaces;
        BestSingleWall(space, goods, kContainer, blocks, spaces, Level(level));
        ASSERT_EQ(blocks.GetSize(), 1);
        // Both walls load one box. Id 2 is the second line, so a tie goes to the later wall.
        EXPECT_EQ(blocks[0].GetGoods().ID.Data1, 2u);
    }
}

TEST(WallSearch, EnumerationStartsAtTheShallowestDepthWorthTrying)
{
    // Two alike lines in an empty container: the first tries depths 1 to 20 and finds a wall of
    // 20 x 5 x 4 boxes. The second starts where f times that volume would need the whole
    // cross-section: 0.8 x 400 boxes need 11 boxes deep (depths 11 to 20), 0.5 x 400 need 7,
    // 0.1 x 400 need 1.
    const CGoodsQtyArray goods = MakeLines({{kBox, 1000}, {kBox, 1000}});
    const CPlacement space = SpaceFromContainer(kContainer);
    struct Case
    {
        int level;
        std::uint64_t bestSingleWall;
    };
    // Worked for level 1: the first line's wall loads 400 x 120,000,000 = 4.8e10 mm³. 0.8 x 4.8e10
    // / (2350 x 2380 x 600) ≈ 11.4 truncates to 11, so the second line tries depths 11 to 20: 20 +
    // 10 = 30 calls. At 0.5 it starts at 7 (20 + 14 = 34), and at 0.1 at 1 (20 + 20 = 40).
    for (const Case& c : {Case{1, 30}, Case{4, 34}, Case{5, 40}})
    {
        // The counter is global and only ever read as a difference, so calls made before this
        // point do not matter.
        std::uint64_t before = WallChooserCallCount();
        CPlacedBlockArray blocks;
        CPlacementArray spaces;
        BestSingleWall(space, goods, kContainer, blocks, spaces, Level(c.level));
        EXPECT_EQ(WallChooserCallCount() - before, c.bestSingleWall) << "level " << c.level;
        EXPECT_EQ(blocks.GetBoxCount(), 400);

        // Offering to evaluators always uses 0.8.
        before = WallChooserCallCount();
        CWallEvaluatorList evaluators;
        CreateEvaluators(evaluators, Level(c.level));
        OfferWallCandidates(space, goods, kContainer, evaluators, Level(c.level));
        EXPECT_EQ(WallChooserCallCount() - before, 30u) << "level " << c.level;
    }
}

TEST(WallSearch, EveryResultIsValidAndRepeatable)
{
    Carton heavy{600, 400, 500, kAll, 2, 1};
    heavy.support = 0.7;
    Carton light{500, 300, 250, kAll, 1, 2};
    light.support = 0.8;
    Carton limited{400, 300, 350, kAll};
    limited.maxDeep = 2;
    limited.maxHorz = 3;
    limited.maxVert = 2;
    struct Case
    {
        const char* name;
        CGoodsQtyArray goods;
        CPlacement space;
    };
    const Case cases[] = {
        {"mixed", Mixed(), MakeSpace(4000, 2350, 2380)},
        {"classes and limits", MakeLines({{heavy, 25}, {light, 40}, {limited, 30}}),
         MakeSpace(3000, 2000, 1800, 4000, 300, 500, 1)},
        {"one line", MakeLines({{Carton{455, 330, 260, kAll}, 150}}), MakeSpace(3000, 2350, 2380)},
    };
    for (const Case& c : cases)
        for (int level = 1; level <= 5; ++level)
        {
            SCOPED_TRACE(std::string(c.name) + " level " + std::to_string(level));
            // Each search is run twice from the same inputs, and blocks and spaces must match, so
            // no result may depend on anything outside the inputs.
            const Result first = Search(c.space, c.goods, level);
            EXPECT_GT(first.blocks.GetSize(), 0);
            EXPECT_TRUE(ValidResult(c.space, c.goods, first.blocks, first.spaces));
            const Result again = Search(c.space, c.goods, level);
            EXPECT_TRUE(SameBlocks(first.blocks, again.blocks));
            EXPECT_TRUE(SameSpaces(first.spaces, again.spaces));

            CPlacedBlockArray blocks;
            CPlacementArray spaces;
            FillOneSpace(c.space, c.goods, kContainer, blocks, spaces, Level(level));
            EXPECT_GT(blocks.GetSize(), 0);
            EXPECT_TRUE(ValidResult(c.space, c.goods, blocks, spaces));
            CPlacedBlockArray single;
            CPlacementArray singleSpaces;
            BestSingleWall(c.space, c.goods, kContainer, single, singleSpaces, Level(level));
            EXPECT_TRUE(ValidResult(c.space, c.goods, single, singleSpaces));
        }
}

// 1 and 8 threads must give the same blocks, spaces and counts, so splitting the work changes
// neither the result nor the amount searched.
TEST(WallSearch, OneThreadAndAllCoresAgree)
{
    const CGoodsQtyArray goods = Mixed(2);
    const CPlacement space = MakeSpace(6000, 2350, 2380);
    for (int level : {3, 5})
    {
        const Result one = Search(space, goods, level, 1);
        const Result many = Search(space, goods, level, 8);
        EXPECT_TRUE(SameBlocks(one.blocks, many.blocks)) << "level " << level;
        EXPECT_TRUE(SameSpaces(one.spaces, many.spaces)) << "level " << level;
        EXPECT_EQ(one.stats.chooserCalls, many.stats.chooserCalls);
        EXPECT_EQ(one.stats.plansCompleted, many.stats.plansCompleted);
    }
}

TEST(WallSearch, SkippingHopelessLinesChangesOnlyTheTime)
{
    const CGoodsQtyArray goods = Mixed();
    const CPlacement space = MakeSpace(3000, 2350, 2380);
    for (int level : {2, 4})
    {
        SetWallLineSkip(false);
        const Result full = Search(space, goods, level);
        // The switch is global. It is left on after this test, so later tests in the same process
        // run with skipping.
        SetWallLineSkip(true);
        const Result skipped = Search(space, goods, level);
        EXPECT_TRUE(SameBlocks(full.blocks, skipped.blocks));
        EXPECT_TRUE(SameSpaces(full.spaces, skipped.spaces));
    }
}

TEST(WallSearch, BadInput)
{
    Carton loose{600, 400, 500, kAll, 1, 2};  // nothing of class 1 stands on it
    Carton none{600, 400, 500, 0};            // no orientation allowed
    Carton heavyFloor{600, 400, 500, kAll, 1, 1};
    struct Case
    {
        const char* name;
        CGoodsQtyArray goods;
        CPlacement space;
        bool placesSome;
    };
    const CPlacement room = MakeSpace(3000, 2350, 2380);
    const Case cases[] = {
        {"lines of count 0", MakeLines({{kBox, 0}, {kBox, 0}}), room, false},
        {"longer than the space every way", MakeLines({{Carton{3100, 2400, 2400, kAll}, 5}}), room, false},
        {"no allowed orientation", MakeLines({{none, 5}}), room, false},
        {"floor class above every stack class", MakeLines({{heavyFloor, 5}}), MakeSpace(3000, 2350, 2380, 0, 0, 0, 3),
         false},
        {"goods that may not stand on one another", MakeLines({{loose, 40}, {loose, 40}}), room, true},
        {"count 4294967295", MakeLines({{kBox, 4294967295u}}), room, true},
        {"empty goods list", CGoodsQtyArray(), room, false},
        {"count 0 beside a real line", MakeLines({{kBox, 0}, {kBox, 7}}), room, true},
    };
    for (const Case& c : cases)
        for (int level = 1; level <= 5; ++level)
        {
            SCOPED_TRACE(std::string(c.name) + " level " + std::to_string(level));
            const Result r = Search(c.space, c.goods, level);
            EXPECT_EQ(r.blocks.GetSize() > 0, c.placesSome);
            EXPECT_TRUE(ValidResult(c.space, c.goods, r.blocks, r.spaces));
            // Only two-line cases whose first goods report support stack class 2 for orientation 0
            // get the floor check: every block stands on the space's floor and is one box high.
            if (c.goods.GetSize() == 2 && c.goods[0].goods.GetSupportStackClass(0) == 2)
                for (const CPlacedBlock& b : r.blocks)
                {
                    EXPECT_EQ(b.position.z, c.space.origin.z);  // nothing stands on anything
                    EXPECT_EQ(b.nz, 1u);
                }
        }
}
