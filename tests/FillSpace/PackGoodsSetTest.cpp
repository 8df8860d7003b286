/*
 * Tests the goods-set packer, which loads whole sets of a CGoodsSet into a container, and compares
 * it with the mixed-goods and single-goods packers. PackSet runs it at one ComputeLevel, Stale
 * fills the outputs in advance, Expansion turns n sets into goods lines through ExpandToItems, and
 * Fits asks the mixed loader whether every carton of n sets loads. ExpectWholeSets walks down from
 * EstimateMaxSets to the set count the load matches, checks that count with IsSoundLoad and, below
 * the estimate, checks that one set more does not fit. The cases cover cartons that tile the
 * container, the bisection's trial count, pieces per carton, sets that cannot load and the 32-bit
 * carton limit.
 */
#include "Element/FillSpace/PackGoodsSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Element/FillSpace/PackMixedGoods.h"
#include "Element/FillSpace/PackSingleGoods.h"
#include "MixedLoadCheck.h"
#include "MixedTestRecords.h"

namespace
{

using mixedtest::IsSoundLoad;
using mixedtest::MakeContainer;
using mixedtest::MakeGoods;
using mixedtest::Placed;
using mixedtest::SameResult;

// A quiet NaN used as a carton size that no set can be loaded with.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Both outputs of one PackGoodsSet call plus its return code; -1 marks a code that was never set.
struct Load
{
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
    int result = -1;
};

// Every setting but ComputeLevel keeps its default, so a level is the only difference between runs
// of the same set.
Load PackSet(const CGoodsSet& set, const CContainerData& container, int level)
{
    CAlgoSettings settings;
    settings.ComputeLevel = level;
    Load load;
    load.result = PackGoodsSet(set, container, load.blocks, load.spaces, settings);
    return load;
}

// Outputs that hold an older result.
Load Stale()
{
    // Non-empty outputs let a test tell cleared outputs (both sizes 0) from untouched ones (both
    // sizes 1).
    Load load;
    load.blocks.Add(CPlacedBlock(MakeGoods(10, 10, 10), 0, 1, 1, 1, CPoint3D(0, 0, 0)));
    load.spaces.Add(CPlacement(5, 5, 5, 0, 0, 0, 0));
    return load;
}

CGoodsQtyArray Expansion(const CGoodsSet& set, std::int32_t n)
{
    // items starts empty, so the result holds only the lines for these n sets.
    CGoodsQtyArray items;
    set.ExpandToItems(items, n);
    return items;
}

// Whether the mixed loader places every carton of n sets.
bool Fits(const CGoodsSet& set, std::int32_t n, const CContainerData& container, int level)
{
    CAlgoSettings settings;
    settings.ComputeLevel = level;
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
    const CGoodsQtyArray items = Expansion(set, n);
    PackMixedGoods(container, items, blocks, spaces, settings);
    // True only when the blocks match the loading lines of the expansion exactly, so a load that
    // leaves out any carton counts as not fitting.
    return LoadingLines(items).EqualsBlocks(blocks);
}

// Checks a set load: sound, exactly the cartons of some n sets, and n is where the bisection must
// stop (n + 1 does not fit, or n is the estimate). Returns n, the largest count whose cartons the
// load holds (whole cartons may hold the pieces of several counts), or -1 when the load is no
// whole number of sets.
std::int32_t ExpectWholeSets(const CGoodsSet& set, const CContainerData& container, const Load& load, int level)
{
    // The search starts at the estimate and moves down, so the first count that matches the load
    // is the largest one.
    const std::int32_t m = EstimateMaxSets(set, container);
    for (std::int32_t n = m; n >= 0; --n)
    {
        const CGoodsQtyArray items = LoadingLines(Expansion(set, n));
        // With no lines to load, or zero sets, only an empty block list counts as a match;
        // EqualsBlocks is used for every other count.
        const bool empty = items.GetSize() == 0 || n == 0;
        if (empty ? load.blocks.GetSize() != 0 : !items.EqualsBlocks(load.blocks))
            continue;
        EXPECT_TRUE(IsSoundLoad(container, Expansion(set, n), load.blocks, load.spaces));
        // At the estimate there is no larger count to rule out, so the n + 1 check runs only below
        // it.
        if (n < m)
        {
            EXPECT_FALSE(Fits(set, n + 1, container, level)) << n + 1 << " sets fit as well";
        }
        return n;
    }
    ADD_FAILURE() << "the load is no whole number of sets";
    return -1;
}

// A 1 m cube in millimetres, shared by several tests.
const CContainerData kCube = MakeContainer(1000, 1000, 1000);

TEST(PackGoodsSet, CartonsThatTileTheContainer)
{
    // Eight 500 mm cubes fill the cube: four sets of one of each, exactly the estimate.
    CGoodsSet set;
    set.AddBox(MakeGoods(500, 500, 500, "a"), 1);
    set.AddBox(MakeGoods(500, 500, 500, "b"), 1);
    // The volume bound is 1e9 / (2 x 1.25e8) = 4 sets, and eight cubes of 500 mm tile the
    // container exactly.
    ASSERT_EQ(EstimateMaxSets(set, kCube), 4);
    for (int level = 1; level <= 5; ++level)
    {
        SCOPED_TRACE(level);
        const Load load = PackSet(set, kCube, level);
        // A real set load is expected to return 1; the one-member case below expects 0.
        EXPECT_EQ(load.result, 1);
        EXPECT_EQ(Placed(load.blocks, set.GetBoxAt(0)), 4u);
        EXPECT_EQ(Placed(load.blocks, set.GetBoxAt(1)), 4u);
        EXPECT_TRUE(IsSoundLoad(kCube, Expansion(set, 4), load.blocks, load.spaces));
    }
}

TEST(PackGoodsSet, OneSetInAContainerOfOnePointNineSets)
{
    // Two 250 mm slabs a set; 950 mm of height hold one set, not two.
    CGoodsSet set;
    set.AddBox(MakeGoods(1000, 1000, 250, "lower"), 1);
    set.AddBox(MakeGoods(1000, 1000, 250, "upper"), 1);
    const CContainerData container = MakeContainer(1000, 1000, 950);
    // Each set is 5e8 mm3 and the container is 9.5e8 mm3: a ratio of 1.9, which floors to 1.
    ASSERT_EQ(EstimateMaxSets(set, container), 1);
    for (int level = 1; level <= 5; ++level)
    {
        SCOPED_TRACE(level);
        const Load load = PackSet(set, container, level);
        EXPECT_EQ(load.result, 1);
        // Two cartons are exactly one set, since each member is one carton of one piece.
        EXPECT_EQ(load.blocks.GetBoxCount(), 2);
        EXPECT_EQ(ExpectWholeSets(set, container, load, level), 1);
    }
}

TEST(PackGoodsSet, OneMemberOfOnePieceIsSingleGoods)
{
    CGoodsSet set;
    set.AddBox(MakeGoods(430, 270, 190), 1);
    for (int level = 1; level <= 5; ++level)
    {
        SCOPED_TRACE(level);
        Load load = Stale();
        CAlgoSettings settings;
        settings.ComputeLevel = level;
        // A set of one member with one piece is expected to return 0 and to replace the stale
        // outputs with exactly what PackSingleGoods gives.
        EXPECT_EQ(PackGoodsSet(set, kCube, load.blocks, load.spaces, settings), 0);
        Load single;
        PackSingleGoods(set.GetBoxAt(0), kCube, single.blocks, single.spaces, settings);
        EXPECT_GT(single.blocks.GetBoxCount(), 0);
        EXPECT_TRUE(SameResult(single.blocks, single.spaces, load.blocks, load.spaces));
    }
}

TEST(PackGoodsSet, TwoPiecesPerSetGoThroughTheBisection)
{
    // The single-goods packer puts an odd number of these cartons into the cube; whole sets of two
    // must be even and every carton of them placed.
    CGoodsSet set;
    set.AddBox(MakeGoods(430, 270, 190), 2);
    CAlgoSettings settings;
    settings.ComputeLevel = 3;
    Load single;
    PackSingleGoods(set.GetBoxAt(0), kCube, single.blocks, single.spaces, settings);
    // An odd count guarantees that the set load cannot simply be the single-goods load.
    ASSERT_EQ(single.blocks.GetBoxCount() % 2, 1);
    const std::int32_t m = EstimateMaxSets(set, kCube);
    // A bisection over 0..m needs at most ceil(log2(m + 1)) trials; for example, m = 10 gives 4.
    const std::uint64_t mostTrials = static_cast<std::uint64_t>(std::ceil(std::log2(m + 1.0)));
    for (int level = 1; level <= 5; ++level)
    {
        SCOPED_TRACE(level);
        // The counter is read before and after the call, so only this call's trials are counted.
        const std::uint64_t trialsBefore = GoodsSetTrialCount();
        const Load load = PackSet(set, kCube, level);
        EXPECT_LE(GoodsSetTrialCount() - trialsBefore, mostTrials);
        EXPECT_EQ(load.result, 1);
        const std::int32_t n = ExpectWholeSets(set, kCube, load, level);
        EXPECT_GT(n, 0);
        // Each set is two one-piece cartons, so n sets make 2n cartons.
        EXPECT_EQ(load.blocks.GetBoxCount(), 2 * n);
    }
}

TEST(PackGoodsSet, PiecesPerCartonScaleFromTheBase)
{
    // Base: 2 pieces a set, 4 a carton; other: 3 pieces a set, 2 a carton. The set's volume is
    // 2/4 + 3/2 cartons; a small member of the same goods twice is merged when loaded.
    CBoxData base = MakeGoods(400, 300, 250, "base");
    base.PCS_COUNT = 4;
    CBoxData other = MakeGoods(300, 200, 200, "other");
    other.PCS_COUNT = 2;
    CGoodsSet set;
    set.AddBox(base, 2);
    set.AddBox(other, 3);
    set.AddBox(other, 0);  // a member of no pieces changes nothing
    const CContainerData container = MakeContainer(1600, 1000, 1000);
    for (int level = 1; level <= 5; ++level)
    {
        SCOPED_TRACE(level);
        const Load load = PackSet(set, container, level);
        EXPECT_EQ(load.result, 1);
        // Beyond the count, ExpectWholeSets also checks that one set more does not fit.
        EXPECT_GT(ExpectWholeSets(set, container, load, level), 2);
        // A second call must give identical blocks and spaces, so the packing is repeatable.
        const Load again = PackSet(set, container, level);
        EXPECT_TRUE(SameResult(load.blocks, load.spaces, again.blocks, again.spaces));
    }

    // Pieces per carton of 0 count as 1.
    CGoodsSet zeroPieces;
    CBoxData zero = MakeGoods(400, 300, 250, "zero");
    zero.PCS_COUNT = 0;
    // zero and one differ only in PCS_COUNT, so matching layouts show that a PCS_COUNT of 0 is
    // handled as 1.
    CBoxData one = zero;
    one.PCS_COUNT = 1;
    zeroPieces.AddBox(zero, 3);
    CGoodsSet onePiece;
    onePiece.AddBox(one, 3);
    const Load zeroLoad = PackSet(zeroPieces, container, 1);
    const Load oneLoad = PackSet(onePiece, container, 1);
    EXPECT_GT(zeroLoad.blocks.GetBoxCount(), 0);
    ASSERT_EQ(zeroLoad.blocks.GetSize(), oneLoad.blocks.GetSize());
    for (int i = 0; i < zeroLoad.blocks.GetSize(); ++i)
    {
        const CPlacedBlock& a = zeroLoad.blocks[i];
        const CPlacedBlock& b = oneLoad.blocks[i];
        // The goods are left out of the comparison because their PCS_COUNT differs; the
        // orientation, the counts per axis and the position must all match.
        EXPECT_TRUE(a.orient == b.orient && a.nx == b.nx && a.ny == b.ny && a.nz == b.nz && a.position == b.position)
            << "block " << i;
    }
}

TEST(PackGoodsSet, ASetWithoutMembersLeavesTheOutputs)
{
    Load load = Stale();
    CAlgoSettings settings;
    // An empty set returns 0 and leaves both stale outputs in place, whereas the unloadable sets
    // below return 1 and clear them.
    EXPECT_EQ(PackGoodsSet(CGoodsSet(), kCube, load.blocks, load.spaces, settings), 0);
    EXPECT_EQ(load.blocks.GetSize(), 1);
    EXPECT_EQ(load.spaces.GetSize(), 1);
}

TEST(PackGoodsSet, SetsThatCannotBeLoadedPlaceNothing)
{
    // Two cubes of side size with amounts 1 and 2, the starting point for each failing case.
    const auto twoMembers = [](double size) {
        CGoodsSet set;
        set.AddBox(MakeGoods(size, size, size, "a"), 1);
        set.AddBox(MakeGoods(size, size, size, "b"), 2);
        return set;
    };
    struct Case
    {
        const char* what;
        CGoodsSet set;
        CContainerData container;
        int level;
    };
    std::vector<Case> cases;
    // Levels outside the range 1 to 5 that the other tests use.
    cases.push_back({"level 0", twoMembers(100), kCube, 0});
    cases.push_back({"level 6", twoMembers(100), kCube, 6});
    {
        CGoodsSet set = twoMembers(100);
        // A fresh BASE_ID matches no member of the set.
        set.BASE_ID = CGuid::New();
        cases.push_back({"no base member", set, kCube, 1});
    }
    {
        CGoodsSet set = twoMembers(100);
        set.GetAmountAt(0) = 0;
        cases.push_back({"base amount 0", set, kCube, 1});
    }
    {
        CGoodsSet set = twoMembers(100);
        set.GetAmountAt(1) = -2;
        cases.push_back({"negative amount", set, kCube, 1});
    }
    cases.push_back({"LOAD volume 0", twoMembers(0), kCube, 1});
    cases.push_back({"NaN sizes", twoMembers(kNaN), kCube, 1});
    {
        CGoodsSet set = twoMembers(100);
        set.GetBoxAt(1).LOAD_LENGTH = -100;
        set.GetBoxAt(1).LOAD_WIDTH = -100;
        cases.push_back({"a member of negative sizes", set, kCube, 1});
    }
    // Cubes of 0.05 mm give a set volume of 3 x 1.25e-4 mm3, so the volume bound is about 2.7e12
    // sets, far past 32 bits.
    cases.push_back({"the estimate passes 32 bits", twoMembers(0.05), kCube, 1});
    cases.push_back({"a container without volume", twoMembers(100), MakeContainer(1000, 0, 1000), 1});
    // Cubes of 1100 mm exceed the 1000 mm container on every axis.
    cases.push_back({"too large for the container", twoMembers(1100), kCube, 1});

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Load load = Stale();
        CAlgoSettings settings;
        settings.ComputeLevel = c.level;
        // Each of these cases returns 1 yet empties both outputs, unlike the empty set above.
        EXPECT_EQ(PackGoodsSet(c.set, c.container, load.blocks, load.spaces, settings), 1);
        EXPECT_EQ(load.blocks.GetSize(), 0);
        EXPECT_EQ(load.spaces.GetSize(), 0);
    }
}

TEST(PackGoodsSet, TheEstimateKeepsCartonCountsWithin32Bits)
{
    // Millions of small pieces a set: the sets are limited by the carton count, not the volume.
    CGoodsSet set;
    set.AddBox(MakeGoods(100, 100, 100, "base"), 1);
    CBoxData pieces = MakeGoods(1, 1, 1, "pieces");
    pieces.PCS_COUNT = 1;
    // Two million one-piece cartons per set make the carton count grow by 2e6 for each extra set.
    set.AddBox(pieces, 2000000);
    const CContainerData container = MakeContainer(12000, 2350, 2380);
    const std::int32_t m = EstimateMaxSets(set, container);
    ASSERT_GT(m, 0);
    // The volume bound is 6.71e10 / 3e6, about 22,372 sets, but 2,147,483,647 / 2,000,000 caps m
    // at 1073; 1074 sets would need 2.148e9 cartons.
    EXPECT_LT(static_cast<double>(m), container.GetVolume() / set.GetLoadVolume());
    for (const CGoodsQty& item : Expansion(set, m))
        EXPECT_LT(item.count, 2147483647u);
    bool nextFits = true;
    for (const CGoodsQty& item : Expansion(set, m + 1))
        nextFits = nextFits && item.count < 2147483647u;
    EXPECT_FALSE(nextFits);
}

} // namespace
